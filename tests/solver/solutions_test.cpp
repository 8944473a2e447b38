// The committed solutions of the built-in rooms, each replayed from its
// room's start: every one clears its room with no life lost.
#include "session/replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Solutions : public testing::TestWithParam<int> {};

TEST_P(Solutions, ClearTheirRoomWithNoLifeLost) {
    const int room = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "/room%02d.txt", room);
    const std::string text = readText(std::string(ZOMMEL_SOLUTIONS_DIR) + name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.rfind("# args: --room " + std::to_string(room) + "\n", 0), 0u) << name;

    Script script;
    ScriptError error;
    ASSERT_TRUE(parseScript(text, script, error))
        << name << ":" << error.line << ": " << error.message;
    ReplayOptions options;
    options.room = room;
    Replay replay(Drawing::Off);
    std::string why;
    ASSERT_TRUE(replay.start(options, why)) << why;
    const Game& game = replay.game();
    const int lives = game.Lives;
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        replay.tick(script, t);
        ASSERT_EQ(game.DyingCounter, 0) << name << ": she dies in tick " << t;
        if (t < script.ticks) {
            ASSERT_EQ(game.GameState, StatePlay) << name << ", tick " << t;
        }
    }
    EXPECT_EQ(game.GameState, StateClearPause) << name;
    EXPECT_EQ(game.ApplesLeft, 0);
    EXPECT_EQ(game.Lives, lives);
    EXPECT_EQ(game.RoomIndex, room - 1);
}

INSTANTIATE_TEST_SUITE_P(BuiltInRooms, Solutions, testing::Range(1, RoomsPerSet + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Room" + std::to_string(info.param);
                         });

} // namespace
