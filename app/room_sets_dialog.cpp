/*
 * Builds the ROOM SETS chooser from shippedSets() and a RoomProgress. The left list shows each set
 * with its star range and rooms reached, and choosing one makes showRooms list its rooms, with
 * those past the highest reached disabled. After accept() the caller reads chosenSet() and
 * chosenRoom(), both taken from the current rows.
 */
#include "app/room_sets_dialog.h"

#include "app/room_progress.h"
#include "session/room_sets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// The count is clamped to MinStars..MaxStars, then that many filled stars are followed by hollow
// ones up to MaxStars, so every result has the same length.
QString RoomSetsDialog::starsText(int stars) {
    stars = qBound(MinStars, stars, MaxStars);
    return QString(stars, QChar(0x2605)) + QString(MaxStars - stars, QChar(0x2606));
}

RoomSetsDialog::RoomSetsDialog(const RoomProgress& progress, const std::string& setId,
                               QWidget* parent)
    : QDialog(parent), progress_(progress) {
    setWindowTitle(QStringLiteral("ROOM SETS"));
    const std::vector<ShippedSet>& sets = shippedSets();

    auto* setLabel = new QLabel(QStringLiteral("&SET:"), this);
    setList = new QListWidget(this);
    setList->setObjectName(QStringLiteral("setList"));
    for (const ShippedSet& set : sets) {
        const int reached = progress.highestRoom(set.id);
        // A set whose rooms all have one rating shows a single row of stars; otherwise it shows
        // its easiest and hardest, joined by TO.
        const auto [easiest, hardest] = std::minmax_element(set.stars.begin(), set.stars.end());
        const QString stars = *easiest == *hardest ? starsText(*easiest)
                                                   : starsText(*easiest) + QStringLiteral(" TO ") +
                                                         starsText(*hardest);
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2\n%3 OF %4 ROOMS REACHED")
                                             .arg(fromStd(set.name), stars)
                                             .arg(reached)
                                             .arg(RoomsPerSet),
                                         setList);
        item->setData(Qt::UserRole, fromStd(set.id));
        QString tip;
        // The tip has one line per room, its number padded to two places followed by its stars,
        // with a newline before every line but the first.
        for (int room = 0; room < RoomsPerSet; ++room)
            tip += QStringLiteral("%1%2 %3")
                       .arg(room ? "\n" : "")
                       .arg(room + 1, 2)
                       .arg(starsText(set.stars[room]));
        item->setToolTip(tip);
    }
    setLabel->setBuddy(setList);
    // The list is sized to show every set without scrolling, so this must come after all items are
    // added.
    setList->setFixedHeight(setList->sizeHintForRow(0) * int(sets.size()) +
                            2 * setList->frameWidth());

    auto* roomLabel = new QLabel(QStringLiteral("&ROOM:"), this);
    roomList = new QListWidget(this);
    roomList->setObjectName(QStringLiteral("roomList"));
    roomLabel->setBuddy(roomList);

    playButton = new QPushButton(QStringLiteral("PLAY"), this);
    cancelButton = new QPushButton(QStringLiteral("CANCEL"), this);
    playButton->setDefault(true);
    connect(playButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a room not yet reached does nothing; only enabled rooms accept.
    connect(roomList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item->flags() & Qt::ItemIsEnabled) accept();
    });
    connect(setList, &QListWidget::currentRowChanged, this, &RoomSetsDialog::showRooms);
    connect(setList, &QListWidget::itemActivated, this, [this] { roomList->setFocus(); });

    auto* grid = new QGridLayout;
    grid->addWidget(setLabel, 0, 0);
    grid->addWidget(setList, 1, 0);
    grid->addWidget(roomLabel, 0, 1);
    grid->addWidget(roomList, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(playButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const int chosen = shippedSetIndex(setId);
    setList->setCurrentRow(chosen < 0 ? 0 : chosen);
    // showRooms runs here as well, so the room list is filled whether or not the row change above
    // emitted a signal.
    showRooms();
    roomList->setFocus();
}

// The rooms of the set chosen; the highest reached is chosen at first.
void RoomSetsDialog::showRooms() {
    // With no current row (-1) the first set is used.
    const int index = qMax(0, setList->currentRow());
    const ShippedSet& set = shippedSets()[index];
    const int reached = progress_.highestRoom(set.id);
    roomList->clear();
    for (int room = 1; room <= RoomsPerSet; ++room) {
        const std::string& title = set.titles[room - 1];
        auto* item = new QListWidgetItem(QStringLiteral("ROOM %1  %2  %3")
                                             .arg(room, 2)
                                             .arg(starsText(set.stars[room - 1]))
                                             .arg(fromStd(title)),
                                         roomList);
        // Rooms past the highest reached stay listed but disabled, so they cannot be chosen or
        // activated.
        if (room > reached) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    roomList->setCurrentRow(reached - 1);
    // Width and height are recomputed for each set because its titles differ in length.
    roomList->setMinimumWidth(roomList->sizeHintForColumn(0) + 2 * roomList->frameWidth() + 8);
    roomList->setFixedHeight(roomList->sizeHintForRow(0) * RoomsPerSet +
                             2 * roomList->frameWidth());
}

std::string RoomSetsDialog::chosenSet() const {
    return shippedSets()[qMax(0, setList->currentRow())].id;
}

int RoomSetsDialog::chosenRoom() const {
    const int reached = progress_.highestRoom(chosenSet());
    // Clamped to 1..reached, so no current row gives room 1, and a room beyond the highest reached
    // is never returned.
    return qBound(1, roomList->currentRow() + 1, reached);
}
