// The room editor window: its layout and menu, entering and leaving it,
// picking codes from the palette and editing the room with the mouse.
#include "tests/editor/editor_helpers.h"
#include "tests/widgets/screen_probe.h"

#include "game/sprite_sheet.h"

#include <QHelpEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolTip>

namespace {

// The room label as the sheet font prints it.
bool showsTheLabel(EditorWindow& editor, const char* label, const Surface& sheet) {
    // The label is printed with the sheet's font into a fresh 48 by 16 surface and compared pixel
    // by pixel with the strip from (464, 8) on, the last 48 columns of the 512-wide strip; strip
    // pixel (470, 10), for example, must equal expected pixel (6, 2).
    Surface expected(48, 16);
    drawText(expected, 0, 0, label, sheet);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x)
            if (editor.paletteStrip().at(464 + x, 8 + y) != expected.at(x, y)) return false;
    return true;
}

// Flattens the menu bar into one line per top menu and one indented line per item, so a list
// comparison names the exact item that differs. Separators become "  -". Checkable items get "
// [x]" or " [ ]". QAction::shortcut gives only the first key sequence of an item.
QStringList describeMenus(QMenuBar* bar) {
    QStringList lines;
    for (QAction* top : bar->actions()) {
        lines << top->text();
        for (QAction* a : top->menu()->actions()) {
            if (a->isSeparator()) {
                lines << QStringLiteral("  -");
                continue;
            }
            // An item without a shortcut prints an empty string, so its line ends in a space, as
            // the builtInAction and aboutAction lines expect.
            QString line = QStringLiteral("  %1 \"%2\" %3")
                               .arg(a->objectName(), a->text(), a->shortcut().toString());
            if (a->isCheckable()) line += a->isChecked() ? " [x]" : " [ ]";
            lines << line;
        }
    }
    return lines;
}

} // namespace

// QtTest runs each private slot as a test; a slot with a _data companion runs once for each row
// that companion adds, and reads the row with QFETCH.
class EditorTest : public QObject {
    Q_OBJECT
  private slots:
    void layout();
    void menu();
    void editModeShowsTheRoomsAsTheyWereLeft();
    void roomSelection_data();
    void roomSelection();
    void clicksOnTheRoom_data();
    void clicksOnTheRoom();
    void drags_data();
    void drags();
    void palette_data();
    void palette();
    void strokesRepaintTheirCells_data();
    void strokesRepaintTheirCells();
    void skipNextClick();
    void tileNamesAndThePreview();
    void quit_data();
    void quit();
};

