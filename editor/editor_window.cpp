/*
 * Builds the editor window and handles its drawing and mouse input. The constructor puts the room
 * image and the palette strip on one stage, routes the views' mouse callbacks to the stroke
 * handlers, builds the menus and then calls start(), which places the window and shows an empty
 * set. A stroke writes each cell into EditorRoomSet and roomImage_ together. paintCell keeps the
 * set as it stood before the stroke's first cell, so that the whole stroke can later become one
 * history step.
 */
#include "editor/editor_window.h"

#include "game/engine.h"
#include "game/pictures.h"
#include "game/sprite_sheet.h"
#include "session/room_edits.h"
#include "session/room_text.h"
#include "widgets/help_pages.h"
#include "widgets/help_window.h"
#include "widgets/menu_bar_keys.h"
#include "widgets/surface_stage.h"
#include "widgets/surface_view.h"
#include "widgets/zoom.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include <cstdio>
#include <stdexcept>

namespace {

// The cells a click may change: the stone border (the outer columns and the
// bottom row) stays.
bool editable(int column, int row) {
    // Columns 1 to RoomColumns - 2 and rows 0 to RoomRows - 2 are editable: the top row can be
    // painted, but the two outer columns and the bottom row cannot.
    return column >= 1 && column < RoomColumns - 1 && row >= 0 && row < RoomRows - 1;
}

// The cell under a pixel of the room, rounding down: a pixel left of or above
// the room lies in no cell of it.
int cellUnder(int pixel) {
    // Negative pixels use floor division: pixel -1 gives cell -1, pixel -CellSize also gives -1,
    // and -CellSize - 1 gives -2. Plain division would truncate toward zero and put a pixel just
    // above the room in row 0, which is editable.
    return pixel >= 0 ? cellOf(pixel) : -((CellSize - 1 - pixel) / CellSize);
}

// The window opens where the game's does (its left edge half a playfield
// left of the screen's middle, its top this far above the middle, in game
// pixels, never above the screen), a little further right.
constexpr int AboveMiddle = 240;
// Added in game pixels and multiplied by the scale, like AboveMiddle.
constexpr int RightOfGame = 8;

// Each step keeps two sets of 1920 bytes: a thousand steps take a few
// megabytes.
constexpr int MaxHistorySteps = 1000;

} // namespace

EditorWindow::EditorWindow(Zoom& zoom, HelpWindow& help, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("editorWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("EDIT MODE"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icons/zommel-256.png")));

    // The content keeps its size and place when the frame is resized. It is
    // drawn as large as the main window's; the mouse is mapped back to pixels
    // of the room and the strip.
    stage_ = new SurfaceStage(
        QSize(roomImage_.width(), roomImage_.height() + paletteStrip_.height()), this);
    // The strip sits directly under the room, at the room image's height.
    roomView_ = stage_->addView(roomImage_, QPoint(0, 0));
    paletteView_ = stage_->addView(paletteStrip_, QPoint(0, roomImage_.height()));
    roomView_->setObjectName(QStringLiteral("roomView"));
    paletteView_->setObjectName(QStringLiteral("paletteView"));
    // Each callback turns the widget position into room or strip pixels with pixelAt before
    // handing it to the stroke handlers.
    roomView_->onMousePress = [this](QMouseEvent* e) {
        const QPoint p = roomView_->pixelAt(e->position());
        onRoomPress(e->button(), p.x(), p.y());
    };
    roomView_->onMouseMove = [this](QMouseEvent* e) {
        const QPoint p = roomView_->pixelAt(e->position());
        onRoomDrag(e->buttons(), p.x(), p.y());
    };
    roomView_->onMouseRelease = [this](QMouseEvent* e) {
        // Letting go of one of two held buttons does not end the stroke; only the release of the
        // last button does.
        if (e->buttons() == Qt::NoButton) onRoomRelease();
    };
    paletteView_->onMousePress = [this](QMouseEvent* e) {
        // Only x picks a slot; the strip is a single row of slots.
        onPalettePress(paletteView_->pixelAt(e->position()).x());
    };
    // The tooltip area is the whole slot column under the pointer, over the strip's full height,
    // so moving within a slot keeps the same tooltip.
    paletteView_->toolTipAt = [this](QPoint pixel, QRect& area) {
        area = QRect(strip::slotX(pixel.x() / strip::SlotSize), 0, strip::SlotSize, strip::Height);
        return tileNameAt(pixel.x());
    };
    setCentralWidget(stage_);

    // createMenu must run before start(): start() ends in showEditorRoom(), which sets the check
    // marks on roomActions_, and createMenu is what creates those actions.
    createMenu();
    installViewMenu(this, stage_, &zoom, ViewMenu::ResizableFrame);
    installHelpMenu(this, &help, HelpEditorPage);
    keepKeysOffTheMenuBar(this);
    start();
}

