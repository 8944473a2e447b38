// SHOW SOLUTION: the solution of the built-in room in play, shown from the
// room's start exactly as zommel-replay plays it, and then the room again as
// it began, as if the demo never happened, paused until the player plays on.
#include "session/replay.h"
#include "session/trace.h"
#include "solver/solutions.h"
#include "tests/app/windows.h"

#include <QSignalSpy>

namespace {

// Room index `room` started from the title, then the score and lives given
// and the room started again, as after a few rooms played.
void playRoom(Windows& w, int room, int score, int lives) {
    w.game().startGame(room);
    w.game().Score = score;
    w.game().Lives = lives;
    w.game().startRoom();
}

} // namespace

class SolutionDemoTest : public QObject {
    Q_OBJECT
  private slots:
    void onlyDuringPlayOfABuiltInRoom();
    void showsExactlyTheSolution();
    void theRoomStartsAgainAsItBegan_data();
    void theRoomStartsAgainAsItBegan();
    void gameKeysDoNothingDuringTheDemo();
    void notWhileSheDies();
    void soundAsThePlayerLeftIt();
    void afterwardsTheRoomWaitsForThePlayer_data();
    void afterwardsTheRoomWaitsForThePlayer();
};

void SolutionDemoTest::onlyDuringPlayOfABuiltInRoom() {
    Windows w;
    QAction* item = w.mainWindow.showSolutionAction;
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));
    QVERIFY(!item->isEnabled()); // the title
    w.game().startGame(3);
    w.tick();
    QVERIFY(item->isEnabled());

    RoomSet set = emptyRoomSet();
    set[10 * 16 + 1] = CodeHeroine;
    w.game().startLoadedSet(set);
    w.tick();
    QVERIFY(!item->isEnabled());

    w.mainWindow.onEditMode();
    w.editor.setRoomSet(set);
    w.editor.onTestPlay();
    w.tick();
    QVERIFY(!item->isEnabled());
    // The item's key does nothing where there is no solution.
    const PlayerRecord before = w.game().Player;
    QTest::keyClick(&w.mainWindow, Qt::Key_F7);
    QVERIFY(!w.mainWindow.demoRunning());
    QCOMPARE(w.game().Player.x, before.x);
}

void SolutionDemoTest::showsExactlyTheSolution() {
    for (int room : {0, 9}) {
        Windows w;
        playRoom(w, room, 0, StartingLives);
        w.tick(7); // the room has gone on a little
        w.mainWindow.showSolutionAction->trigger();
        QVERIFY(w.mainWindow.demoRunning());
        QVERIFY(w.mainWindow.showSolutionAction->isChecked());

        // zommel-replay plays the same solution from the same room start.
        Script script;
        QVERIFY(builtInSolution(room, script));
        ReplayOptions options;
        options.room = room + 1;
        Replay replay;
        std::string error;
        QVERIFY(replay.start(options, error));
        for (std::int64_t t = 1; t <= script.ticks; ++t) {
            replay.tick(script, t);
            w.tick();
            QCOMPARE(frameHash(w.game()), frameHash(replay.game()));
        }
        QCOMPARE(w.game().GameState, StateClearPause);
        QCOMPARE(w.game().ApplesLeft, 0);
    }
}

void SolutionDemoTest::theRoomStartsAgainAsItBegan_data() {
    QTest::addColumn<QString>("howItEnds");
    QTest::newRow("after the clear screen") << "clear";
    QTest::newRow("any other key") << "key";
    QTest::newRow("the item again") << "item";
}