// Before it is shown, the editor is hidden and placed 248 left of the screen's centre and 240
// above it, and the main window 256 left of the centre; on a 1920 by 1080 screen that is (712,
// 300) and (704, 300).
void EditorTest::layout() {
    Windows w;
    EditorWindow& e = w.editor;
    QVERIFY(!e.isVisible());
    QCOMPARE(e.windowTitle(), QStringLiteral("EDIT MODE"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a screen under 480 high the top is clamped: at 400 high, 200 - 240 = -40 becomes 0.
    int top = screen.height() / 2 - 240;
    if (top < 0) top = 0;
    QCOMPARE(e.frameGeometry().topLeft(), QPoint(screen.width() / 2 - 248, top));
    QCOMPARE(w.mainWindow.frameGeometry().topLeft(), QPoint(screen.width() / 2 - 256, top));

    // onEditMode shows the editor; geometry and pixels are checked only once the window is
    // exposed.
    w.mainWindow.onEditMode();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // 512 by 384 holds 16 columns and 12 rows of 32-pixel cells, and the 32-high strip sits under
    // it for a total height of 416.
    QCOMPARE(e.centralWidget()->size(), QSize(512, 416));
    QCOMPARE(roomView(e)->geometry(), QRect(0, 0, 512, 384));
    QCOMPARE(stripView(e)->geometry(), QRect(0, 384, 512, 32));
    QCOMPARE(roomView(e)->parentWidget(), e.centralWidget());
    QVERIFY(viewShows(roomView(e), e.roomImage()));
    QVERIFY(viewShows(stripView(e), e.paletteStrip()));
    // Slot 0 and slot 3 of the strip differ, so the strip holds drawn tiles rather than one flat
    // colour.
    QVERIFY(!sameSquare(e.paletteStrip(), 0, 0, e.paletteStrip(), 3 * 32,
                        0)); // the strip holds its picture

    const Qt::WindowFlags flags = e.windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    // A resizable frame; the content keeps its size and place.
    QVERIFY(e.minimumSize() != e.maximumSize());
    // Growing the frame and then shrinking it below the content leave both views at their fixed
    // geometry; the frame takes 300 by 200 all the same.
    e.resize(e.width() + 100, e.height() + 50);
    QCOMPARE(roomView(e)->geometry(), QRect(0, 0, 512, 384));
    QCOMPARE(stripView(e)->geometry(), QRect(0, 384, 512, 32));
    e.resize(300, 200);
    QCOMPARE(e.size(), QSize(300, 200));
    QCOMPARE(roomView(e)->geometry(), QRect(0, 0, 512, 384));
}

// The whole menu bar as one list: a renamed, moved, added or dropped item changes one line. &
// marks the mnemonic letter. Only room 1 starts checked, and room 10 takes Alt+0.
void EditorTest::menu() {
    Windows w;
    const QStringList expected = {
        "&FILE",
        "  newAction \"&NEW\" F1",
        "  saveAction \"&SAVE\" F2",
        "  openAction \"&OPEN\" F3",
        "  builtInAction \"OPEN &BUILT-IN ROOMS\" ",
        "  -",
        "  quitAction \"QUIT\" Esc",
        "&EDIT",
        "  undoAction \"&UNDO\" Ctrl+Z",
        "  redoAction \"&REDO\" Ctrl+Shift+Z",
        "  -",
        "  copyAction \"&COPY ROOM\" Ctrl+C",
        "  pasteAction \"&PASTE ROOM\" Ctrl+V",
        "  -",
        "  shiftUpAction \"SHIFT UP\" Ctrl+Up",
        "  shiftDownAction \"SHIFT DOWN\" Ctrl+Down",
        "  shiftLeftAction \"SHIFT LEFT\" Ctrl+Left",
        "  shiftRightAction \"SHIFT RIGHT\" Ctrl+Right",
        "&ROOM",
        "  room1Action \"1\" Alt+1 [x]",
        "  room2Action \"2\" Alt+2 [ ]",
        "  room3Action \"3\" Alt+3 [ ]",
        "  room4Action \"4\" Alt+4 [ ]",
        "  room5Action \"5\" Alt+5 [ ]",
        "  room6Action \"6\" Alt+6 [ ]",
        "  room7Action \"7\" Alt+7 [ ]",
        "  room8Action \"8\" Alt+8 [ ]",
        "  room9Action \"9\" Alt+9 [ ]",
        "  room10Action \"10\" Alt+0 [ ]",
        "&TEST",
        "  testPlayAction \"TEST &PLAY\" F4",
        "  checkAction \"&CHECK\" F8",
        "  solveAction \"S&OLVE\" F7",
        "&VIEW",
        "  zoomInAction \"ZOOM &IN\" Ctrl++",
        "  zoomOutAction \"ZOOM &OUT\" Ctrl+-",
        "  actualSizeAction \"&ACTUAL SIZE\" Ctrl+0",
        "  -",
        "  fullScreenAction \"&FULL SCREEN\" F11 [ ]",
        "&HELP",
        "  keysAndRulesAction \"&KEYS AND RULES\" F12",
        "  aboutAction \"&ABOUT\" ",
    };
    QCOMPARE(describeMenus(w.editor.menuBar()), expected);
    // REDO has a second shortcut, Ctrl+Y, which describeMenus cannot show because it prints only
    // the first.
    QCOMPARE(redoItem(w.editor)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y)}));
}

