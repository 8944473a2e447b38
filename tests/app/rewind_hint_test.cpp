// REWIND, HINT and the room-lost warning in the main window, as a player
// uses them: Backspace held takes a lost life back, showing the very frames
// the game showed, and play goes on to the clear; HINT's ghost walks a way
// that, followed, clears the room; a room lost is named at once.
#include "app/assist_overlay.h"
#include "app/play_assist.h"
#include "session/controls.h"
#include "session/trace.h"
#include "solver/solutions.h"
#include "tests/app/windows.h"
#include "tests/support/rooms.h"

#include <QSignalSpy>

#include <map>

namespace {

// Plays a script's ticks through the window's keys, as a player's hands would.
struct Hands {
    Windows& w;
    std::uint8_t held = 0;
    void play(const std::vector<KeyEvent>& events) {
        for (const KeyEvent& e : events)
            e.down ? w.mainWindow.keyDown(e.virtualKey) : w.mainWindow.keyUp(e.virtualKey);
        held = heldAfter(held, events);
    }
    void tick(const Script& script, std::int64_t t) {
        play(script.eventsBefore(held, script.at(t)));
        w.tick();
    }
    void tick(const ScriptTick& next) {
        play(keyEventsBetween({held, 0}, next));
        w.tick();
    }
};

} // namespace

class RewindHintTest : public QObject {
    Q_OBJECT
  private slots:
    void aLostLifeIsTakenBackAndTheRoomCleared();
    void offOnTheTitleAndDuringTheSolution();
    void followingTheGhostClearsTheRoom();
    void aLostRoomIsNamedAtOnce();
    void theRoomWaitingAfterTheSolutionStaysPaused();
    void worksOnTheKeyChosenForIt();
};

void RewindHintTest::aLostLifeIsTakenBackAndTheRoomCleared() {
    Windows w;
    Script script;
    QVERIFY(builtInSolution(0, script));
    w.game().startGame(0);
    // A tick of the solution with no key held, and none held the tick before.
    std::int64_t mark = 150;
    while (script.at(mark).held != 0 || script.at(mark - 1).held != 0) ++mark;
    std::map<std::int64_t, std::uint64_t> shown{{0, frameHash(w.game())}};
    Hands hands{w};
    for (std::int64_t t = 1; t <= mark; ++t) {
        hands.tick(script, t);
        shown[t] = frameHash(w.game());
    }
    const int lives = w.game().Lives;
    QVERIFY(!w.mainWindow.roomAssisted());

    // A bomb at her feet: she loses a life and the room starts again.
    hands.play(keyEventsBetween({hands.held, 0}, {KeyShift, 0}));
    std::int64_t t = mark;
    for (; w.game().Lives == lives || w.game().DyingCounter != 0; ++t) {
        QVERIFY(t < mark + 200);
        w.tick();
        shown[t + 1] = frameHash(w.game());
    }
    hands.play(keyEventsBetween({hands.held, 0}, {0, 0}));
    w.tick(10);
    QCOMPARE(w.game().Lives, lives - 1);

    // Backspace held: two ticks back every tick, each the frame shown then.
    const PlayAssist& assist = w.mainWindow.assist();
    QTest::keyPress(&w.mainWindow, Qt::Key_Backspace);
    std::int64_t was = assist.rewind().ticks();
    while (!assist.rewind().rewinding() || assist.rewind().position() > mark) {
        w.tick();
        QVERIFY(assist.rewind().rewinding());
        const std::int64_t at = assist.rewind().position();
        QCOMPARE(at, was - PlayAssist::RewindStepsPerTick);
        was = at;
        if (shown.count(at)) QCOMPARE(frameHash(w.game()), shown[at]);
    }
    QTest::keyRelease(&w.mainWindow, Qt::Key_Backspace);
    QVERIFY(!assist.rewind().rewinding());
    QCOMPARE(w.game().Lives, lives);
    QVERIFY(w.mainWindow.roomAssisted());

    // Play goes on from there with the solution, to the clear.
    hands.held = 0;
    for (std::int64_t u = assist.rewind().ticks() + 1; u <= script.ticks; ++u)
        hands.tick(script, u);
    QCOMPARE(w.game().GameState, StateClearPause);
    QCOMPARE(w.game().Lives, lives);
}

