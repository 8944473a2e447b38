#include "editor/editor_window.h"

#include "game/engine.h"
#include "game/pictures.h"
#include "game/sprite_sheet.h"
#include "session/room_set_file.h"
#include "widgets/room_file_dialog.h"
#include "widgets/surface_view.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>

#include <cstdio>
#include <stdexcept>

namespace {

// The cells a click may change: the stone border stays.
bool editable(int x, int y) {
    return x >= 32 && x < 480 && y >= 0 && y < 352;
}

} // namespace

EditorWindow::EditorWindow(int scale, QWidget* parent) : QMainWindow(parent), scale_(scale) {
    setObjectName(QStringLiteral("editorWindow"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("EDIT MODE"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icons/zommel-256.png")));

    // The content keeps its size and place when the frame is resized.
    auto* client = new QWidget(this);
    QPalette black = client->palette();
    black.setColor(QPalette::Window, Qt::black);
    client->setPalette(black);
    client->setAutoFillBackground(true);
    // Drawn as large as the main window; the mouse is mapped back to pixels
    // of the room and the strip.
    roomView = new SurfaceView(roomImage, client, scale_);
    paletteView = new SurfaceView(paletteStrip, client, scale_);
    roomView->setObjectName(QStringLiteral("roomView"));
    paletteView->setObjectName(QStringLiteral("paletteView"));
    roomView->move(0, 0);
    paletteView->move(0, roomImage.height() * scale_);
    roomView->onMousePress = [this](QMouseEvent* e) {
        const QPoint p = roomView->pixelAt(e->position());
        onRoomPress(e->button(), p.x(), p.y());
    };
    roomView->onMouseMove = [this](QMouseEvent* e) {
        const QPoint p = roomView->pixelAt(e->position());
        onRoomDrag(e->buttons(), p.x(), p.y());
    };
    paletteView->onMousePress = [this](QMouseEvent* e) {
        onPalettePress(paletteView->pixelAt(e->position()).x());
    };
    setCentralWidget(client);

    createMenu();
    start();
}

void EditorWindow::start() {
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 640, 480);
    resize(512 * scale_, 416 * scale_ + menuBar()->sizeHint().height());
    int top = screen.height() / 2 - 240 * scale_;
    if (top < 0) top = 0;
    move(screen.width() / 2 - 256 * scale_ + 8 * scale_, top);
    roomImage.fillBlack(0, 0, 512, 384);
    spriteSheet_ = builtInSpriteSheet();
    const Surface* strip = builtInPaletteStrip();
    if (!spriteSheet_ || !strip) throw std::runtime_error("The palette strip could not be loaded.");
    paletteStrip.blit(0, 0, strip::Width, strip::Height, *strip, 0, 0, Rop::Copy);
    clearEditorRooms();
    showEditorRoom();
    SkipNextClick = 0;
}

void EditorWindow::createMenu() {
    menuBar()->setNativeMenuBar(false);
    auto item = [](QMenu* menu, const QString& name, const QString& caption,
                   const QKeySequence& key) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        return action;
    };
    fileMenu = menuBar()->addMenu(QStringLiteral("&FILE"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    newAction = item(fileMenu, QStringLiteral("newAction"), QStringLiteral("&NEW"),
                     QKeySequence(Qt::Key_F1));
    saveAction = item(fileMenu, QStringLiteral("saveAction"), QStringLiteral("&SAVE"),
                      QKeySequence(Qt::Key_F2));
    openAction = item(fileMenu, QStringLiteral("openAction"), QStringLiteral("&OPEN"),
                      QKeySequence(Qt::Key_F3));
    quitSeparator = fileMenu->addSeparator();
    quitSeparator->setObjectName(QStringLiteral("quitSeparator"));
    quitAction = item(fileMenu, QStringLiteral("quitAction"), QStringLiteral("QUIT"),
                      QKeySequence(Qt::Key_Escape));
    connect(newAction, &QAction::triggered, this, &EditorWindow::onNew);
    connect(saveAction, &QAction::triggered, this, &EditorWindow::onSave);
    connect(openAction, &QAction::triggered, this, &EditorWindow::onOpen);
    connect(quitAction, &QAction::triggered, this, &EditorWindow::onQuit);

    roomMenu = menuBar()->addMenu(QStringLiteral("&ROOM"));
    roomMenu->setObjectName(QStringLiteral("roomMenu"));
    for (int n = 0; n < RoomsPerSet; ++n) {
        const int digit = (n + 1) % 10; // Alt+1 .. Alt+9, then Alt+0 for room 10
        roomActions[n] =
            item(roomMenu, QStringLiteral("room%1Action").arg(n + 1), QString::number(n + 1),
                 QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + digit)));
        roomActions[n]->setCheckable(true);
        connect(roomActions[n], &QAction::triggered, this, [this, n] { onRoom(n); });
    }

    testMenu = menuBar()->addMenu(QStringLiteral("&TEST"));
    testMenu->setObjectName(QStringLiteral("testMenu"));
    testPlayAction = item(testMenu, QStringLiteral("testPlayAction"), QStringLiteral("TEST &PLAY"),
                          QKeySequence(Qt::Key_F4));
    connect(testPlayAction, &QAction::triggered, this, &EditorWindow::onTestPlay);
}

void EditorWindow::showInFront() {
    show();
    raise();
    activateWindow();
}

void EditorWindow::openEmpty() {
    clearEditorRooms();
    showInFront();
}

void EditorWindow::returnFromTestPlay() {
    showInFront();
}

void EditorWindow::clearEditorRooms() {
    EditorRoomSet = emptyRoomSet();
    EditorRoom = 0;
    EditorTile = 0;
    showEditorRoom();
}

std::uint8_t& EditorWindow::cellAt(int row, int column) {
    return EditorRoomSet[EditorRoom * RoomBytes + row * RoomColumns + column];
}

void EditorWindow::drawSlot(int code, int x, int y) {
    // Files with codes the editor cannot make are refused on reading, so a
    // cell always names one of the eleven slots.
    const int slot = code < strip::SlotCount ? code : CodeStone;
    roomImage.blit(x, y, 32, 32, paletteStrip, slot * 32, 0, Rop::Copy);
}

void EditorWindow::showEditorRoom() {
    for (int n = 0; n < RoomsPerSet; ++n) roomActions[n]->setChecked(n == EditorRoom);
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 0; c < RoomColumns; ++c) drawSlot(cellAt(r, c), c * 32, r * 32);
    repaintRoom();
    char label[16];
    std::snprintf(label, sizeof label, "R%2d", EditorRoom + 1);
    printOnStrip(strip::LabelColumn, strip::LabelY, label);
    repaintStrip();
}

