// The polish of a way: it leaves out what a player would see is useless, and
// what comes out still clears the room. (zommel-solve --shortest, which
// searches on around the best way, is tested as a user runs it.)
#include "session/play.h"
#include "solver/shorten.h"
#include "tests/support/rooms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The apple two steps to her right, the way out the ladder at the far left.
const Room Small = roomFrom({"@H.............@", "@H.............@", "@H.............@",
                             "@HP.a..........@", "@@@@@@@@@@@@@@@@"});

// The game at the start of `room`, as test play starts it.
EngineState startOf(const Room& room) {
    Game game(nullptr, Drawing::Off);
    game.startTestPlay(room.data(), 0);
    return game.state();
}

std::vector<ScriptTick> ticksOf(const char* text) {
    Script script;
    ScriptError error;
    EXPECT_TRUE(parseScript(text, script, error)) << error.line << ": " << error.message;
    std::vector<ScriptTick> ticks;
    for (std::int64_t t = 1; t <= script.ticks; ++t) ticks.push_back(script.at(t));
    return ticks;
}

// Whether `ticks` clear the room from `start` in their last tick, no life lost.
bool clears(const EngineState& start, const std::vector<ScriptTick>& ticks) {
    Game game(nullptr, Drawing::Off);
    game.state() = start;
    ScriptTick held;
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        sendKeys(game, keyEventsBetween(held, ticks[t]));
        held = ScriptTick{ticks[t].held, 0, 0, 0};
        game.tick();
        if (game.DyingCounter != 0) return false;
        if (game.GameState != StatePlay)
            return t + 1 == ticks.size() && game.GameState == StateClearPause;
    }
    return false;
}

bool dropsABomb(const std::vector<ScriptTick>& ticks) {
    return std::any_of(ticks.begin(), ticks.end(),
                       [](const ScriptTick& t) { return (t.held & KeyShift) != 0; });
}

TEST(Shorten, PolishLeavesOutWaitsDetoursAndUselessBombs) {
    const EngineState start = startOf(Small);
    const std::vector<ScriptTick> direct = ticksOf("R*4\nL*6\nU*8\n");
    ASSERT_TRUE(clears(start, direct));
    // She waits, walks to the far wall and back, drops a bomb on the way and
    // waits again before she climbs out.
    const std::vector<ScriptTick> wandering =
        ticksOf("-*10\nR*20\nLS\nL*5\n-*30\nL*16\n-*4\nR\nL\n-*4\nU*8\n");
    ASSERT_TRUE(clears(start, wandering));

    const std::vector<ScriptTick> polished = polishSolution(start, wandering, 0);
    EXPECT_TRUE(clears(start, polished));
    EXPECT_LE(polished.size(), direct.size());
    EXPECT_FALSE(dropsABomb(polished));

    // A way that does not clear the room comes back as it was.
    const std::vector<ScriptTick> lost = ticksOf("R*4\nL*6\n");
    EXPECT_EQ(polishSolution(start, lost, 0), lost);
}

} // namespace
