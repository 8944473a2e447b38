// The records in play: every clear kept as the game's ClearRecorder sees
// it, the name of a game that enters its set's table, RECORDS... and
// WATCH BEST.
#include "app/main_window.h"
#include "app/records_dialog.h"
#include "session/records_file.h"
#include "session/room_sets.h"
#include "widgets/records_store.h"
#include "widgets/settings.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace {

// The name last typed for the table, offered next time.
const char* const PlayerNameKey = "records/name";

QString setTitle(const std::string& key) {
    if (const ShippedSet* set = findShippedSet(key))
        return set->id == OriginalSetId ? QStringLiteral("THE TEN ROOMS")
                                        : QString::fromStdString(set->name);
    return QStringLiteral("ROOM SET %1").arg(QString::fromStdString(key).mid(4, 8).toUpper());
}

} // namespace

void MainWindow::loadRecords() {
    records_ = std::make_unique<RecordsStore>();
    recordsNotices_ = records_->load();
    if (recordsNotices_.isEmpty()) return;
    // Said once the window is up, without holding the game up.
    QTimer::singleShot(0, this, [this] {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("RECORDS"),
                                    recordsNotices_.join(QLatin1Char('\n')), QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("recordsNotice"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

void MainWindow::keepForRecords(const ClearRecorder::Outcome& outcome) {
    if (outcome.clear) {
        RoomRecord clear = *outcome.clear;
        clear.date = recordDateNow();
        QString message;
        records_->addClear(std::move(clear), message);
        if (!message.isEmpty()) recordsNotices_ << message;
    }
    if (outcome.gameOver) {
        ScoreEntry game = *outcome.gameOver;
        game.date = recordDateNow();
        game.name = readTextSetting(QLatin1String(PlayerNameKey)).toStdString();
        if (entersTable(records_->records(), game))
            QTimer::singleShot(0, this, [this, game] { askNameFor(game); });
    }
}

// The name is asked without stopping the game's screen; the entry is kept
// with the name given, or the last one when the question is closed.
void MainWindow::askNameFor(ScoreEntry game) {
    auto* dialog = new QInputDialog(this);
    dialog->setObjectName(QStringLiteral("recordsName"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("A PLACE AMONG THE TEN BEST"));
    dialog->setLabelText(
        QStringLiteral("%1 POINTS IN %2. YOUR NAME:").arg(game.score).arg(setTitle(game.set)));
    dialog->setTextValue(QString::fromStdString(game.name));
    connect(dialog, &QInputDialog::finished, this, [this, dialog, game](int result) mutable {
        if (result == QDialog::Accepted) {
            const QString name = dialog->textValue().trimmed().left(int(MaxPlayerNameBytes / 4));
            writeTextSetting(QLatin1String(PlayerNameKey), name);
            game.name = name.toStdString();
        }
        QString message;
        records_->addGame(std::move(game), message);
        if (!message.isEmpty()) recordsNotices_ << message;
    });
    dialog->open();
}

void MainWindow::onRecords() {
    const std::string shown = playedSet_.empty() ? setKeyOf(*game_) : playedSet_;
    RecordsDialog dialog(*records_, shown, recordsNotices_, this);
    recordsNotices_.clear();
    if (dialog.exec() != QDialog::Accepted || !dialog.watched()) return;
    watchRecord(*dialog.watched());
}

void MainWindow::watchRecord(const RoomRecord& record) {
    Script script;
    ScriptError error;
    if (editorOpen_ || !parseScript(record.keys, script, error)) return;
    endDemo(false);
    stopRecording();
    // From a room in play, the room starts again afterwards as it began;
    // from anywhere else, the title comes back.
    demoToTitle_ = game_->GameState != StatePlay || game_->PlayMode == ModeTestPlay;
    beforeDemo_ = demoToTitle_ ? game_->state() : roomStart_;
    game_->setTimerEnabled(false);
    demo_.start(std::move(script));
    showSolutionAction->setChecked(true);
    pauseAction->setChecked(false);
    arrowPlaysOn_ = pauseAfterTick_ = false;
    if (!startRoomFrom(*game_, record.start)) endDemo(true);
    updateSolutionItem();
}