// The first EDIT MODE shows ten empty rooms; leaving the editor and coming
// back shows the rooms as they were left, with the same file, room, tile
// and caption, and an empty history.
void EditorTest::editModeShowsTheRoomsAsTheyWereLeft() {
    // The file differs from an empty set only by a ladder at room 4, row 3, column 3, so the set
    // seen on return can be told from the empty one.
    QTemporaryDir dir;
    const QString file = dir.filePath("a.zom");
    RoomSet rooms = emptyRoomSet();
    rooms[cellIndex(4, 3, 3)] = CodeLadder;
    writeRoomFile(file, rooms);

    Windows w;
    // A game in play at room 3, whose player position is kept to prove that entering the editor
    // leaves the game untouched.
    w.game().startGame(3);
    for (int i = 0; i < 4; ++i) w.tick();
    const PlayerRecord player = w.game().Player;

    QVERIFY(activate(&w.mainWindow));
    // F2 on the main window enters edit mode: the main window hides and its tick timer stops.
    QTest::keyClick(&w.mainWindow, Qt::Key_F2);
    QVERIFY(!w.mainWindow.isVisible());
    QVERIFY(w.editor.isVisible());
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    // The first entry shows the empty set at room 0 with tile 0 picked and the plain title.
    QCOMPARE(w.editor.roomSet(), emptyRoomSet());
    QCOMPARE(w.editor.shownRoom(), 0);
    QCOMPARE(w.editor.pickedTile(), 0);
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE"));
    QVERIFY(roomItem(w.editor, 0)->isChecked());
    for (int n = 1; n < RoomsPerSet; ++n) QVERIFY(!roomItem(w.editor, n)->isChecked());
    QVERIFY(showsTheRoom(w.editor));
    QVERIFY(showsTheLabel(w.editor, "R 1", w.game().spriteSheet));
    // The game is left as it was.
    QCOMPARE(w.game().GameState, StatePlay);
    QCOMPARE(w.game().RoomIndex, 3);
    QCOMPARE(w.game().Player.x, player.x);
    QCOMPARE(w.game().Player.y, player.y);

    // chooseFile answers the file dialog that onOpen shows. After an open the editor skips the
    // next click on the room.
    auto open = chooseFile(file);
    w.editor.onOpen();
    QVERIFY(open->opened);
    QVERIFY(w.editor.skipsNextClick());
    // x 163 lies in slot 5, since 163 / 32 = 5.
    pick(w.editor, 5 * 32 + 3);
    w.editor.onRoom(4);
    // OPEN counts as an undo step, so the history is not empty when the editor is left.
    QVERIFY(undoItem(w.editor)->isEnabled()); // OPEN is a step
    // The answer is set up before onQuit because the "Quit?" box is modal. Yes sends the game back
    // to the title.
    auto quit = answerBox(QMessageBox::Yes);
    w.editor.onQuit();
    QCOMPARE(quit->text, QStringLiteral("Quit?"));
    QCOMPARE(w.game().GameState, StateTitle);

    // Coming back keeps the set, the room, the file name in the title, the skip flag and the
    // picked tile, whose square the preview box at x 416 shows. Only the history is cleared.
    w.mainWindow.onEditMode();
    QVERIFY(w.editor.isVisible());
    QCOMPARE(w.editor.roomSet(), rooms);
    QCOMPARE(w.editor.shownRoom(), 4);
    QVERIFY(showsTheRoom(w.editor));
    QVERIFY(showsTheLabel(w.editor, "R 5", w.game().spriteSheet));
    QCOMPARE(w.editor.windowTitle(), QStringLiteral("EDIT MODE - a.zom"));
    QVERIFY(w.editor.skipsNextClick());
    QCOMPARE(w.editor.pickedTile(), 5);
    QVERIFY(sameSquare(w.editor.paletteStrip(), 416, 0, w.editor.paletteStrip(), 5 * 32, 0));
    QVERIFY(!undoItem(w.editor)->isEnabled());
    QVERIFY(!redoItem(w.editor)->isEnabled());
    QCOMPARE(w.editor.history().count(), 0);
}

// Digit keys map to rooms: Alt+1 to Alt+9 give rooms 0 to 8, and Alt+0 gives room 9, whose label
// "R10" has no space where the one-digit labels have one.
void EditorTest::roomSelection_data() {
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("label");
    QTest::newRow("Alt+1") << 1 << 0 << "R 1";
    QTest::newRow("Alt+2") << 2 << 1 << "R 2";
    QTest::newRow("Alt+9") << 9 << 8 << "R 9";
    QTest::newRow("Alt+0") << 0 << 9 << "R10";
}

