// The records in the game: a clear of room 1 is kept across a restart and
// shown by RECORDS... with its par; a quicker clear replaces it, a slower one
// does not; WATCH BEST plays it as a demo and keeps nothing of it; a game
// that ends among the ten best asks for a name and remembers it; a damaged
// records file is moved aside with a message.
#include "app/records_dialog.h"
#include "session/play.h"
#include "session/records_file.h"
#include "solver/solutions.h"
#include "tests/app/windows.h"
#include "widgets/records_store.h"

#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <fstream>
#include <sstream>

namespace {

Script scriptFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    Script script;
    ScriptError error;
    if (!parseScript(text.str(), script, error)) qWarning("bad script %s", path.c_str());
    return script;
}

Script goldenClear() {
    return scriptFile(std::string(ZOMMEL_REPLAY_GOLDEN_DIR) + "/room1_clear.script"); // 363 ticks
}

Script solutionClear() {
    Script script;
    builtInSolution(0, script); // 301 ticks
    return script;
}

// Room 1 as a new program starts it, played by `script` through the window's keys.
void playRoomOne(Windows& w, const Script& script) {
    w.game().resetRandomNumbers();
    w.game().startGame(0);
    ScriptKeys keys(script);
    while (!keys.done()) {
        for (const KeyEvent& e : keys.nextTick()) {
            if (e.down)
                w.mainWindow.keyDown(e.virtualKey);
            else
                w.mainWindow.keyUp(e.virtualKey);
        }
        w.tick();
    }
    for (const KeyEvent& e : keys.release()) w.mainWindow.keyUp(e.virtualKey);
}

std::string roomOneKey() {
    Room cells{};
    std::copy_n(BuiltInRoomSet.begin(), RoomBytes, cells.begin());
    return roomKey(cells);
}

std::int64_t bestTicks(Windows& w) {
    const RoomRecord* best = w.mainWindow.records().records().best(roomOneKey());
    return best ? best->ticks : 0;
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT
  private slots:
    void clearsAreKeptAcrossARestart();
    void recordsShowsBestAndPar();
    void watchBestPlaysTheClearAndKeepsNothing();
    void aGameInTheTableAsksForAName();
    void aDamagedFileIsMovedAside();
};

void RecordsTest::clearsAreKeptAcrossARestart() {
    auto settings = std::make_shared<SettingsDir>();
    {
        Windows w(true, 0, settings);
        playRoomOne(w, goldenClear());
        QCOMPARE(bestTicks(w), 363);
        playRoomOne(w, solutionClear());
        QCOMPARE(bestTicks(w), 301);
    }
    Windows again(true, 0, settings);
    QCOMPARE(bestTicks(again), 301);
    playRoomOne(again, goldenClear()); // slower: the best stays
    QCOMPARE(bestTicks(again), 301);
    QVERIFY(QFileInfo::exists(settings->dir.filePath("zommel/records.json")));
    // The file proves itself as zommel-replay --check-records proves it.
    Records read;
    std::string text, error;
    bool missing = false;
    QVERIFY(readRecordsFileText(settings->dir.filePath("zommel/records.json").toStdString(), text,
                                missing, error));
    QCOMPARE(int(readRecords(text, read).outcome), int(RecordsReadOutcome::Whole));
}

void RecordsTest::recordsShowsBestAndPar() {
    Windows w;
    QCOMPARE(w.mainWindow.recordsAction->shortcut(), QKeySequence(Qt::Key_F10));
    playRoomOne(w, solutionClear());
    auto seen = whenModal<RecordsDialog>([](RecordsDialog* dialog, ModalSeen& seen) {
        QTableWidget* rooms = dialog->roomTable;
        seen.text = rooms->item(0, 0)->text() + "|" + rooms->item(0, 1)->text() + "|" +
                    rooms->item(0, 4)->text() + "|" + rooms->item(1, 1)->text() + "|" +
                    dialog->setChooser->currentText() + "|" +
                    (dialog->watchButton->isEnabled() ? "watch" : "no watch");
        dialog->reject();
    });
    w.mainWindow.recordsAction->trigger();
    QVERIFY(seen->opened);
    QCOMPARE(seen->text, QStringLiteral("1|301 TICKS (15.05 S)|301|-|THE TEN ROOMS|watch"));
}