void EditorWindow::start() {
    // Falls back to a 640x480 screen when there is no primary screen.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 640, 480);
    const int scale = stage_->scale();
    // The window is the game area at the current scale, plus the menu bar's height.
    resize(stage_->gameSize() * scale + QSize(0, menuBar()->sizeHint().height()));
    // For example, on a 1080-pixel-high screen at scale 2 the top is 540 - 480 = 60; at scale 3 it
    // would be negative, so it is clamped to 0.
    int top = screen.height() / 2 - AboveMiddle * scale;
    if (top < 0) top = 0;
    move(screen.width() / 2 - PlayfieldWidth / 2 * scale + RightOfGame * scale, top);
    // The room image is blanked before the first room is drawn onto it.
    roomImage_.fillBlack(0, 0, roomImage_.width(), roomImage_.height());
    spriteSheet_ = builtInSpriteSheet();
    const Surface* strip = builtInPaletteStrip();
    // The sprite sheet is needed by printOnStrip for the room label, and the strip is needed for
    // every tile drawn.
    if (!spriteSheet_ || !strip) throw std::runtime_error("The palette strip could not be loaded.");
    // The built-in strip is copied into the window's own surface, because the preview box and the
    // room label are drawn onto this copy.
    paletteStrip_.blit(0, 0, strip::Width, strip::Height, *strip, 0, 0, Rop::Copy);
    file_.createdAs = emptyRoomSet();
    clearEditorRooms();
    showEditorRoom();
    SkipNextClick = false;
    // The limit is set here while the history is still empty; past 1000 steps the oldest ones are
    // dropped.
    history_.setUndoLimit(MaxHistorySteps);
    connect(&history_, &QUndoStack::indexChanged, this, &EditorWindow::refreshCaption);
}