void EditorWindow::printOnStrip(int column, int y, const char* text) {
    drawText(paletteStrip, column * sheet::GlyphSize, y, text, *spriteSheet_);
}

void EditorWindow::repaintRoom() {
    roomView->repaint();
}
void EditorWindow::repaintStrip() {
    paletteView->repaint();
}

void EditorWindow::onRoom(int index) {
    EditorRoom = index;
    showEditorRoom();
}

void EditorWindow::onPalettePress(int x) {
    if (x < 0 || x >= 32 * strip::SlotCount) return;
    EditorTile = x / 32;
    paletteStrip.blit(strip::PreviewX, 0, 32, 32, paletteStrip, EditorTile * 32, 0, Rop::Copy);
    repaintStrip();
}

void EditorWindow::onRoomPress(Qt::MouseButton button, int x, int y) {
    if (SkipNextClick) {
        SkipNextClick = 0;
        return;
    }
    if (!editable(x, y)) return;
    const int column = x / 32, row = y / 32;
    if (button == Qt::LeftButton) {
        drawSlot(EditorTile, column * 32, row * 32);
        cellAt(row, column) = static_cast<std::uint8_t>(EditorTile);
    } else {
        roomImage.fillBlack(column * 32, row * 32, 32, 32);
        cellAt(row, column) = CodeEmpty;
    }
    repaintRoom();
}

void EditorWindow::onRoomDrag(Qt::MouseButtons buttons, int x, int y) {
    if (!editable(x, y)) return;
    const int column = x / 32, row = y / 32;
    std::uint8_t& cell = cellAt(row, column);
    if (buttons & Qt::LeftButton) {
        if (cell == EditorTile) return;
        drawSlot(EditorTile, column * 32, row * 32);
        repaintRoom();
        cell = static_cast<std::uint8_t>(EditorTile);
    } else if ((buttons & Qt::RightButton) && cell != CodeEmpty) {
        roomImage.fillBlack(column * 32, row * 32, 32, 32);
        repaintRoom();
        cell = CodeEmpty;
    }
}

void EditorWindow::onQuit() {
    if (QMessageBox::question(this, QStringLiteral("EDIT MODE"), QStringLiteral("Quit?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    hide();
    emit closed();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    event->ignore(); // the editor is only ever hidden
    onQuit();
}

void EditorWindow::fileError(const QString& title, const QString& message) {
    QMessageBox::warning(this, title, message);
}

void EditorWindow::onOpen() {
    RoomFileDialog dialog(this, RoomFileDialog::Open);
    dialog.selectFile(roomFileMask());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    std::string error;
    if (!readRoomSet(QFile::encodeName(path).toStdString(), EditorRoomSet, error)) {
        fileError(QStringLiteral("OPEN"), QFile::decodeName(error.c_str()));
        return;
    }
    setWindowTitle(QStringLiteral("EDIT MODE - ") + QFileInfo(path).fileName());
    saveFileName = path;
    EditorRoom = 0;
    showEditorRoom();
    SkipNextClick = 1;
}

void EditorWindow::onSave() {
    RoomFileDialog dialog(this, RoomFileDialog::Save);
    dialog.selectFile(saveFileName); // empty at start, the opened file, "*.zom" after NEW
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    saveFileName = path;
    std::string error;
    if (!writeRoomSet(QFile::encodeName(path).toStdString(), EditorRoomSet, error)) {
        fileError(QStringLiteral("SAVE"), QFile::decodeName(error.c_str()));
        return;
    }
    setWindowTitle(QStringLiteral("EDIT MODE - ") + QFileInfo(path).fileName());
    SkipNextClick = 1;
}

void EditorWindow::onNew() {
    if (QMessageBox::question(this, QStringLiteral("EDIT MODE"), QStringLiteral("New?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    clearEditorRooms();
    showEditorRoom();
    saveFileName = roomFileMask();
    setWindowTitle(QStringLiteral("EDIT MODE"));
    SkipNextClick = 1;
}

void EditorWindow::onTestPlay() {
    hide();
    emit testPlayRequested(EditorRoomSet.data() + EditorRoom * RoomBytes, EditorRoom);
}
