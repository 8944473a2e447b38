// A room's history gives back the state of any tick it keeps, with key
// frames thinned as they age, and never holds more than its budget.
#include "session/replay.h"
#include "session/room_history.h"
#include "session/trace.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

std::string stateText(const Game& game) {
    std::string line = traceLine(game, 0, false);
    return line.substr(0, line.rfind(",\"frame\"")) + " " + std::to_string(game.RandomState);
}

// Random play in room `room` for `ticks` ticks, every tick noted in `history`;
// returns the state after each tick.
std::vector<std::string> playNoted(RoomHistory& history, int room, int ticks, unsigned seed) {
    Replay replay(Drawing::Off);
    ReplayOptions options;
    std::string error;
    EXPECT_TRUE(parseReplayArguments({"--room", std::to_string(room)}, options, error));
    EXPECT_TRUE(replay.start(options, error)) << error;
    Game& game = replay.game();
    game.Lives = 1000; // lives enough for the whole run
    history.begin(game.state());
    std::vector<std::string> states{stateText(game)};
    std::mt19937 random(seed);
    const int arrows[] = {VkLeft, VkRight, VkUp, VkDown};
    for (int t = 1; t <= ticks; ++t) {
        if (random() % 8 == 0) {
            for (int key : arrows) game.keyUp(key);
            game.keyDown(arrows[random() % 4]);
        }
        if (random() % 40 == 0) game.keyDown(VkShift);
        if (random() % 10 == 0) game.keyDown(VkOther);
        history.noteTick(game.state());
        game.tick();
        states.push_back(stateText(game));
    }
    return states;
}

TEST(RoomHistory, GivesBackTheStateOfEveryTickItKeeps) {
    // Frames every 4 ticks, and twice as far apart every 16 ticks of age.
    RoomHistory history(HistoryShape{4, 16, 1u << 30});
    const std::vector<std::string> states = playNoted(history, 4, 3000, 1);
    ASSERT_EQ(history.ticks(), 3000);
    EXPECT_LT(history.frameCount(), 60u); // about 4 a stretch, 8 stretches
    std::mt19937 random(2);
    for (int n = 0; n < 300; ++n) {
        const std::int64_t t = random() % 3001;
        EngineState state;
        history.stateAfter(t, state);
        Game shown(nullptr, Drawing::Off);
        shown.state() = state;
        ASSERT_EQ(stateText(shown), states[static_cast<std::size_t>(t)]) << "tick " << t;
    }
    // Going back tick by tick from the end lays down frames on the way, and
    // cutting the history there plays on from that tick.
    for (std::int64_t t = 3000; t >= 2000; --t) {
        EngineState state;
        history.stateAfter(t, state);
        Game shown(nullptr, Drawing::Off);
        shown.state() = state;
        ASSERT_EQ(stateText(shown), states[static_cast<std::size_t>(t)]) << "tick " << t;
    }
    history.cutAfter(1234);
    EXPECT_EQ(history.ticks(), 1234);
    EngineState state;
    history.stateAfter(5000, state); // past the end reads the last tick
    Game shown(nullptr, Drawing::Off);
    shown.state() = state;
    EXPECT_EQ(stateText(shown), states[1234]);
}

TEST(RoomHistory, ForgetsItsOldestStretchOverItsBudget) {
    const std::size_t budget = 40 * sizeof(EngineState);
    RoomHistory history(HistoryShape{4, 16, budget});
    const std::vector<std::string> states = playNoted(history, 7, 20000, 3);
    EXPECT_LE(history.bytes(), budget);
    EXPECT_GT(history.firstTick(), 0);
    for (std::int64_t t = history.firstTick(); t <= 20000; t += 97) {
        EngineState state;
        history.stateAfter(t, state);
        Game shown(nullptr, Drawing::Off);
        shown.state() = state;
        ASSERT_EQ(stateText(shown), states[static_cast<std::size_t>(t)]) << "tick " << t;
    }
}

TEST(RoomHistory, StaysUnder16MBHoweverLongTheRoomIsPlayed) {
    // A week of play in one room (the keys alone: the frames are copies).
    RoomHistory history;
    Game game(nullptr, Drawing::Off);
    history.begin(game.state());
    std::size_t most = 0;
    const std::int64_t week = 7LL * 24 * 3600 * 1000 / DefaultTickMs;
    for (std::int64_t t = 0; t < week; ++t) {
        game.KeyState.left = (t / 7) & 1;
        history.noteTick(game.state());
        if (t % 4096 == 0) most = std::max(most, history.bytes());
    }
    most = std::max(most, history.bytes());
    EXPECT_LT(most, 16u * 1024 * 1024);
    EXPECT_EQ(history.ticks(), week);
}

TEST(RoomHistory, KeysPackIntoAByteAndBack) {
    for (int p = 0; p < 128; ++p) EXPECT_EQ(packKeys(unpackKeys(static_cast<std::uint8_t>(p))), p);
}

} // namespace
