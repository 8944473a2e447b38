// What the room checks find in a set, as the editor shows it: CHECK lists
// it in a dialog, SAVE and the main window's PLAY EDIT warn with it, TEST
// PLAY refuses a room without a heroine start.
#pragma once

#include "game/rooms.h"

#include <QDialog>
#include <QList>
#include <QString>

struct CheckLine {
    int room; // the first room it names, 0..9
    QString text;
};

// One line per problem, rooms counted from 1 ("Room 3: no apple to
// collect"). A run of rooms with the same problems is named once ("Rooms 2
// to 10: no heroine start"), so that the empty rooms of a small set take
// two lines, not eighteen.
QList<CheckLine> checkRoomSet(const RoomSet& set);

// Whether room `index` of `set` has a heroine start.
bool hasHeroineStart(const RoomSet& set, int index);

// The warning before a set the checks find fault with is saved or played:
// "Some rooms cannot be cleared as they are:" and the first dozen of
// `problems`, in a box titled `title` with a button `goOn` ("Save Anyway")
// and one `back` ("Go Back"), Esc the latter. True when the user goes on.
// The box is named `name` + "WarningBox", its buttons `name` + "AnywayButton"
// and `name` + "BackButton".
bool goOnDespiteProblems(QWidget* parent, const QList<CheckLine>& problems, const QString& title,
                         const QString& goOn, const QString& back, const QString& name);

// The list of CHECK. Activating a line (double click, Enter) closes the
// dialog with chosenRoom() set to its room.
class CheckDialog : public QDialog {
    Q_OBJECT
  public:
    CheckDialog(const QList<CheckLine>& lines, QWidget* parent);
    int chosenRoom() const { return chosenRoom_; } // -1 when none was chosen

  private:
    int chosenRoom_ = -1;
};