void RewindHintTest::offOnTheTitleAndDuringTheSolution() {
    Windows w;
    const PlayAssist& assist = w.mainWindow.assist();
    QVERIFY(!assist.rewindAvailable());
    QVERIFY(!w.mainWindow.hintAction->isEnabled());
    QCOMPARE(w.mainWindow.hintAction->shortcut(), QKeySequence(Qt::Key_F8));

    w.game().startGame(2);
    w.tick(20);
    QVERIFY(assist.rewindAvailable());
    QVERIFY(w.mainWindow.hintAction->isEnabled());
    w.mainWindow.showSolutionAction->trigger();
    w.tick(20);
    QVERIFY(!assist.rewindAvailable());
    QVERIFY(!assist.rewind().history().active());
    QVERIFY(!w.mainWindow.hintAction->isEnabled());
    // Backspace is a key like any other there: it ends the demo.
    QTest::keyClick(&w.mainWindow, Qt::Key_Backspace);
    QVERIFY(!w.mainWindow.demoRunning());
    QVERIFY(!assist.rewind().rewinding());
    QVERIFY(!w.mainWindow.roomAssisted());
}

void RewindHintTest::followingTheGhostClearsTheRoom() {
    // HINT at three points of room 1's solution, each followed to the clear.
    Script script;
    QVERIFY(builtInSolution(0, script));
    for (int quarter = 1; quarter <= 3; ++quarter) {
        Windows w;
        PlayAssist& assist = w.mainWindow.assist();
        // The test is about the way, not the clock: a busy machine may be slow.
        assist.setHintSeconds(120);
        w.game().startGame(0);
        Hands hands{w};
        const std::int64_t point = script.ticks * quarter / 4;
        for (std::int64_t t = 1; t <= point; ++t) hands.tick(script, t);
        const int lives = w.game().Lives;

        QSignalSpy answered(&assist, &PlayAssist::hintAnswered);
        QTest::keyClick(&w.mainWindow, Qt::Key_F8);
        QVERIFY(assist.hintRunning());
        QVERIFY(!w.game().TimerOn); // the game waits for the answer
        QVERIFY(answered.count() == 1 || answered.wait(150000));
        const Hint& hint = assist.lastHint();
        QCOMPARE(int(hint.outcome), int(HintOutcome::Found));
        QVERIFY(w.mainWindow.roomAssisted());
        // The ghost stands where she will be after the way's first tick.
        QVERIFY(assist.overlay()->ghostShown());
        QCOMPARE(assist.overlay()->ghostAt(), QPoint(hint.ghost[0].x, hint.ghost[0].y));

        for (std::size_t i = 0; i < hint.ticks.size(); ++i) {
            hands.tick(hint.ticks[i]);
            if (i < hint.ghost.size()) {
                QCOMPARE(w.game().Player.x, int(hint.ghost[i].x));
                QCOMPARE(w.game().Player.y, int(hint.ghost[i].y));
            }
        }
        QCOMPARE(w.game().GameState, StateClearPause);
        QCOMPARE(w.game().Lives, lives);
        QVERIFY(!assist.overlay()->ghostShown());
    }
}

void RewindHintTest::aLostRoomIsNamedAtOnce() {
    // She falls into a stone pit with no ladder to take the last apple.
    Windows w;
    RoomSet set = emptyRoomSet();
    const Room pit = roomFrom({"@H.............@", "@H..P..........@", "@@@@@@@@.@@@@@@@",
                               "@@@@@@@@a@@@@@@@", "@@@@@@@@#@@@@@@@", "@@@@@@@@@@@@@@@@"});
    std::copy(pit.begin(), pit.end(), set.begin());
    w.mainWindow.onEditMode();
    w.editor.setRoomSet(set);
    w.editor.onTestPlay();
    const AssistOverlay& overlay = *w.mainWindow.assist().overlay();
    QVERIFY(overlay.message().isEmpty());
    w.mainWindow.keyDown(VkRight);
    int tick = 0;
    while (overlay.message().isEmpty()) {
        QVERIFY(++tick < 20);
        w.tick();
    }
    // The tick she stands over the pit, nothing under her.
    QCOMPARE(w.game().Player.x, pixelOf(8));
    QVERIFY(overlay.message().contains(
        QStringLiteral("the way out at the top can no longer be reached")));
    QVERIFY(overlay.message().contains(QStringLiteral("Hold BACKSPACE to rewind")));
    w.mainWindow.keyUp(VkRight);
    // Back before the step over the edge: the bar goes.
    QTest::keyPress(&w.mainWindow, Qt::Key_Backspace);
    w.tick(2);
    QTest::keyRelease(&w.mainWindow, Qt::Key_Backspace);
    QVERIFY(overlay.message().isEmpty());
}

