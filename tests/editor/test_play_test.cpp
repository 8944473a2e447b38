// Test play: the editor's shown room played in the main window with five
// lives that never run out, restarts on death and on clear, and the way back.
#include "tests/app/windows.h"
#include "tests/support/rooms.h"

#include <cstring>

namespace {

// Writes `rows` of room text over room `n` of the editor's set, from row 0
// down; the rest keeps its empty room.
void paintRoom(EditorWindow& editor, int n, std::initializer_list<const char*> rows) {
    const Room room = roomFrom(rows);
    RoomSet rooms = editor.roomSet();
    std::copy(room.begin(), room.end(), rooms.begin() + n * RoomBytes);
    editor.setRoomSet(rooms);
}

// Room 3: the ladder at the left reaches the top; an apple lies between it
// and the heroine, who starts at column 3 of row 0.
void paintClearableRoom(EditorWindow& editor) {
    paintRoom(editor, 2,
              {
                  "@HaP...........@",
                  "@@@@...........@",
              });
}

// Room 5: an enemy stands next to the heroine.
void paintDeadlyRoom(EditorWindow& editor) {
    paintRoom(editor, 4,
              {
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@..............@",
                  "@P.E...........@",
              });
}

void testRoom(Windows& w, int room) {
    w.mainWindow.onEditMode();
    if (room == 2) paintClearableRoom(w.editor);
    if (room == 4) paintDeadlyRoom(w.editor);
    w.editor.onRoom(room);
    QVERIFY(activate(&w.editor));
    QTest::keyClick(&w.editor, Qt::Key_F4);
}

// Ticks with `key` held until `done` (at most `limit` ticks).
bool tickUntil(Windows& w, int key, const std::function<bool()>& done, int limit = 100) {
    w.game().keyDown(key);
    for (int i = 0; i < limit && !done(); ++i) w.tick();
    w.game().keyUp(key);
    return done();
}

} // namespace

class TestPlayTest : public QObject {
    Q_OBJECT
  private slots:
    void startsTheShownRoom();
    void deathsCostNoLife();
    void aClearRestartsTheSameRoom();
    void backToTheEditorAndTestingAgain();
    void leavingTheEditorAfterATest();
};

void TestPlayTest::startsTheShownRoom() {
    Windows w;
    w.game().HiScore = 321;
    testRoom(w, 2);
    QVERIFY(w.mainWindow.isVisible());
    QVERIFY(!w.editor.isVisible());
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("TEST PLAY"));
    QVERIFY(!w.mainWindow.resetAction->isEnabled());
    QVERIFY(!w.mainWindow.editModeAction->isEnabled());
    QVERIFY(!w.mainWindow.playEditAction->isEnabled());
    QCOMPARE(w.game().PlayMode, ModeTestPlay);
    QCOMPARE(w.game().TestRoom, w.editor.roomSet().data() + 2 * RoomBytes);
    QCOMPARE(w.game().RoomIndex, 2);
    QCOMPARE(w.game().Lives, 5);
    QCOMPARE(w.game().Score, 0);
    QCOMPARE(w.game().GameState, StatePlay);
    QCOMPARE(w.game().Player.x, 96); // her start cell in room 3
    QVERIFY(w.mainWindow.tickTimer().isActive());
    QCOMPARE(QString::fromLatin1(w.game().StatusText),
             QStringLiteral("ROOM  3  SCORE     000  REST 5"));
    QCOMPARE(w.game().HiScore, 321);
}

void TestPlayTest::deathsCostNoLife() {
    Windows w;
    testRoom(w, 4);
    w.game().Score = 7; // points earned before the deaths
    for (int death = 1; death <= 3; ++death) {
        QVERIFY(tickUntil(w, VkDown, [&] { return w.game().DyingCounter != 0; }));
        QVERIFY(tickUntil(w, VkDown, [&] { return w.game().DyingCounter == 0; }));
        QCOMPARE(w.game().GameState, StatePlay);
        QCOMPARE(w.game().Lives, 5);
        QCOMPARE(w.game().Score, 7);
        QCOMPARE(w.game().RoomIndex, 4);
        QCOMPARE(w.game().Player.x, 32); // the room again, from its start
        QCOMPARE(w.game().Player.y, 320);
        QCOMPARE(QString::fromLatin1(w.game().StatusText),
                 QStringLiteral("ROOM  5  SCORE     700  REST 5"));
    }
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("TEST PLAY"));
}

