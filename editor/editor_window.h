// The room editor: ten rooms edited with the mouse, a palette strip under
// the room, room-set files, an undo history, rooms copied and pasted as
// text, room checks, and test play of the shown room.
//
// The editor knows nothing of the main window. It asks for a test play with
// testPlayRequested(), says it was left with closed() and agrees to the end
// of the program with programQuitConfirmed(); whoever creates both windows
// connects them (openFromGame() for EDIT MODE, returnFromTestPlay() when a
// test play ends, confirmProgramQuit() for the main menu's QUIT while the
// editor is open).
//
// The sources, by topic: editor_window.cpp (the window, its menu, drawing
// and the mouse), editor_files.cpp (NEW, SAVE, OPEN, the built-in rooms,
// unsaved changes and leaving), editor_edits.cpp (undo and redo, copy,
// paste, shift, CHECK and TEST PLAY), editor_solve.cpp (SOLVE).
#pragma once

#include "editor/editor_history.h"
#include "game/engine.h"
#include "game/rooms.h"
#include "game/sprite_sheet.h"
#include "game/surface.h"

#include <QMainWindow>
#include <QPoint>
#include <QUndoStack>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class HelpWindow;
class QAction;
class SurfaceStage;
class SurfaceView;
class Zoom;

class EditorWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `zoom` (shared with the main window) says how large the room and the
    // strip are shown; the HELP menu opens `help`.
    EditorWindow(Zoom& zoom, HelpWindow& help, QWidget* parent = nullptr);

    // Mouse handlers, in strip and room coordinates. A press, the moves with
    // a button held and the release make one stroke: one step of the history.
    void onPalettePress(int x);
    void onRoomPress(Qt::MouseButton button, int x, int y);
    void onRoomDrag(Qt::MouseButtons buttons, int x, int y);
    void onRoomRelease();
    // The name of the tile under x on the strip ("BRICK"); the preview box
    // names the picked tile. Empty elsewhere.
    QString tileNameAt(int x) const;

    // Whether the set differs from what was last opened, saved or created.
    bool hasUnsavedChanges() const;
    // The file the set belongs to, with its directory; empty when none.
    const QString& filePath() const { return file_.path; }
    // What the SAVE dialog proposes: empty at first, the file opened or
    // saved, "*.zom" after NEW.
    const QString& proposedFileName() const { return file_.proposedName; }
    const QUndoStack& history() const { return history_; }

    // The editor's data: the ten rooms as they stand, the room shown (0..9)
    // and the code a left click places (0..10).
    const RoomSet& roomSet() const { return EditorRoomSet; }
    int shownRoom() const { return EditorRoom; }
    int pickedTile() const { return EditorTile; }
    // Whether the next press on the room is ignored, as it is after a file
    // command: the click that closed the file dialog must not paint.
    bool skipsNextClick() const { return SkipNextClick; }

    // What the window shows: the room, and under it the eleven codes, the
    // preview box and the room label.
    const Surface& roomImage() const { return roomImage_; }
    const Surface& paletteStrip() const { return paletteStrip_; }

    // Replaces the ten rooms, outside the history, and shows them; the room
    // shown stays (onRoom() shows another). Meant for between strokes.
    void setRoomSet(const RoomSet& rooms);
    // The next press on the room is ignored, as after a file command.
    void skipNextClick() { SkipNextClick = true; }
    // How long SOLVE searches before it gives up; 60 seconds at first.
    void setSolveTimeLimit(double seconds) { solveSeconds_ = seconds; }

  public slots:
    // EDIT MODE: the editor shown in front with the set as it was left, and
    // an empty history.
    void openFromGame();
    // A test play ended: the editor is shown again as it was.
    void returnFromTestPlay();
    // The main menu's QUIT while the editor is open: unsaved changes are
    // saved or given up first (or the QUIT is called off), then
    // programQuitConfirmed().
    void confirmProgramQuit();

    void onNew();
    void onSave();
    void onOpen();
    void onOpenBuiltIn();
    void onQuit(); // "Quit?" (or the question about unsaved changes), then hidden and closed()

    void onUndo();
    void onRedo();
    void onCopy();
    void onPaste();
    void onShift(int columns, int rows);
    void onRoom(int index);

    void onTestPlay();
    void onCheck();
    void onSolve();

  signals:
    // TEST PLAY: play the 192 room bytes at `room` (kept by the editor) as room `index`.
    void testPlayRequested(const std::uint8_t* room, int index);
    // SOLVE found `script`: play it in test play of the room, as a demo.
    void solutionDemoRequested(const std::uint8_t* room, int index, const std::string& script);
    // The editor was left with QUIT.
    void closed();
    // The program may end: nothing unsaved is lost.
    void programQuitConfirmed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // editor_window.cpp
    void start();
    void createMenu();
    void clearEditorRooms(); // ten empty rooms, room 1 shown, code 0 picked
    void showEditorRoom();   // shows the current room, its check mark, its label and the caption
    // Prints with the sheet font into the palette strip, y in pixels.
    void printOnStrip(int column, int y, const char* text);
    void showInFront();
    void drawSlot(int code, int x, int y);
    void showPreview();
    std::uint8_t& cellAt(int row, int column);
    void repaintRoom();
    void repaintStrip();
    void paintCell(bool place, int column, int row);
    void showStrokeProgress();

    // editor_files.cpp
    enum class Unsaved { Proceed, Stop };
    // With unsaved changes, asks whether to save them `before` doing
    // something ("before quitting"): Proceed after a save or after giving
    // them up, Stop when the designer goes back or the save fails. Without
    // any, asks `plainQuestion` ("Quit?") unless it is empty.
    Unsaved settleUnsavedChanges(const QString& before, const QString& plainQuestion);
    bool save(); // SAVE; true once the set is written
    RoomSet baseline() const;
    void refreshCaption();
    // Replaces the whole set as one step of the history.
    void replaceSet(const QString& stepName, const RoomSet& rooms, const EditorFile& file);
    void leave();
    void fileError(const QString& title, const QString& message);

    // editor_edits.cpp
    void apply(const EditorSnapshot& snapshot);
    EditorSnapshot snapshot(bool withFile) const;
    void changeShownRoom(const QString& stepName, const Room& room);
    void commitStroke();

    // The editor's data, named as the game's data is.
    RoomSet EditorRoomSet{};
    int EditorRoom = 0;         // the room shown, 0..9
    int EditorTile = 0;         // the code a left click places, 0..10
    bool SkipNextClick = false; // after a file command: the next press on the room is ignored
    double solveSeconds_ = 60;  // how long SOLVE searches before it gives up

    Surface roomImage_{PlayfieldWidth, PlayfieldHeight};
    Surface paletteStrip_{strip::Width, strip::Height};
    QAction* roomActions_[RoomsPerSet]{}; // the ROOM menu's items, checked for the room shown

    const Surface* spriteSheet_ = nullptr; // the font of the room label
    SurfaceStage* stage_ = nullptr;
    SurfaceView* roomView_ = nullptr;
    SurfaceView* paletteView_ = nullptr;

    EditorFile file_;                        // the file the set belongs to
    std::map<QString, RoomSet> filesOnDisk_; // what each file opened or saved here holds
    QUndoStack history_;

    // The stroke under way: the set before it, its name, and the last mouse
    // position it painted to.
    std::optional<RoomSet> strokeBefore_;
    int strokeRoom_ = 0;
    QString strokeName_;
    std::optional<QPoint> strokeEnd_;
};