// After SHOW SOLUTION the room waits, paused with its mark, for an arrow
// key or F4: Backspace and HINT leave it waiting, and F4 during HINT's
// search gives the search up and plays on.
void RewindHintTest::theRoomWaitingAfterTheSolutionStaysPaused() {
    Windows w;
    MainWindow& m = w.mainWindow;
    PlayAssist& assist = m.assist();
    assist.setHintSeconds(120);
    w.game().startGame(0);
    w.tick(20);
    m.showSolutionAction->trigger();
    w.tick(20);
    QTest::keyClick(&m, Qt::Key_A); // ends the demo
    w.tick();                       // the room's first tick
    QVERIFY(m.pauseAction->isChecked());
    QVERIFY(!m.tickTimer().isActive());
    const EngineState waiting = w.game().state();

    QTest::keyPress(&m, Qt::Key_Backspace);
    QTest::keyRelease(&m, Qt::Key_Backspace);
    QVERIFY(m.pauseAction->isChecked());
    QVERIFY(!m.tickTimer().isActive());
    QVERIFY(!assist.rewind().rewinding());

    QSignalSpy answered(&assist, &PlayAssist::hintAnswered);
    QTest::keyClick(&m, Qt::Key_F8);
    QVERIFY(answered.count() == 1 || answered.wait(150000));
    QCOMPARE(int(assist.lastHint().outcome), int(HintOutcome::Found));
    QVERIFY(m.pauseAction->isChecked());
    QVERIFY(!m.tickTimer().isActive());
    QCOMPARE(w.game().Player.x, waiting.Player.x);

    QTest::keyClick(&m, Qt::Key_F8);
    QVERIFY(assist.hintRunning());
    QTest::keyClick(&m, Qt::Key_F4);
    QVERIFY(!assist.hintRunning());
    QVERIFY(!m.pauseAction->isChecked());
    QVERIFY(m.tickTimer().isActive());
    QVERIFY(m.hintAction->isEnabled());
}

// REWIND bound to R (OPTION > CONTROLS...): R held runs the room back, and
// Backspace is only a key to the game.
void RewindHintTest::worksOnTheKeyChosenForIt() {
    Windows w;
    KeyBindings keys;
    std::string why;
    QVERIFY(keys.bind(int(Control::Rewind), "R", why));
    w.mainWindow.setKeyBindings(keys);
    w.game().startGame(0);
    w.tick(10);
    const PlayAssist& assist = w.mainWindow.assist();
    const std::int64_t played = assist.rewind().ticks();
    QTest::keyPress(&w.mainWindow, Qt::Key_Backspace);
    w.tick(2);
    QTest::keyRelease(&w.mainWindow, Qt::Key_Backspace);
    QVERIFY(!assist.rewind().rewinding());
    QCOMPARE(assist.rewind().ticks(), played + 2);

    QTest::keyPress(&w.mainWindow, Qt::Key_R);
    w.tick(2);
    QVERIFY(assist.rewind().rewinding());
    QCOMPARE(assist.rewind().position(), played + 2 - 2 * PlayAssist::RewindStepsPerTick);
    QTest::keyRelease(&w.mainWindow, Qt::Key_R);
    QVERIFY(!assist.rewind().rewinding());
}

QTEST_MAIN(RewindHintTest)
#include "rewind_hint_test.moc"