void EditorTest::roomSelection() {
    QFETCH(int, digit);
    QFETCH(int, room);
    QFETCH(QString, label);
    Windows w;
    w.mainWindow.onEditMode();
    RoomSet rooms = w.editor.roomSet();
    // Room n gets a ladder at row 1, column 1 + n, so showing the wrong room cannot pass
    // showsTheRoom.
    for (int n = 0; n < RoomsPerSet; ++n) // every room different
        rooms[cellIndex(n, 1, 1 + n)] = CodeLadder;
    w.editor.setRoomSet(rooms);
    // Tile 3 is picked, the skip flag is set, and room 4 is shown, which no row selects, so every
    // key press changes the room.
    pick(w.editor, 3 * 32);
    w.editor.skipNextClick();
    w.editor.onRoom(4);

    QVERIFY(activate(&w.editor));
    // Qt's key codes for digits follow one another, so Qt::Key_0 + 5 is Qt::Key_5.
    QTest::keyClick(&w.editor, Qt::Key(Qt::Key_0 + digit), Qt::AltModifier);
    QCOMPARE(w.editor.shownRoom(), room);
    for (int n = 0; n < RoomsPerSet; ++n) QCOMPARE(roomItem(w.editor, n)->isChecked(), n == room);
    QVERIFY(showsTheRoom(w.editor));
    QVERIFY(showsTheLabel(w.editor, qPrintable(label), w.game().spriteSheet));
    // Switching rooms keeps both the picked tile and the pending skip.
    QCOMPARE(w.editor.pickedTile(), 3);
    QVERIFY(w.editor.skipsNextClick());

    // The menu item does the same.
    roomItem(w.editor, room)->trigger();
    QCOMPARE(w.editor.shownRoom(), room);
    QVERIFY(roomItem(w.editor, room)->isChecked());
}

// A click maps to column x / 32 and row y / 32. Only columns 1 to 14 (x 32 to 479) and rows 0 to
// 10 (y 0 to 351) can change. Left places the picked tile, and right and middle both erase to 0.
// For example, (200, 100) is column 6, row 3.
void EditorTest::clicksOnTheRoom_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("column"); // -1: nothing changes
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");

    const int left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
    QTest::newRow("left at x 31") << left << 31 << 100 << -1 << 0 << 0;
    QTest::newRow("left at x 32, y 351") << left << 32 << 351 << 1 << 10 << int(CodeApple);
    QTest::newRow("left at x 479, y 0") << left << 479 << 0 << 14 << 0 << int(CodeApple);
    QTest::newRow("left at x 480") << left << 480 << 100 << -1 << 0 << 0;
    QTest::newRow("left at y 352") << left << 100 << 352 << -1 << 0 << 0;
    QTest::newRow("left on the stone wall, y 383") << left << 0 << 383 << -1 << 0 << 0;
    QTest::newRow("right at x 32, y 351") << right << 32 << 351 << 1 << 10 << 0;
    QTest::newRow("right at x 479") << right << 479 << 200 << 14 << 6 << 0;
    QTest::newRow("right at x 480") << right << 480 << 200 << -1 << 0 << 0;
    QTest::newRow("middle in the room") << middle << 200 << 100 << 6 << 3 << 0;
    QTest::newRow("middle at y 352") << middle << 200 << 352 << -1 << 0 << 0;
}

void EditorTest::clicksOnTheRoom() {
    QFETCH(int, button);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, code);
    Windows w;
    w.mainWindow.onEditMode();
    RoomSet rooms = w.editor.roomSet();
    // Room 2 is bricked inside, so an erase changes a cell instead of writing the 0 already there.
    for (int r = 0; r < 11; ++r) // bricks inside, so that erasing shows
        for (int c = 1; c < 15; ++c) rooms[cellIndex(2, r, c)] = CodeBrick;
    w.editor.setRoomSet(rooms);
    w.editor.onRoom(2);
    // The last pixel of the apple's slot still picks the apple.
    pick(w.editor, CodeApple * 32 + 31);
    RoomSet expected = w.editor.roomSet();
    if (column >= 0) expected[cellIndex(2, row, column)] = static_cast<std::uint8_t>(code);
    const Surface before = w.editor.roomImage();

    press(w.editor, Qt::MouseButton(button), x, y);
    QCOMPARE(w.editor.roomSet(), expected);
    // Two 384-pixel squares, at x 0 and at x 128, together cover the whole 512 by 384 room image.
    if (column < 0) {
        QVERIFY(sameSquare(w.editor.roomImage(), 0, 0, before, 0, 0, 384));
        QVERIFY(sameSquare(w.editor.roomImage(), 128, 0, before, 128, 0, 384));
    } else if (code == 0) {
        // An erased cell is drawn all black; a placed cell shows the same square as its slot in
        // the strip.
        QVERIFY(allBlack(w.editor.roomImage(), column * 32, row * 32));
    } else {
        QVERIFY(sameSquare(w.editor.roomImage(), column * 32, row * 32, w.editor.paletteStrip(),
                           code * 32, 0));
    }
}

