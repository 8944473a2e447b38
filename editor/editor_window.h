// The room editor: ten rooms edited with the mouse, a palette strip under
// the room, room-set files, and test play of the shown room.
//
// The editor knows nothing of the main window. It asks for a test play with
// testPlayRequested() and says it was left with closed(); whoever creates
// both windows connects them (openEmpty() for EDIT MODE, returnFromTestPlay()
// when a test play ends).
#pragma once

#include "game/rooms.h"
#include "game/surface.h"

#include <QMainWindow>

#include <cstdint>

class QAction;
class QMenu;
class SurfaceView;

class EditorWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `scale` (1 to 4) draws the room and the strip that many times larger.
    explicit EditorWindow(int scale = 1, QWidget* parent = nullptr);

    void clearEditorRooms(); // ten empty rooms, room 1 shown, code 0 picked
    void showEditorRoom();   // shows the current room, its check mark and its label
    // Prints with the sheet font into the palette strip, y in pixels.
    void printOnStrip(int column, int y, const char* text);

    // Mouse handlers, in strip and room coordinates.
    void onPalettePress(int x);
    void onRoomPress(Qt::MouseButton button, int x, int y);
    void onRoomDrag(Qt::MouseButtons buttons, int x, int y);

    RoomSet EditorRoomSet{};
    int EditorRoom = 0;    // the room shown, 0..9
    int EditorTile = 0;    // the code a left click places, 0..10
    int SkipNextClick = 0; // set after a file command: the next press on the room is ignored
    QString saveFileName;  // what the SAVE dialog proposes

    Surface roomImage{512, 384};   // the room as shown
    Surface paletteStrip{512, 32}; // the eleven codes, the preview box and the room label

    QMenu *fileMenu, *roomMenu, *testMenu;
    QAction *newAction, *saveAction, *openAction, *quitSeparator, *quitAction, *testPlayAction;
    QAction* roomActions[RoomsPerSet];

  public slots:
    // EDIT MODE: ten empty rooms, and the editor shown in front.
    void openEmpty();
    // A test play ended: the editor is shown again as it was.
    void returnFromTestPlay();

    void onNew();
    void onSave();
    void onOpen();
    void onQuit(); // "Quit?" and, on Yes, hidden and closed()
    void onTestPlay();
    void onRoom(int index);

  signals:
    // TEST PLAY: play the 192 room bytes at `room` (kept by the editor) as room `index`.
    void testPlayRequested(const std::uint8_t* room, int index);
    // The editor was left with QUIT.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void start();
    void createMenu();
    void showInFront();
    void drawSlot(int code, int x, int y);
    std::uint8_t& cellAt(int row, int column);
    void repaintRoom();
    void repaintStrip();
    void fileError(const QString& title, const QString& message);

    const Surface* spriteSheet_ = nullptr; // the font of the room label
    int scale_;
    SurfaceView* roomView = nullptr;
    SurfaceView* paletteView = nullptr;
};
