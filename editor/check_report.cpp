/*
 * Turns what the room checks find into what the editor shows. checkRoomSet runs checkRoom on each
 * room's slice of the set. It then merges neighbouring rooms whose problem lists are equal into
 * one named run, and tags every line with the run's first room. goOnDespiteProblems shows the
 * first of those lines in a warning, and CheckDialog lists them all so that one can be picked to
 * jump to that room. hasHeroineStart runs the same checks on a single room.
 */
#include "editor/check_report.h"

#include "solver/room_checks.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// A warning lists this many problems; CHECK lists them all.
constexpr int ProblemsInAWarning = 12;

QStringList problemsOf(const RoomSet& set, int index) {
    QStringList texts;
    // Rooms lie back to back in the set, RoomBytes each, so room `index` starts at index *
    // RoomBytes.
    for (const RoomProblem& p : checkRoom(set.data() + index * RoomBytes))
        texts << QString::fromStdString(p.text);
    return texts;
}

} // namespace

QList<CheckLine> checkRoomSet(const RoomSet& set) {
    // Every room's list is computed once up front so neighbouring rooms can be compared.
    QStringList problemsOfRoom[RoomsPerSet];
    for (int n = 0; n < RoomsPerSet; ++n) problemsOfRoom[n] = problemsOf(set, n);
    QList<CheckLine> lines;
    for (int first = 0; first < RoomsPerSet;) {
        const QStringList& problems = problemsOfRoom[first];
        int last = first;
        while (last + 1 < RoomsPerSet && problemsOfRoom[last + 1] == problems) ++last;
        // For example, first 1 and last 9 give "Rooms 2 to 10", and first 3 and last 4 give "Rooms
        // 4 and 5".
        const QString rooms = first == last ? QStringLiteral("Room %1").arg(first + 1)
                              : last == first + 1
                                  ? QStringLiteral("Rooms %1 and %2").arg(first + 1).arg(last + 1)
                                  : QStringLiteral("Rooms %1 to %2").arg(first + 1).arg(last + 1);
        // Every line of a run carries the run's first room, so activating it shows that room.
        for (const QString& problem : problems) lines.append({first, rooms + ": " + problem});
        first = last + 1;
    }
    return lines;
}

bool hasHeroineStart(const RoomSet& set, int index) {
    // Only a NoHeroine problem matters here; a room with other problems still counts as having a
    // start.
    for (const RoomProblem& p : checkRoom(set.data() + index * RoomBytes))
        if (p.kind == RoomProblemKind::NoHeroine) return false;
    return true;
}

bool goOnDespiteProblems(QWidget* parent, const QList<CheckLine>& problems, const QString& title,
                         const QString& goOn, const QString& back, const QString& name) {
    QString list;
    for (int i = 0; i < problems.size() && i < ProblemsInAWarning; ++i)
        list += "\n" + problems[i].text;
    // For example, 15 problems show 12 lines and then "... and 3 more".
    if (problems.size() > ProblemsInAWarning)
        list += QStringLiteral("\n... and %1 more (TEST > CHECK lists them all)")
                    .arg(problems.size() - ProblemsInAWarning);
    QMessageBox box(QMessageBox::Warning, title,
                    "Some rooms cannot be cleared as they are:\n" + list, QMessageBox::NoButton,
                    parent);
    box.setObjectName(name + "WarningBox");
    QPushButton* anyway = box.addButton(goOn, QMessageBox::AcceptRole);
    QPushButton* backButton = box.addButton(back, QMessageBox::RejectRole);
    anyway->setObjectName(name + "AnywayButton");
    backButton->setObjectName(name + "BackButton");
    box.setDefaultButton(anyway);
    box.setEscapeButton(backButton);
    box.exec();
    // Any way of leaving other than the go-on button, Esc included, returns false.
    return box.clickedButton() == anyway;
}

CheckDialog::CheckDialog(const QList<CheckLine>& lines, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("checkDialog"));
    setWindowTitle(QStringLiteral("CHECK"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("checkHeading"));
    layout->addWidget(heading);
    if (lines.isEmpty()) {
        heading->setText(QStringLiteral("The checks find nothing wrong in the ten rooms."));
    } else {
        heading->setText(QStringLiteral("What keeps rooms from being cleared (Enter or a double "
                                        "click shows the room):"));
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("checkList"));
        for (const CheckLine& line : lines) {
            auto* item = new QListWidgetItem(line.text, list);
            item->setData(Qt::UserRole, line.room);
        }
        // A row is current from the start, so Enter activates the first line at once.
        list->setCurrentRow(0);
        // The list is widened to fit its longest line plus a margin.
        list->setMinimumWidth(list->sizeHintForColumn(0) + 40);
        connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            chosenRoom_ = item->data(Qt::UserRole).toInt();
            // The Close button rejects instead, leaving chosenRoom_ at -1.
            accept();
        });
        layout->addWidget(list);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