void SolutionDemoTest::theRoomStartsAgainAsItBegan() {
    QFETCH(QString, howItEnds);
    Windows w;
    playRoom(w, 4, 123, 2);
    const EngineState began = w.game().state();
    // Play on: an apple or two may be taken, the enemies move.
    w.game().keyDown(VkLeft);
    w.tick(30);
    w.game().keyUp(VkLeft);

    w.mainWindow.showSolutionAction->trigger();
    QVERIFY(w.mainWindow.demoRunning());
    if (howItEnds == "clear") {
        for (int t = 0; t < 5000 && w.game().GameState == StatePlay; ++t) w.tick();
        QCOMPARE(w.game().GameState, StateClearPause);
        QVERIFY(w.game().Score > 123);
        w.tick(10); // the clear screen waits; the demo holds no key
        QCOMPARE(w.game().GameState, StateClearWait);
        QTRY_VERIFY_WITH_TIMEOUT(!w.mainWindow.demoRunning(), MainWindow::DemoClearMs + 3000);
    } else {
        w.tick(40);
        if (howItEnds == "key")
            QTest::keyClick(&w.mainWindow, Qt::Key_A);
        else
            QTest::keyClick(&w.mainWindow, Qt::Key_F7);
        QVERIFY(!w.mainWindow.demoRunning());
    }
    QVERIFY(!w.mainWindow.showSolutionAction->isChecked());
    // The room's first tick draws her, the apples and the enemies; then it
    // waits, paused with its mark, until the player plays on.
    QVERIFY(w.mainWindow.pauseAction->isChecked());
    w.tick();
    QVERIFY(!w.mainWindow.tickTimer().isActive());
    Game firstTick(nullptr, Drawing::Off);
    firstTick.state() = began;
    firstTick.tick();
    const Game& g = w.game();
    QCOMPARE(g.GameState, StatePlay);
    QCOMPARE(g.RoomIndex, 4);
    QCOMPARE(g.Score, 123);
    QCOMPARE(g.Lives, 2);
    QCOMPARE(g.RandomState, firstTick.RandomState);
    QCOMPARE(g.ApplesLeft, began.ApplesLeft);
    QCOMPARE(g.Player.x, began.Player.x);
    QCOMPARE(g.Player.y, began.Player.y);
    QVERIFY(std::equal(std::begin(g.EnemyTable.x), std::end(g.EnemyTable.x),
                       std::begin(firstTick.EnemyTable.x)));
}

void SolutionDemoTest::gameKeysDoNothingDuringTheDemo() {
    Windows w;
    playRoom(w, 0, 0, StartingLives);
    w.mainWindow.showSolutionAction->trigger();
    Script script;
    QVERIFY(builtInSolution(0, script));
    ReplayOptions options;
    options.room = 1;
    Replay replay;
    std::string error;
    QVERIFY(replay.start(options, error));
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                            Qt::Key_Down, Qt::Key_Shift, Qt::Key_Space};
    for (std::int64_t t = 1; t <= 120; ++t) {
        const Qt::Key key = keys[t % 6];
        QTest::keyPress(&w.mainWindow, key);
        replay.tick(script, t);
        w.tick();
        QTest::keyRelease(&w.mainWindow, key);
        QCOMPARE(w.game().Player.x, replay.game().Player.x);
        QCOMPARE(w.game().Player.y, replay.game().Player.y);
        QCOMPARE(w.game().BombTable.timer[0], replay.game().BombTable.timer[0]);
    }
    QVERIFY(w.mainWindow.demoRunning());
}

// A death is not undone by watching the solution: the room would start
// again with the life she is losing.
void SolutionDemoTest::notWhileSheDies() {
    Windows w;
    playRoom(w, 0, 0, 2);
    w.tick();
    QVERIFY(w.mainWindow.showSolutionAction->isEnabled());
    w.game().DyingCounter = 1; // caught, as by an enemy
    w.tick();
    QVERIFY(!w.mainWindow.showSolutionAction->isEnabled());
    QTest::keyClick(&w.mainWindow, Qt::Key_F7);
    QVERIFY(!w.mainWindow.demoRunning());
    QVERIFY(w.game().DyingCounter > 0);
}

