// START ROOM...: a small dialog that lists the rooms of the built-in set from
// room 1 to the highest one reached, the highest chosen at first. START (or
// Enter, or a double click) takes the chosen room; CANCEL (or Esc) none.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class StartRoomDialog : public QDialog {
  public:
    StartRoomDialog(int highestRoom, QWidget* parent = nullptr);

    // The room chosen, 1 to the highest reached.
    int chosenRoom() const;

    QListWidget* roomList;
    QPushButton* startButton;
    QPushButton* cancelButton;
};