// Moves with buttons held and no press before them. Left paints the picked apple, right erases,
// and middle does nothing. Left+right acts as left and right+middle as right. When the code does
// not change, the cell is not drawn again ("redrawn" false).
void EditorTest::drags_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("before"); // the cell's code, with the apple picked
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("redrawn");

    const int left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
    const int brick = CodeBrick, apple = CodeApple;
    QTest::newRow("left over a brick") << left << 100 << 100 << brick << apple << true;
    QTest::newRow("left over an apple") << left << 100 << 100 << apple << apple << false;
    QTest::newRow("right over a brick") << right << 100 << 100 << brick << 0 << true;
    QTest::newRow("right over an empty cell") << right << 100 << 100 << 0 << 0 << false;
    QTest::newRow("middle over a brick") << middle << 100 << 100 << brick << brick << false;
    QTest::newRow("left and right") << (left | right) << 100 << 100 << brick << apple << true;
    QTest::newRow("right and middle") << (right | middle) << 100 << 100 << brick << 0 << true;
    QTest::newRow("no button") << 0 << 100 << 100 << brick << brick << false;
    QTest::newRow("left at x 32, y 351") << left << 32 << 351 << brick << apple << true;
    QTest::newRow("left at x 479") << left << 479 << 100 << brick << apple << true;
    QTest::newRow("left at x 31") << left << 31 << 100 << brick << brick << false;
    QTest::newRow("left at x 480") << left << 480 << 100 << brick << brick << false;
    QTest::newRow("right at y 352") << right << 100 << 352 << brick << brick << false;
}

void EditorTest::drags() {
    QFETCH(int, held);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, redrawn);
    Windows w;
    w.mainWindow.onEditMode();
    pick(w.editor, CodeApple * 32);
    RoomSet rooms;
    // Every cell of every room, walls too, holds the code "before", so cells outside the editable
    // part hold brick as well and must stay so.
    rooms.fill(static_cast<std::uint8_t>(before)); // the walls too
    w.editor.setRoomSet(rooms);
    w.editor.onRoom(7);
    // A mark in every cell of the drawn room shows which squares were drawn
    // again: the test writes into the editor's surface behind its back.
    Surface& drawn = const_cast<Surface&>(w.editor.roomImage());
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 0; c < RoomColumns; ++c) drawn.set(c * 32 + 5, r * 32 + 5, 0x123456);
    RoomSet expected = w.editor.roomSet();
    // (100, 100) gives column 3, row 3. Outside the editable part, for example (480, 100) at
    // column 15, "after" equals "before", so expected is unchanged.
    const int column = x / 32, row = y / 32;
    expected[cellIndex(7, row, column)] = static_cast<std::uint8_t>(after);

    moveOver(w.editor, Qt::MouseButtons(held), x, y);
    QCOMPARE(w.editor.roomSet(), expected);
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 0; c < RoomColumns; ++c) {
            const bool marked =
                w.editor.roomImage().at(c * 32 + 5, r * 32 + 5) == (0x123456 | Black);
            // Exactly the one redrawn cell has lost its mark, and every other cell keeps it.
            QCOMPARE(!marked, redrawn && r == row && c == column);
        }
    if (redrawn && after == 0) QVERIFY(allBlack(w.editor.roomImage(), column * 32, row * 32));
    if (redrawn && after != 0)
        QVERIFY(sameSquare(w.editor.roomImage(), column * 32, row * 32, w.editor.paletteStrip(),
                           after * 32, 0));
}

