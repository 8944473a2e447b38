// REWIND, HINT and the room-lost warning in the page's game: the page holds
// Backspace and sees the frames the game showed, hands the position to the
// hint worker's search and reads the warning after a tick.
#include "game/pictures.h"
#include "session/play.h"
#include "solver/hint.h"
#include "solver/solutions.h"
#include "tests/support/rooms.h"
#include "web/page_game.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Quiet : PageHost {};

// A script's keys sent to the page tick by tick, as a player's hands.
struct Hands {
    PageGame& page;
    std::uint8_t held = 0;
    void send(const std::vector<KeyEvent>& events) {
        for (const KeyEvent& e : events)
            e.down ? page.keyDown(e.virtualKey) : page.keyUp(e.virtualKey);
        held = heldAfter(held, events);
    }
    void tick(const Script& script, std::int64_t t) {
        send(script.eventsBefore(held, script.at(t)));
        page.timerTick();
    }
};

TEST(PageRewind, TakesBackALostLifeWithTheFramesShownAndPlaysOnToTheClear) {
    Quiet host;
    PageGame page(host);
    std::string why;
    PageStart start;
    start.room = 1;
    ASSERT_TRUE(page.start(start, *builtInSpriteSheet(), why)) << why;
    Script script;
    ASSERT_TRUE(builtInSolution(0, script));
    std::int64_t mark = 150;
    while (script.at(mark).held != 0 || script.at(mark - 1).held != 0) ++mark;
    std::map<std::int64_t, std::uint64_t> shown{{0, page.frameHash()}};
    Hands hands{page};
    for (std::int64_t t = 1; t <= mark; ++t) {
        hands.tick(script, t);
        shown[t] = page.frameHash();
    }
    const int lives = page.game().Lives;
    EXPECT_FALSE(page.assisted());
    EXPECT_TRUE(page.rewindAvailable());

    // A bomb at her feet: a life lost, the room started again.
    hands.send(keyEventsBetween({0, 0}, {KeyShift, 0}));
    std::int64_t t = mark;
    while (page.game().Lives == lives || page.game().DyingCounter != 0) {
        ASSERT_LT(t, mark + 200);
        page.timerTick();
        shown[++t] = page.frameHash();
    }
    hands.send(keyEventsBetween({hands.held, 0}, {0, 0}));

    // Backspace held: two ticks back each firing, each the frame shown then.
    page.setRewindHeld(true);
    std::int64_t at = t;
    while (at > mark) {
        page.timerTick();
        ASSERT_TRUE(page.rewinding());
        at -= PageGame::RewindStepsPerTick;
        ASSERT_EQ(page.frameHash(), shown[at]) << "tick " << at;
    }
    page.setRewindHeld(false);
    EXPECT_FALSE(page.rewinding());
    EXPECT_EQ(page.game().Lives, lives);
    EXPECT_TRUE(page.assisted());
    EXPECT_FALSE(page.recording()); // a recording cannot follow play backwards

    hands.held = 0;
    for (std::int64_t u = at + 1; u <= script.ticks; ++u) hands.tick(script, u);
    EXPECT_EQ(page.game().GameState, StateClearPause);
    EXPECT_EQ(page.game().Lives, lives);
}

// SHOW SOLUTION: neither REWIND nor HINT during the demo, nothing of it kept,
// and the room that waits afterwards starts REWIND's history afresh.
TEST(PageRewind, NothingOfTheSolutionIsKept) {
    Quiet host;
    PageGame page(host);
    std::string why;
    PageStart start;
    start.room = 1;
    ASSERT_TRUE(page.start(start, *builtInSpriteSheet(), why)) << why;
    for (int t = 0; t < 20; ++t) page.timerTick();
    ASSERT_TRUE(page.rewindAvailable());
    ASSERT_TRUE(page.showSolution());
    page.setRewindHeld(true);
    EXPECT_FALSE(page.rewindHeld());
    for (int t = 0; t < 20; ++t) page.timerTick();
    EXPECT_FALSE(page.rewindAvailable());
    EXPECT_FALSE(page.hintAvailable());
    EXPECT_FALSE(page.rewinding());

    page.endDemo();
    page.timerTick(); // the room's first tick; then it waits, paused
    EXPECT_FALSE(page.timerEnabled());
    EXPECT_TRUE(page.hintAvailable());
    EXPECT_FALSE(page.assisted());
    // REWIND goes back no further than the room's start, not into the demo.
    const PlayerRecord waiting = page.game().Player;
    page.setRewindHeld(true);
    for (int t = 0; t < 40; ++t) page.timerTick();
    page.setRewindHeld(false);
    EXPECT_EQ(page.game().Player.x, waiting.x);
    EXPECT_EQ(page.game().Player.y, waiting.y);
    EXPECT_EQ(page.game().GameState, StatePlay);
}

struct TestPage {
    explicit TestPage(const Room& room) : page(host) {
        PageStart start;
        start.hasSet = true;
        start.set.assign(room.begin(), room.end());
        start.test = 1;
        std::string why;
        EXPECT_TRUE(page.start(start, *builtInSpriteSheet(), why)) << why;
    }
    Quiet host;
    PageGame page;
};

TEST(PageHint, ThePositionGivesTheWorkerAWayOnAndALostRoomIsNamed) {
    // The worker's search from the page's position clears the room.
    TestPage open(roomFrom({"@H.............@", "@HP.a..........@", "@@@@@@@@@@@@@@@@"}));
    ASSERT_TRUE(open.page.hintAvailable());
    const std::vector<std::uint8_t> bytes = open.page.hintPosition();
    EXPECT_TRUE(open.page.assisted());
    EngineState position;
    Room room{};
    std::uint8_t held = 0;
    ASSERT_TRUE(readPosition(bytes.data(), bytes.size(), position, room, held));
    HintSettings settings;
    settings.seconds = 120; // the test is about the way, not the clock
    const Hint hint = findHint(position, held, settings);
    ASSERT_EQ(hint.outcome, HintOutcome::Found) << hint.reason;
    EXPECT_NE(hintJson(hint, held).find("\"outcome\":\"found\""), std::string::npos);

    // She falls into a stone pit with no ladder to take the last apple.
    TestPage pit(roomFrom({"@H.............@", "@H..P..........@", "@@@@@@@@.@@@@@@@",
                           "@@@@@@@@a@@@@@@@", "@@@@@@@@#@@@@@@@", "@@@@@@@@@@@@@@@@"}));
    PageGame& page = pit.page;
    // Walking right she steps over the pit: the warning comes that tick.
    EXPECT_EQ(page.lostMessage(), "");
    page.keyDown(VkRight);
    int ticks = 0;
    while (page.lostMessage().empty()) {
        ASSERT_LT(++ticks, 20);
        page.timerTick();
    }
    EXPECT_EQ(page.game().Player.x, pixelOf(8));
    EXPECT_EQ(page.lostMessage(), "This room can no longer be cleared: the way out at the top "
                                  "can no longer be reached.");
    page.keyUp(VkRight);
    page.setRewindHeld(true);
    page.timerTick();
    page.setRewindHeld(false);
    EXPECT_EQ(page.lostMessage(), "");
}

} // namespace
