/*
 * Builds a fixed-size dialog listing rooms 1 to the highest reached, sized to show every row;
 * after exec() accepts, the caller reads chosenRoom().
 */
#include "app/start_room_dialog.h"

#include "game/rooms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

StartRoomDialog::StartRoomDialog(int highestRoom, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("START ROOM"));
    // Clamped so that the list has at least one row and never more rooms than a set holds: 0 gives
    // room 1 alone.
    highestRoom = qBound(1, highestRoom, RoomsPerSet);

    auto* label = new QLabel(QStringLiteral("A NEW GAME FROM ROOM:"), this);
    roomList = new QListWidget(this);
    roomList->setObjectName(QStringLiteral("roomList"));
    for (int room = 1; room <= highestRoom; ++room)
        roomList->addItem(QStringLiteral("ROOM %1").arg(room, 2));
    // Row r holds room r + 1, so the last row is the highest room.
    roomList->setCurrentRow(highestRoom - 1);
    label->setBuddy(roomList);
    // Just tall enough for the rooms listed: no scroll bar, no empty rows.
    roomList->setFixedHeight(roomList->sizeHintForRow(0) * highestRoom +
                             2 * roomList->frameWidth());

    startButton = new QPushButton(QStringLiteral("START"), this);
    cancelButton = new QPushButton(QStringLiteral("CANCEL"), this);
    startButton->setDefault(true);
    connect(startButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter or a double click on a row accepts, like START.
    connect(roomList, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(startButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(roomList);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    roomList->setFocus();
}

int StartRoomDialog::chosenRoom() const {
    // With no current row (-1) this still gives room 1.
    return qMax(0, roomList->currentRow()) + 1;
}