// Slots 0 to 10 fill x 0 to 351. Clicks from x 352 on, the preview box at 416 and the label, keep
// the tile. Any button and any y from 0 to 31 pick: right at x 200 picks 6, and middle at x 250
// picks 7.
void EditorTest::palette_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("tile"); // -1: ignored
    QTest::newRow("x 0") << 0 << 16 << int(Qt::LeftButton) << 0;
    QTest::newRow("x 31") << 31 << 0 << int(Qt::LeftButton) << 0;
    QTest::newRow("x 32") << 32 << 31 << int(Qt::LeftButton) << 1;
    QTest::newRow("x 351") << 351 << 16 << int(Qt::LeftButton) << 10;
    QTest::newRow("x 352") << 352 << 16 << int(Qt::LeftButton) << -1;
    QTest::newRow("on the preview box") << 420 << 16 << int(Qt::LeftButton) << -1;
    QTest::newRow("on the label") << 500 << 16 << int(Qt::LeftButton) << -1;
    QTest::newRow("right button") << 200 << 16 << int(Qt::RightButton) << 6;
    QTest::newRow("middle button") << 250 << 5 << int(Qt::MiddleButton) << 7;
}

void EditorTest::palette() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, button);
    QFETCH(int, tile);
    Windows w;
    w.mainWindow.onEditMode();
    // Starting from the brick lets an ignored click (3 kept) be told from a reset to 0.
    pick(w.editor, 3 * 32 + 10); // the brick first
    QCOMPARE(w.editor.pickedTile(), 3);
    QVERIFY(sameSquare(w.editor.paletteStrip(), 416, 0, w.editor.paletteStrip(), 96, 0));
    const Surface strip = w.editor.paletteStrip();

    pick(w.editor, x, Qt::MouseButton(button), y);
    const int expected = tile < 0 ? 3 : tile;
    QCOMPARE(w.editor.pickedTile(), expected);
    QVERIFY(sameSquare(w.editor.paletteStrip(), 416, 0, w.editor.paletteStrip(), expected * 32, 0));
    // Nothing else of the strip changes.
    QVERIFY(sameSquare(w.editor.paletteStrip(), 0, 0, strip, 0, 0));
    QVERIFY(sameSquare(w.editor.paletteStrip(), 448, 0, strip, 448, 0));

    // A left click at (64, 64), column 2 and row 2 of room 0, places whatever is now picked.
    press(w.editor, Qt::LeftButton, 64, 64);
    QCOMPARE(int(w.editor.roomSet()[cellIndex(0, 2, 2)]), expected);
}

// Path points are in room pixels and cells are (column, row). A single move from x 70 to x 170
// covers columns 2 to 5, so cells 3 and 4 between its ends change too. Column 0 and column 15 (x
// 490) are wall. Column 10 is left empty, so erasing at x 330 changes nothing.
void EditorTest::strokesRepaintTheirCells_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<QPoint>>("path");  // pressed at the first point, released at the last
    QTest::addColumn<QList<QPoint>>("cells"); // column, row
    const int left = Qt::LeftButton, right = Qt::RightButton;
    const QList<std::tuple<const char*, int, QList<QPoint>, QList<QPoint>>> cases = {
        {"a click", left, {{100, 100}}, {{3, 3}}},
        {"a drag over four cells", left, {{70, 100}, {170, 100}}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"an erasing drag down", right, {{200, 40}, {200, 150}}, {{6, 1}, {6, 2}, {6, 3}, {6, 4}}},
        {"a drag from the wall", left, {{10, 300}, {70, 300}}, {{1, 9}, {2, 9}}},
        {"erasing an empty cell", right, {{330, 100}}, {}},
        {"a click on the wall", left, {{490, 100}}, {}},
    };
    // Every case runs at scale 1 and scale 3, with row names such as "x3 a click".
    for (int scale : {1, 3})
        for (const auto& [name, button, path, cells] : cases)
            QTest::addRow("x%d %s", scale, name) << scale << button << path << cells;
}