// SOUND switched during the demo stays as switched, matching its check mark.
void SolutionDemoTest::soundAsThePlayerLeftIt() {
    Windows w;
    playRoom(w, 2, 0, StartingLives);
    w.tick();
    w.mainWindow.showSolutionAction->trigger();
    w.tick(10);
    w.mainWindow.soundAction->trigger();
    QVERIFY(!w.mainWindow.soundAction->isChecked());
    QTest::keyClick(&w.mainWindow, Qt::Key_A);
    QVERIFY(!w.mainWindow.demoRunning());
    QCOMPARE(w.game().SoundOn, 0);
    QVERIFY(!w.mainWindow.soundAction->isChecked());
}

// After a demo the room waits, paused and with the PAUSE mark, for F4 or
// the first arrow key; no other key plays on. A demo started while paused
// plays, unmarked, and ends the same; so does one paused on the way.
void SolutionDemoTest::afterwardsTheRoomWaitsForThePlayer_data() {
    QTest::addColumn<bool>("pausedBefore");
    QTest::addColumn<bool>("pausedDuring");
    QTest::addColumn<int>("playOnKey");
    QTest::newRow("an arrow plays on") << false << false << int(Qt::Key_Left);
    QTest::newRow("F4 plays on") << false << false << int(Qt::Key_F4);
    QTest::newRow("started while paused") << true << false << int(Qt::Key_Right);
    QTest::newRow("paused during the demo") << false << true << int(Qt::Key_Left);
}

void SolutionDemoTest::afterwardsTheRoomWaitsForThePlayer() {
    QFETCH(bool, pausedBefore);
    QFETCH(bool, pausedDuring);
    QFETCH(int, playOnKey);
    Windows w;
    MainWindow& m = w.mainWindow;
    playRoom(w, 1, 0, StartingLives);
    w.tick(3);
    if (pausedBefore) m.pauseAction->trigger();
    QCOMPARE(m.tickTimer().isActive(), !pausedBefore);

    m.showSolutionAction->trigger();
    QVERIFY(m.demoRunning());
    QVERIFY(!m.pauseAction->isChecked());
    QVERIFY(m.tickTimer().isActive());
    w.tick(20);
    if (pausedDuring) {
        m.pauseAction->trigger();
        QVERIFY(m.pauseAction->isChecked());
        QVERIFY(!m.tickTimer().isActive());
    }
    QTest::keyClick(&m, Qt::Key_A); // any key but the game's ends the demo
    QVERIFY(!m.demoRunning());
    QVERIFY(m.pauseAction->isChecked());
    w.tick(); // the room's first tick
    const EngineState waiting = w.game().state();
    QVERIFY(!m.tickTimer().isActive());
    QCOMPARE(waiting.GameState, StatePlay);

    // SHIFT, SPACE and other keys leave it waiting.
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Space, Qt::Key_B}) {
        QTest::keyPress(&m, key);
        QTest::keyRelease(&m, key);
        QVERIFY(m.pauseAction->isChecked());
        QVERIFY(!m.tickTimer().isActive());
    }
    QTest::keyPress(&m, Qt::Key(playOnKey));
    QVERIFY(!m.pauseAction->isChecked());
    QVERIFY(m.tickTimer().isActive());
    if (playOnKey != Qt::Key_F4) {
        // The arrow reaches the game too: she walks at the next tick.
        w.tick(2);
        QVERIFY(w.game().Player.x != waiting.Player.x || w.game().Player.y != waiting.Player.y);
    }
    QTest::keyRelease(&m, Qt::Key(playOnKey));

    // Once playing, an arrow is only an arrow: PAUSE pauses as it always did.
    m.pauseAction->trigger();
    QTest::keyClick(&m, Qt::Key_Left);
    QVERIFY(m.pauseAction->isChecked());
    QVERIFY(!m.tickTimer().isActive());
}

QTEST_MAIN(SolutionDemoTest)
#include "solution_demo_test.moc"
