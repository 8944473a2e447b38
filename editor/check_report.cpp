#include "editor/check_report.h"

#include "solver/room_checks.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

QStringList problemsOf(const RoomSet& set, int index) {
    QStringList texts;
    for (const RoomProblem& p : checkRoom(set.data() + index * RoomBytes))
        texts << QString::fromStdString(p.text);
    return texts;
}

} // namespace

QList<CheckLine> checkRoomSet(const RoomSet& set) {
    QStringList problemsOfRoom[RoomsPerSet];
    for (int n = 0; n < RoomsPerSet; ++n) problemsOfRoom[n] = problemsOf(set, n);
    QList<CheckLine> lines;
    for (int first = 0; first < RoomsPerSet;) {
        const QStringList& problems = problemsOfRoom[first];
        int last = first;
        while (last + 1 < RoomsPerSet && problemsOfRoom[last + 1] == problems) ++last;
        const QString rooms = first == last ? QStringLiteral("Room %1").arg(first + 1)
                              : last == first + 1
                                  ? QStringLiteral("Rooms %1 and %2").arg(first + 1).arg(last + 1)
                                  : QStringLiteral("Rooms %1 to %2").arg(first + 1).arg(last + 1);
        for (const QString& problem : problems) lines.append({first, rooms + ": " + problem});
        first = last + 1;
    }
    return lines;
}

bool hasHeroineStart(const RoomSet& set, int index) {
    for (const RoomProblem& p : checkRoom(set.data() + index * RoomBytes))
        if (p.kind == RoomProblemKind::NoHeroine) return false;
    return true;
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
        list->setCurrentRow(0);
        list->setMinimumWidth(list->sizeHintForColumn(0) + 40);
        connect(list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            chosenRoom_ = item->data(Qt::UserRole).toInt();
            accept();
        });
        layout->addWidget(list);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