// The room on the screen changes where the stroke changed it, and nothing
// else of it is drawn again.
void EditorTest::strokesRepaintTheirCells() {
    QFETCH(int, scale);
    QFETCH(int, button);
    QFETCH(QList<QPoint>, path);
    QFETCH(QList<QPoint>, cells);
    Windows w(true, scale);
    w.mainWindow.onEditMode();
    EditorWindow& e = w.editor;
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // The strip is clicked in screen pixels, so both coordinates are multiplied by the scale.
    pick(e, CodeApple * 32 * scale, Qt::LeftButton, 16 * scale);
    RoomSet rooms = e.roomSet();
    for (int r = 0; r < 11; ++r) // bricks inside but for an empty column
        for (int c = 1; c < 15; ++c) rooms[cellIndex(0, r, c)] = c == 10 ? CodeEmpty : CodeBrick;
    e.setRoomSet(rooms);
    const Surface before = e.roomImage();
    // The log collects the region of the room view painted from here on.
    PaintLog log(roomView(e));

    // Maps a room pixel to the centre of its screen pixels: at scale 3, (100, 100) becomes (301,
    // 301).
    const auto at = [scale](QPoint p) { return p * scale + QPoint(scale / 2, scale / 2); };
    QTest::mousePress(roomView(e), Qt::MouseButton(button), {}, at(path.first()));
    for (const QPoint& p : path.mid(1)) moveOver(e, Qt::MouseButton(button), at(p).x(), at(p).y());
    QTest::mouseRelease(roomView(e), Qt::MouseButton(button), {}, at(path.last()));

    QRegion strokeCells;
    // The cells in screen pixels: cell (3, 3) at scale 3 is the 96 by 96 square at (288, 288).
    for (const QPoint& c : cells) strokeCells += QRect(c * 32 * scale, QSize(32, 32) * scale);
    // An empty string means no painting fell outside the stroke's cells; otherwise it describes
    // the extra region. Nothing is painted exactly when no cell changes.
    QCOMPARE(regionDiffers(log.painted - strokeCells, QRegion()), QString());
    QCOMPARE(log.painted.isEmpty(), cells.isEmpty());
    QCOMPARE(repaintDiffers(log.painted, before, e.roomImage(), scale), QString());
    QCOMPARE(screenDiffers(roomView(e), e.roomImage(), scale), QString());
}

// The flag eats the next press anywhere on the room view, even a right click on the wall at (0,
// 0), and is then cleared.
void EditorTest::skipNextClick() {
    Windows w;
    w.mainWindow.onEditMode();
    pick(w.editor, CodeLadder * 32);
    w.editor.skipNextClick();

    press(w.editor, Qt::RightButton, 0, 0); // outside the room's editable part: still used up
    QVERIFY(!w.editor.skipsNextClick());
    press(w.editor, Qt::LeftButton, 64, 64);
    QCOMPARE(w.editor.roomSet()[cellIndex(0, 2, 2)], CodeLadder);

    w.editor.skipNextClick();
    // With the flag set, the click at (96, 64), column 3 of row 2, places nothing, and the flag is
    // used up.
    press(w.editor, Qt::LeftButton, 96, 64);
    QCOMPARE(w.editor.roomSet()[cellIndex(0, 2, 3)], CodeEmpty);
    QVERIFY(!w.editor.skipsNextClick());

    // Moves do not look at the flag: a drag right after a file command paints.
    w.editor.skipNextClick();
    // A move with left held paints column 4 of row 2 while the flag stays set.
    moveOver(w.editor, Qt::LeftButton, 128, 64);
    QCOMPARE(w.editor.roomSet()[cellIndex(0, 2, 4)], CodeLadder);
    QVERIFY(w.editor.skipsNextClick());
}