void RecordsTest::watchBestPlaysTheClearAndKeepsNothing() {
    Windows w;
    playRoomOne(w, solutionClear());
    const RoomRecord record = *w.mainWindow.records().records().best(roomOneKey());
    const std::string before = writeRecords(w.mainWindow.records().records());
    w.game().showTitle();

    w.mainWindow.watchRecord(record);
    QVERIFY(w.mainWindow.demoRunning());
    QCOMPARE(w.game().RoomIndex, 0);
    int ticks = 0;
    while (w.game().GameState == StatePlay && ticks < record.ticks + 10) {
        w.tick();
        ++ticks;
    }
    QCOMPARE(ticks, int(record.ticks)); // cleared at the record's own tick
    QCOMPARE(w.game().GameState, StateClearPause);
    // After the clear screen, the title again, as before WATCH BEST.
    QTRY_VERIFY_WITH_TIMEOUT(!w.mainWindow.demoRunning(), 10000);
    QCOMPARE(w.game().GameState, StateTitle);
    QCOMPARE(writeRecords(w.mainWindow.records().records()), before);
}

void RecordsTest::aGameInTheTableAsksForAName() {
    Windows w;
    auto loseTheLastLife = [&w] {
        w.game().startGame(0);
        w.tick();
        w.game().Score = 42;
        w.game().Lives = 0;
        w.game().DyingCounter = 1;
        w.tick(DeathTicks);
        w.mainWindow.keyDown(VkOther); // the death fall waits for a key
        w.tick();
        w.mainWindow.keyUp(VkOther);
        QCOMPARE(w.game().GameState, StateGameOver);
    };
    auto named = whenModal<QInputDialog>([](QInputDialog* dialog, ModalSeen& seen) {
        seen.text = dialog->labelText() + "|" + dialog->textValue();
        dialog->setTextValue(QStringLiteral("ANNA"));
        dialog->accept();
    });
    loseTheLastLife();
    QTRY_VERIFY(named->opened);
    QCOMPARE(named->text, QStringLiteral("4200 POINTS IN THE TEN ROOMS. YOUR NAME:|"));
    QTRY_COMPARE(w.mainWindow.records().records().table("original").size(), std::size_t(1));
    const ScoreEntry entry = w.mainWindow.records().records().table("original")[0];
    QCOMPARE(entry.name, std::string("ANNA"));
    QCOMPARE(entry.score, 4200);
    QCOMPARE(entry.rooms, 0);
    QCOMPARE(w.settings->value("records/name"), QStringLiteral("ANNA"));

    // The next time the name is offered.
    auto again = whenModal<QInputDialog>([](QInputDialog* dialog, ModalSeen& seen) {
        seen.text = dialog->textValue();
        dialog->accept();
    });
    loseTheLastLife();
    QTRY_VERIFY(again->opened);
    QCOMPARE(again->text, QStringLiteral("ANNA"));
    QTRY_COMPARE(w.mainWindow.records().records().table("original").size(), std::size_t(2));
}

void RecordsTest::aDamagedFileIsMovedAside() {
    auto settings = std::make_shared<SettingsDir>();
    QDir().mkpath(settings->dir.filePath("zommel"));
    const QString file = settings->dir.filePath("zommel/records.json");
    std::ofstream(file.toStdString()) << "{\"format\": \"zommel-records\", \"version\": 1, \"ro";
    auto box = whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); });
    Windows w(true, 0, settings);
    QTRY_VERIFY(box->opened);
    QVERIFY(box->text.contains("cut short"));
    const QStringList aside =
        QDir(settings->dir.filePath("zommel")).entryList({"records.json.refused-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(box->text.contains(aside[0]));
    // The game goes on keeping records.
    playRoomOne(w, solutionClear());
    QCOMPARE(bestTicks(w), 301);
}

QTEST_MAIN(RecordsTest)
#include "records_test.moc"
