// The committed solutions of the built-in rooms and of the sets in
// assets/rooms, each replayed from its room's start as SHOW SOLUTION and
// zommel-solve start it: every one clears its room with no life lost, in the
// time its second line gives. And no two of those rooms are near-copies of
// each other.
#include "session/replay.h"
#include "session/room_set_file.h"
#include "session/room_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The sets beside the built-in rooms, by their file names in assets/rooms.
const char* const SetFiles[] = {"training", "easy", "medium", "hard"};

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
    for (int room = 1; room <= RoomsPerSet; ++room) rooms.push_back({"", room});
    for (const char* set : SetFiles)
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

// ---- near-copies ----

// Two rooms are near-copies when fewer than this many of their 192 cells
// differ, compared as they are and with one of them mirrored left to right.
constexpr int NearCopyCells = 32;

int cellsDiffering(const std::uint8_t* a, const std::uint8_t* b, bool mirrored) {
    int differing = 0;
    for (int row = 0; row < RoomRows; ++row)
        for (int column = 0; column < RoomColumns; ++column) {
            const int other = mirrored ? RoomColumns - 1 - column : column;
            differing += a[row * RoomColumns + column] != b[row * RoomColumns + other];
        }
    return differing;
}

TEST(Rooms, NoTwoRoomsThatComeWithTheGameAreNearCopies) {
    struct Named {
        std::string name;
        const std::uint8_t* cells;
    };
    std::vector<RoomSet> sets(1, BuiltInRoomSet);
    std::vector<std::string> setNames(1, "built-in");
    for (const char* set : SetFiles) {
        sets.emplace_back();
        std::string error;
        ASSERT_TRUE(readRoomSet(std::string(ZOMMEL_SOURCE_DIR) + "/assets/rooms/" + set + ".zom",
                                sets.back(), error))
            << error;
        setNames.push_back(set);
    }
    std::vector<Named> rooms;
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (int room = 0; room < RoomsPerSet; ++room)
            rooms.push_back({setNames[s] + " room " + std::to_string(room + 1),
                             sets[s].data() + room * RoomBytes});
    ASSERT_EQ(rooms.size(), 50u);

    for (std::size_t i = 0; i < rooms.size(); ++i)
        for (std::size_t j = i + 1; j < rooms.size(); ++j) {
            const int differing = std::min(cellsDiffering(rooms[i].cells, rooms[j].cells, false),
                                           cellsDiffering(rooms[i].cells, rooms[j].cells, true));
            EXPECT_GE(differing, NearCopyCells) << rooms[i].name << " and " << rooms[j].name
                                                << " differ in only " << differing << " cells";
        }
}

// A title names one room among all the sets' rooms.
TEST(Rooms, NoTwoRoomsThatComeWithTheGameShareATitle) {
    std::map<std::string, std::string> named; // title -> where it is
    for (const ShippedSet& set : shippedSets())
        for (int room = 0; room < RoomsPerSet; ++room) {
            const std::string& title = set.titles[room];
            if (title.empty()) continue; // the built-in rooms have none
            const std::string where = set.name + " room " + std::to_string(room + 1);
            const auto [first, added] = named.emplace(title, where);
            EXPECT_TRUE(added) << where << " has the title of " << first->second << ": " << title;
        }
}

// The check itself: a room differs from its mirror image only where it is
// not symmetric, and a few changed cells make a near-copy.
TEST(Rooms, NearCopiesAreFoundAsTheyAreAndMirrored) {
    Room room{};
    makeEmptyRoom(room.data());
    Room mirrored = room;
    for (int column = 1; column < 9; ++column) {
        room[5 * RoomColumns + column] = CodeBrick;
        mirrored[5 * RoomColumns + RoomColumns - 1 - column] = CodeBrick;
    }
    EXPECT_EQ(cellsDiffering(room.data(), mirrored.data(), false), 12);
    EXPECT_EQ(cellsDiffering(room.data(), mirrored.data(), true), 0);
}

} // namespace
