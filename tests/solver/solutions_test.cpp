// The committed solutions of the built-in rooms and of the sets in
// assets/rooms, each replayed from its room's start: every one clears its
// room with no life lost, in the time its second line gives.
#include "session/replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A room with a committed solution: room `room` of the built-in rooms, or
// of the set `set` in assets/rooms with its solutions in a folder of that name.
struct SolvedRoom {
    const char* set;
    int room;
};

std::vector<SolvedRoom> solvedRooms() {
    std::vector<SolvedRoom> rooms;
    for (const char* set : {"", "training", "easy", "medium", "hard"})
        for (int room = 1; room <= RoomsPerSet; ++room) rooms.push_back({set, room});
    return rooms;
}

class Solutions : public testing::TestWithParam<SolvedRoom> {};

TEST_P(Solutions, ClearTheirRoomWithNoLifeLost) {
    const auto [set, room] = GetParam();
    char name[64];
    std::snprintf(name, sizeof name, "%s%s/room%02d.txt", *set ? "/" : "", set, room);
    const std::string text = readText(std::string(ZOMMEL_SOURCE_DIR) + "/assets/solutions" + name);
    ASSERT_FALSE(text.empty()) << name;
    ReplayOptions options;
    options.room = room;
    std::string args = "--room " + std::to_string(room);
    if (*set) {
        const std::string file = std::string("assets/rooms/") + set + ".zom";
        args = "--rooms " + file + " " + args;
        options.roomsFile = std::string(ZOMMEL_SOURCE_DIR) + "/" + file;
    }
    EXPECT_EQ(text.rfind("# args: " + args + "\n", 0), 0u) << name;

    Script script;
    ScriptError error;
    ASSERT_TRUE(parseScript(text, script, error))
        << name << ":" << error.line << ": " << error.message;
    // The second line gives the time, as the par of the room.
    const std::string said = "\n# zommel-solve: room " + std::to_string(room) + " cleared in " +
                             std::to_string(script.ticks) + " ticks with no life lost";
    EXPECT_EQ(text.find(said), text.find('\n')) << name;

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

INSTANTIATE_TEST_SUITE_P(CommittedSolutions, Solutions, testing::ValuesIn(solvedRooms()),
                         [](const testing::TestParamInfo<SolvedRoom>& info) {
                             const std::string set = info.param.set;
                             return (set.empty() ? std::string("BuiltIn") : set) + "Room" +
                                    std::to_string(info.param.room);
                         });

} // namespace