void TestPlayTest::aClearRestartsTheSameRoom() {
    Windows w;
    testRoom(w, 2);
    int scoreAfterFirstClear = 0;
    for (int clear = 1; clear <= 2; ++clear) {
        QVERIFY(tickUntil(w, VkLeft, [&] { return w.game().Player.x == 32; }));
        QCOMPARE(w.game().ApplesLeft, 0);
        const int score = w.game().Score;
        QVERIFY(score > (clear == 1 ? 0 : scoreAfterFirstClear));
        QVERIFY(tickUntil(w, VkUp, [&] { return w.game().GameState != StatePlay; }));
        QCOMPARE(w.game().GameState, StateClearPause);
        QVERIFY(tickUntil(w, VkUp, [&] { return w.game().GameState == StatePlay; }));
        // The same room again, with the score kept.
        QCOMPARE(w.game().RoomIndex, 2);
        QCOMPARE(w.game().Lives, 5);
        QCOMPARE(w.game().Score, score);
        QCOMPARE(w.game().ApplesLeft, 1);
        QCOMPARE(w.game().Player.x, 96);
        scoreAfterFirstClear = score;
    }
}

void TestPlayTest::backToTheEditorAndTestingAgain() {
    Windows w;
    testRoom(w, 2);
    const RoomSet rooms = w.editor.roomSet();
    QVERIFY(tickUntil(w, VkLeft, [&] { return w.game().Player.x == 32; }));
    QVERIFY(w.game().Score > 0);

    QVERIFY(activate(&w.mainWindow));
    QTest::keyClick(&w.mainWindow, Qt::Key_Escape);
    QVERIFY(w.editor.isVisible());
    QCOMPARE(w.editor.shownRoom(), 2);
    QCOMPARE(w.editor.roomSet(), rooms);

    // Edited without saving, tested again: the new room, and the score from 0.
    w.editor.onPalettePress(CodeBrick * 32);
    w.editor.onRoomPress(Qt::LeftButton, 200, 100); // column 6, row 3
    QVERIFY(activate(&w.editor));
    QTest::keyClick(&w.editor, Qt::Key_F4);
    QCOMPARE(w.game().Score, 0);
    QCOMPARE(w.game().cell(3, 6), int(CodeBrick));
    QCOMPARE(w.game().Player.x, 96);
    QVERIFY(w.mainWindow.isVisible());
    QVERIFY(!w.editor.isVisible());
}

void TestPlayTest::leavingTheEditorAfterATest() {
    Windows w;
    testRoom(w, 2);
    w.mainWindow.close(); // the close box: back to the editor
    QVERIFY(w.editor.isVisible());

    // The painted room was never saved.
    auto discard = answerBox(QMessageBox::Discard, QStringLiteral("Save the changes"));
    menuItem(w.editor, "FILE", "QUIT")->trigger();
    QVERIFY(discard->opened);
    QVERIFY(w.mainWindow.isVisible());
    QVERIFY(!w.editor.isVisible());
    QCOMPARE(w.mainWindow.windowTitle(), QStringLiteral("ZOMMEL & VRIX"));
    QVERIFY(w.mainWindow.resetAction->isEnabled());
    QVERIFY(w.mainWindow.editModeAction->isEnabled());
    QVERIFY(w.mainWindow.playEditAction->isEnabled());
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QCOMPARE(w.game().GameState, StateTitle);
    QVERIFY(w.mainWindow.tickTimer().isActive());

    // SPACE starts the game's own rooms.
    QVERIFY(activate(&w.mainWindow));
    QTest::keyPress(&w.mainWindow, Qt::Key_Space);
    w.tick();
    QCOMPARE(w.game().GameState, StatePlay);
    QCOMPARE(w.game().PlayMode, ModeBuiltIn);
    QCOMPARE(w.game().RoomIndex, 0);
    QCOMPARE(w.game().Lives, 5);
    for (int r = 0; r < RoomRows; ++r)
        for (int c = 0; c < RoomColumns; ++c) {
            const int code = BuiltInRoomSet[r * 16 + c];
            if (code <= CodeStone) QCOMPARE(w.game().cell(r, c), code);
        }
}

QTEST_MAIN(TestPlayTest)
#include "test_play_test.moc"