// Hovering the strip names the tile; the preview box always shows (and
// names) the tile a left click places, also after NEW.
void EditorTest::tileNamesAndThePreview() {
    // tileNameAt goes by slot, x / 32: x 127 is still brick, and x 351, the last pixel of slot 10,
    // is still a named tile. Past the slots the name is empty, except over the preview box, which
    // names the picked tile.
    Windows w;
    w.mainWindow.onEditMode();
    const struct {
        int x;
        const char* name;
    } tiles[] = {
        {0, "EMPTY"},
        {32, "FALSE BRICK"},
        {3 * 32 + 31, "BRICK"},
        {4 * 32, "STONE"},
        {5 * 32, "HIDDEN LADDER"},
        {7 * 32, "HEROINE START"},
        {9 * 32 + 1, "APPLE IN BRICK"},
        {351, "MONEY BAG IN BRICK"},
        {352, ""},
        {470, ""},
    };
    for (const auto& tile : tiles) QCOMPARE(w.editor.tileNameAt(tile.x), QString(tile.name));

    QVERIFY(activate(&w.editor));
    // Sends the tooltip help event Qt would send on hovering at (x, 16) and reads the shown
    // tooltip's text. The editor is activated first.
    auto hover = [&](int x) {
        QWidget* strip = stripView(w.editor);
        QHelpEvent help(QEvent::ToolTip, QPoint(x, 16), strip->mapToGlobal(QPoint(x, 16)));
        QApplication::sendEvent(strip, &help);
        return QToolTip::text();
    };
    QCOMPARE(hover(3 * 32 + 5), QStringLiteral("BRICK"));
    QCOMPARE(hover(6 * 32 + 5), QStringLiteral("APPLE"));

    pick(w.editor, 8 * 32);
    QCOMPARE(hover(420), QStringLiteral("ENEMY")); // the preview box
    QVERIFY(sameSquare(w.editor.paletteStrip(), 416, 0, w.editor.paletteStrip(), 8 * 32, 0));

    // NEW, confirmed with Yes, resets the pick to 0. The preview square then shows slot 0 and is
    // named EMPTY.
    auto yes = answerBox(QMessageBox::Yes);
    w.editor.onNew();
    QCOMPARE(yes->text, QStringLiteral("New?"));
    QCOMPARE(w.editor.pickedTile(), 0);
    QVERIFY(sameSquare(w.editor.paletteStrip(), 416, 0, w.editor.paletteStrip(), 0, 0));
    QCOMPARE(w.editor.tileNameAt(420), QStringLiteral("EMPTY"));
}

// Each of three ways to quit is answered both No and Yes.
void EditorTest::quit_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    for (const char* how : {"Esc", "QUIT", "close box"}) {
        QTest::addRow("%s, No", how) << how << false;
        QTest::addRow("%s, Yes", how) << how << true;
    }
}

// With nothing unsaved, "Quit?" as ever.
void EditorTest::quit() {
    QFETCH(QString, how);
    QFETCH(bool, yes);
    Windows w;
    w.mainWindow.onEditMode();
    // QPointer turns null if the editor object is deleted, so it shows that quitting only hides
    // the editor.
    QPointer<EditorWindow> editor(&w.editor);
    pick(w.editor, CodeBrick * 32);
    // Painting and then undoing leaves the set as saved with a redo step kept, so the plain
    // "Quit?" box shows instead of the question about unsaved changes.
    press(w.editor, Qt::LeftButton, 100, 100);
    w.editor.onUndo(); // as it was: nothing unsaved
    QVERIFY(!w.editor.hasUnsavedChanges());
    w.editor.onRoom(3);
    QVERIFY(activate(&w.editor));

    // The answer is set up before the trigger because the box is modal.
    auto box = answerBox(yes ? QMessageBox::Yes : QMessageBox::No);
    if (how == "Esc")
        QTest::keyClick(&w.editor, Qt::Key_Escape);
    else if (how == "QUIT")
        menuItem(w.editor, "FILE", "QUIT")->trigger();
    else
        w.editor.close();
    QVERIFY(box->opened);
    QCOMPARE(box->title, QStringLiteral("EDIT MODE"));
    QCOMPARE(box->text, QStringLiteral("Quit?"));
    QVERIFY(editor); // never destroyed
    QCOMPARE(w.editor.roomSet(), emptyRoomSet());

    // No keeps the editor shown, the game hidden and stopped, and the history intact.
    if (!yes) {
        QVERIFY(w.editor.isVisible());
        QVERIFY(!w.mainWindow.isVisible());
        QVERIFY(!w.mainWindow.tickTimer().isActive());
        QVERIFY(redoItem(w.editor)->isEnabled()); // the history is kept
        return;
    }
    // Yes hides the editor and restarts the main window at the built-in title with its timer
    // running.
    QVERIFY(!w.editor.isVisible());
    QVERIFY(w.mainWindow.isVisible());
    QCOMPARE(w.game().GameState, StateTitle);
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QVERIFY(w.mainWindow.tickTimer().isActive());
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
}

// QTEST_MAIN supplies main, which creates the application and runs the class's test slots. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(EditorTest)
#include "editor_test.moc"