void EditorWindow::createMenu() {
    // Keeps the menu bar inside the editor window rather than in a platform menu bar.
    menuBar()->setNativeMenuBar(false);
    // An empty key sequence leaves the item without a shortcut.
    auto item = [](QMenu* menu, const QString& name, const QString& caption,
                   const QKeySequence& key = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        return action;
    };
    auto menu = [this](const QString& name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    QMenu* fileMenu = menu(QStringLiteral("fileMenu"), QStringLiteral("&FILE"));
    QAction* newAction = item(fileMenu, QStringLiteral("newAction"), QStringLiteral("&NEW"),
                              QKeySequence(Qt::Key_F1));
    QAction* saveAction = item(fileMenu, QStringLiteral("saveAction"), QStringLiteral("&SAVE"),
                               QKeySequence(Qt::Key_F2));
    QAction* openAction = item(fileMenu, QStringLiteral("openAction"), QStringLiteral("&OPEN"),
                               QKeySequence(Qt::Key_F3));
    QAction* builtInAction =
        item(fileMenu, QStringLiteral("builtInAction"), QStringLiteral("OPEN &BUILT-IN ROOMS"));
    QAction* quitSeparator = fileMenu->addSeparator();
    quitSeparator->setObjectName(QStringLiteral("quitSeparator"));
    QAction* quitAction = item(fileMenu, QStringLiteral("quitAction"), QStringLiteral("QUIT"),
                               QKeySequence(Qt::Key_Escape));
    connect(newAction, &QAction::triggered, this, &EditorWindow::onNew);
    connect(saveAction, &QAction::triggered, this, &EditorWindow::onSave);
    connect(openAction, &QAction::triggered, this, &EditorWindow::onOpen);
    connect(builtInAction, &QAction::triggered, this, &EditorWindow::onOpenBuiltIn);
    connect(quitAction, &QAction::triggered, this, &EditorWindow::onQuit);

    // The steps' names follow UNDO and REDO ("UNDO PAINT").
    QMenu* editMenu = menu(QStringLiteral("editMenu"), QStringLiteral("&EDIT"));
    QAction* undoAction = item(editMenu, QStringLiteral("undoAction"), QStringLiteral("&UNDO"),
                               QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redoAction = item(editMenu, QStringLiteral("redoAction"), QStringLiteral("&REDO"));
    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    editMenu->addSeparator();
    QAction* copyAction = item(editMenu, QStringLiteral("copyAction"), QStringLiteral("&COPY ROOM"),
                               QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* pasteAction = item(editMenu, QStringLiteral("pasteAction"),
                                QStringLiteral("&PASTE ROOM"), QKeySequence(Qt::CTRL | Qt::Key_V));
    editMenu->addSeparator();
    QAction* shiftUpAction = item(editMenu, QStringLiteral("shiftUpAction"),
                                  QStringLiteral("SHIFT UP"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    QAction* shiftDownAction =
        item(editMenu, QStringLiteral("shiftDownAction"), QStringLiteral("SHIFT DOWN"),
             QKeySequence(Qt::CTRL | Qt::Key_Down));
    QAction* shiftLeftAction =
        item(editMenu, QStringLiteral("shiftLeftAction"), QStringLiteral("SHIFT LEFT"),
             QKeySequence(Qt::CTRL | Qt::Key_Left));
    QAction* shiftRightAction =
        item(editMenu, QStringLiteral("shiftRightAction"), QStringLiteral("SHIFT RIGHT"),
             QKeySequence(Qt::CTRL | Qt::Key_Right));
    // With auto repeat on, holding Ctrl and an arrow key keeps shifting the room.
    for (QAction* shift : {shiftUpAction, shiftDownAction, shiftLeftAction, shiftRightAction})
        shift->setAutoRepeat(true);
    connect(undoAction, &QAction::triggered, this, &EditorWindow::onUndo);
    connect(redoAction, &QAction::triggered, this, &EditorWindow::onRedo);
    connect(copyAction, &QAction::triggered, this, &EditorWindow::onCopy);
    connect(pasteAction, &QAction::triggered, this, &EditorWindow::onPaste);
    // The arguments are columns and rows, so up is one row toward the top (-1) and left is one
    // column back.
    connect(shiftUpAction, &QAction::triggered, this, [this] { onShift(0, -1); });
    connect(shiftDownAction, &QAction::triggered, this, [this] { onShift(0, 1); });
    connect(shiftLeftAction, &QAction::triggered, this, [this] { onShift(-1, 0); });
    connect(shiftRightAction, &QAction::triggered, this, [this] { onShift(1, 0); });
    // Keeps both items enabled only when a step exists, and appends the step's name to them, for
    // example "&UNDO PAINT".
    auto showSteps = [this, undoAction, redoAction] {
        undoAction->setEnabled(history_.canUndo());
        redoAction->setEnabled(history_.canRedo());
        const QString undone = history_.undoText(), redone = history_.redoText();
        undoAction->setText(undone.isEmpty() ? QStringLiteral("&UNDO") : "&UNDO " + undone);
        redoAction->setText(redone.isEmpty() ? QStringLiteral("&REDO") : "&REDO " + redone);
    };
    connect(&history_, &QUndoStack::indexChanged, this, showSteps);
    connect(&history_, &QUndoStack::cleanChanged, this, showSteps);
    showSteps();

    QMenu* roomMenu = menu(QStringLiteral("roomMenu"), QStringLiteral("&ROOM"));
    for (int n = 0; n < RoomsPerSet; ++n) {
        // For example, n = 0 gives Alt+1, and n = 9 (room 10) gives digit 0, so Alt+0.
        const int digit = (n + 1) % 10; // Alt+1 .. Alt+9, then Alt+0 for room 10
        roomActions_[n] =
            item(roomMenu, QStringLiteral("room%1Action").arg(n + 1), QString::number(n + 1),
                 QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + digit)));
        // Checkable so that showEditorRoom can mark the shown room.
        roomActions_[n]->setCheckable(true);
        connect(roomActions_[n], &QAction::triggered, this, [this, n] { onRoom(n); });
    }

    QMenu* testMenu = menu(QStringLiteral("testMenu"), QStringLiteral("&TEST"));
    QAction* testPlayAction = item(testMenu, QStringLiteral("testPlayAction"),
                                   QStringLiteral("TEST &PLAY"), QKeySequence(Qt::Key_F4));
    QAction* checkAction = item(testMenu, QStringLiteral("checkAction"), QStringLiteral("&CHECK"),
                                QKeySequence(Qt::Key_F8));
    connect(testPlayAction, &QAction::triggered, this, &EditorWindow::onTestPlay);
    connect(checkAction, &QAction::triggered, this, &EditorWindow::onCheck);
    QAction* solveAction = item(testMenu, QStringLiteral("solveAction"), QStringLiteral("S&OLVE"),
                                QKeySequence(Qt::Key_F7));
    connect(solveAction, &QAction::triggered, this, &EditorWindow::onSolve);
}

void EditorWindow::showInFront() {
    show();
    raise();
    activateWindow();
}

void EditorWindow::openFromGame() {
    // Any half-recorded stroke is dropped together with the history, so no stroke from before can
    // later be pushed into the new, empty history.
    strokeBefore_.reset();
    strokeEnd_.reset();
    history_.clear();
    showEditorRoom();
    showPreview();
    showInFront();
}

void EditorWindow::returnFromTestPlay() {
    showInFront();
}

void EditorWindow::clearEditorRooms() {
    // The set is reset directly, without a history step; room 1 is shown and code 0 is picked.
    EditorRoomSet = emptyRoomSet();
    EditorRoom = 0;
    EditorTile = 0;
    showPreview();
    showEditorRoom();
}

void EditorWindow::setRoomSet(const RoomSet& rooms) {
    // No history step is pushed, and the room shown is kept.
    EditorRoomSet = rooms;
    showEditorRoom();
}

std::uint8_t& EditorWindow::cellAt(int row, int column) {
    // The cell sits at room * RoomBytes + row * RoomColumns + column; for room 1, row 2, column 3
    // that is RoomBytes + 2 * RoomColumns + 3. The reference lets paintCell write into the set.
    return EditorRoomSet[EditorRoom * RoomBytes + row * RoomColumns + column];
}

void EditorWindow::drawSlot(int code, int x, int y) {
    // Files with codes the editor cannot make are refused on reading, so a
    // cell always names one of the eleven slots.
    const int slot = code < strip::SlotCount ? code : CodeStone;
    roomImage_.blit(x, y, CellSize, CellSize, paletteStrip_, strip::slotX(slot), 0, Rop::Copy);
}

void EditorWindow::showEditorRoom() {
    // Only the shown room's item in the ROOM menu stays checked.
    for (int n = 0; n < RoomsPerSet; ++n) roomActions_[n]->setChecked(n == EditorRoom);
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 0; c < RoomColumns; ++c) drawSlot(cellAt(r, c), pixelOf(c), pixelOf(r));
    repaintRoom();
    char label[16];
    // The width of 2 gives "R 1" for room 1 and "R10" for room 10, so every label covers the same
    // three glyph columns.
    std::snprintf(label, sizeof label, "R%2d", EditorRoom + 1);
    printOnStrip(strip::LabelColumn, strip::LabelY, label);
    repaintStrip();
    refreshCaption();
}

void EditorWindow::printOnStrip(int column, int y, const char* text) {
    // The column counts glyphs, so x is column * GlyphSize pixels.
    drawText(paletteStrip_, column * sheet::GlyphSize, y, text, *spriteSheet_);
}

// Only what changed: a stroke repaints the cells it painted.
void EditorWindow::repaintRoom() {
    roomView_->showChanges();
}
void EditorWindow::repaintStrip() {
    paletteView_->showChanges();
}

void EditorWindow::onRoom(int index) {
    // Any stroke under way is finished before the shown room changes.
    commitStroke();
    EditorRoom = index;
    showEditorRoom();
}

void EditorWindow::onPalettePress(int x) {
    // Presses outside the eleven slots, including on the preview box, leave the picked code as it
    // is; a press just past 2 * SlotSize picks code 2.
    if (x < 0 || x >= strip::slotX(strip::SlotCount)) return;
    EditorTile = x / strip::SlotSize;
    showPreview();
}

// The preview box shows the tile a left click places.
void EditorWindow::showPreview() {
    // The picked slot is copied from the strip onto itself, into the preview box.
    paletteStrip_.blit(strip::PreviewX, 0, strip::SlotSize, strip::SlotSize, paletteStrip_,
                       strip::slotX(EditorTile), 0, Rop::Copy);
    repaintStrip();
}

QString EditorWindow::tileNameAt(int x) const {
    // Inside the slots the name is found from the slot index x / SlotSize; inside the preview box
    // it is the picked code's name.
    if (x >= 0 && x < strip::slotX(strip::SlotCount))
        return QString::fromLatin1(roomCodeName(x / strip::SlotSize));
    if (x >= strip::PreviewX && x < strip::PreviewX + strip::SlotSize)
        return QString::fromLatin1(roomCodeName(EditorTile));
    return {};
}

// ---- strokes ----

void EditorWindow::onRoomPress(Qt::MouseButton button, int x, int y) {
    // A new press first finishes any earlier stroke. A skipped press is consumed: the flag is
    // cleared so that only one press is ignored.
    commitStroke();
    if (SkipNextClick) {
        SkipNextClick = false;
        return;
    }
    // A stroke goes on from here, wherever the press was.
    strokeEnd_ = QPoint(x, y);
    const int column = cellUnder(x), row = cellUnder(y);
    if (!editable(column, row)) return;
    // Painting a cell that already holds the code still records the set before the stroke, so each
    // press on an editable cell starts a stroke.
    paintCell(button == Qt::LeftButton, column, row); // even with the code it holds
    showStrokeProgress();
}

void EditorWindow::onRoomDrag(Qt::MouseButtons buttons, int x, int y) {
    // A move with neither the left nor the right button held ends the drag; forgetting the last
    // point keeps the next drag from drawing a line from it.
    if (!(buttons & (Qt::LeftButton | Qt::RightButton))) {
        strokeEnd_.reset();
        return;
    }
    // Every cell on the line from the last position, so that a fast drag
    // leaves no gaps.
    const QPoint from = strokeEnd_.value_or(QPoint(x, y));
    strokeEnd_ = QPoint(x, y);
    bool changed = false;
    for (const auto& [column, row] :
         cellsOnLine(cellUnder(from.x()), cellUnder(from.y()), cellUnder(x), cellUnder(y))) {
        if (!editable(column, row)) continue;
        // With both buttons held, the left one's rule applies.
        const bool place = (buttons & Qt::LeftButton) != 0;
        // Cells that already hold the result are skipped, so passing over them neither starts a
        // step nor causes a repaint.
        if (cellAt(row, column) == (place ? EditorTile : CodeEmpty)) continue;
        paintCell(place, column, row);
        changed = true;
    }
    // The room is repainted only when at least one cell changed.
    if (changed) showStrokeProgress();
}

void EditorWindow::onRoomRelease() {
    // The last point is forgotten before the stroke is committed, so the next press starts fresh.
    strokeEnd_.reset();
    commitStroke();
}

// Places the picked code (the left button) or erases (the others). The
// first cell a stroke touches starts its step of the history.
void EditorWindow::paintCell(bool place, int column, int row) {
    // Only the first cell of a stroke records the set, the room and the step name. The name
    // therefore follows the button of that first cell, even if the other button is used later in
    // the stroke.
    if (!strokeBefore_) {
        strokeBefore_ = EditorRoomSet;
        strokeRoom_ = EditorRoom;
        strokeName_ = place ? QStringLiteral("PAINT") : QStringLiteral("ERASE");
    }
    if (place) {
        drawSlot(EditorTile, pixelOf(column), pixelOf(row));
        cellAt(row, column) = static_cast<std::uint8_t>(EditorTile);
    } else {
        // Erasing fills the cell with black rather than drawing a slot from the strip.
        roomImage_.fillBlack(pixelOf(column), pixelOf(row), CellSize, CellSize);
        cellAt(row, column) = CodeEmpty;
    }
}

void EditorWindow::showStrokeProgress() {
    // Repaints the room and refreshes the caption while the stroke is still under way.
    repaintRoom();
    refreshCaption();
}
