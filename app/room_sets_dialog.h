// ROOM SETS...: the sets that come with the game (the built-in rooms and the
// graded sets), each with its name, its rooms' stars and how many of its
// rooms the player has reached; beside them the rooms of the set chosen, with
// their titles and stars, those not reached yet greyed. PLAY (or Enter, or a
// double click on a reached room) takes the set and room; CANCEL (or Esc) none.
#pragma once

#include <QDialog>

#include <string>

class QListWidget;
class QPushButton;
class RoomProgress;

class RoomSetsDialog : public QDialog {
  public:
    // The set `setId` is chosen at first, at its highest room reached.
    RoomSetsDialog(const RoomProgress& progress, const std::string& setId,
                   QWidget* parent = nullptr);

    // The set chosen (its id) and its room, 1 to the highest reached.
    std::string chosenSet() const;
    int chosenRoom() const;

    // One to five stars as the dialog shows them: "★★☆☆☆".
    static QString starsText(int stars);

    QListWidget* setList;
    QListWidget* roomList;
    QPushButton* playButton;
    QPushButton* cancelButton;

  private:
    void showRooms();
    const RoomProgress& progress_;
};
