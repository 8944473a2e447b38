// The editor's tests: the mouse on its views, room files, small rooms, and
// answers to the editor's own questions.
#pragma once

#include "tests/app/windows.h"

#include "session/room_text.h"

#include <QFile>
#include <QMouseEvent>
#include <QPushButton>

#include <string>

inline QWidget* roomView(EditorWindow& editor) {
    return editor.findChild<QWidget*>(QStringLiteral("roomView"));
}
inline QWidget* stripView(EditorWindow& editor) {
    return editor.findChild<QWidget*>(QStringLiteral("paletteView"));
}

// A click on the room: press and release at one place.
inline void press(EditorWindow& editor, Qt::MouseButton button, int x, int y) {
    QTest::mousePress(roomView(editor), button, {}, QPoint(x, y));
    QTest::mouseRelease(roomView(editor), button, {}, QPoint(x, y));
}

inline void moveOver(EditorWindow& editor, Qt::MouseButtons held, int x, int y) {
    QWidget* view = roomView(editor);
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), view->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
}

// A drag as a fast hand makes it: pressed at `from`, one move to `to`, released.
inline void drag(EditorWindow& editor, Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(roomView(editor), button, {}, from);
    moveOver(editor, button, to.x(), to.y());
    QTest::mouseRelease(roomView(editor), button, {}, to);
}

inline void pick(EditorWindow& editor, int x, Qt::MouseButton button = Qt::LeftButton, int y = 16) {
    QTest::mouseClick(stripView(editor), button, {}, QPoint(x, y));
}

// UNDO and REDO in the EDIT menu, whatever step they name.
inline QAction* undoItem(EditorWindow& editor) {
    return menuItem(editor, QStringLiteral("EDIT"), QStringLiteral("UNDO"));
}
inline QAction* redoItem(EditorWindow& editor) {
    return menuItem(editor, QStringLiteral("EDIT"), QStringLiteral("REDO"));
}
// The item of the ROOM menu that shows room `n` (0..9).
inline QAction* roomItem(EditorWindow& editor, int n) {
    return menuItem(editor, QStringLiteral("ROOM"), QString::number(n + 1));
}

inline int cellIndex(int room, int row, int column) {
    return room * RoomBytes + row * 16 + column;
}

inline void writeRoomFile(const QString& path, const RoomSet& rooms) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(rooms.data()), RoomSetBytes);
}

inline RoomSet readRoomFile(const QString& path) {
    RoomSet rooms{};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.read(reinterpret_cast<char*>(rooms.data()), RoomSetBytes);
    return rooms;
}

// Room `n` of `set` as text, 12 lines.
inline QString roomText(const RoomSet& set, int n) {
    return QString::fromStdString(roomToText(set.data() + n * RoomBytes));
}

// Writes a room given as text over room `n` of `set`.
inline void putRoom(RoomSet& set, int n, const char* text) {
    Room room{};
    std::string why;
    QVERIFY2(roomFromText(text, room, why), why.c_str());
    std::copy(room.begin(), room.end(), set.begin() + n * RoomBytes);
}

// A room the checks find nothing wrong with: she walks to the apple and
// climbs out on the ladder.
constexpr const char* FineRoom = "@H.............@\n"
                                 "@H.P.a.........@\n"
                                 "@@@@@@@@@@@@@@@@\n"
                                 "@..............@\n"
                                 "@..............@\n"
                                 "@..............@\n"
                                 "@..............@\n"
                                 "@..............@\n"
                                 "@..............@\n"
                                 "@..............@\n"
                                 "@..............@\n"
                                 "@@@@@@@@@@@@@@@@\n";

// Ten such rooms: a set SAVE writes without a warning.
inline RoomSet fineSet() {
    RoomSet set{};
    for (int n = 0; n < RoomsPerSet; ++n) putRoom(set, n, FineRoom);
    return set;
}

inline bool sameSquare(const Surface& a, int ax, int ay, const Surface& b, int bx, int by,
                       int size = 32) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (a.at(ax + x, ay + y) != b.at(bx + x, by + y)) return false;
    return true;
}

inline bool allBlack(const Surface& s, int x0, int y0, int size = 32) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (s.at(x0 + x, y0 + y) != Black) return false;
    return true;
}

// Whether the room view shows every cell of the shown room as its strip slot.
inline bool showsTheRoom(EditorWindow& editor) {
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 0; c < RoomColumns; ++c) {
            const int code = editor.roomSet()[cellIndex(editor.shownRoom(), r, c)];
            if (!sameSquare(editor.roomImage(), c * 32, r * 32, editor.paletteStrip(), code * 32,
                            0))
                return false;
        }
    return true;
}

// Answers SAVE's warning about rooms that cannot be cleared: "Save Anyway"
// or "Go Back". The record's text is the warning's.
inline std::shared_ptr<ModalSeen> answerSaveWarning(bool anyway) {
    return answerRoomsWarning(QStringLiteral("save"), anyway);
}

// Answers the question about unsaved changes with Save, Discard or Cancel.
inline std::shared_ptr<ModalSeen> answerUnsaved(QMessageBox::StandardButton button) {
    return answerBox(button, QStringLiteral("Save the changes"));
}
