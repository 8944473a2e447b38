// The stars of the shipped rooms: the stored table follows the formula from
// figures measured again here (the committed solutions and the rooms), the
// programs show what it stores, and the sets keep their order.
#include "session/replay.h"
#include "session/room_sets.h"
#include "solver/room_difficulty.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Reads the whole file as raw bytes. A path that cannot be opened gives an empty string, so the
// table test then finds no rows and fails its final row count.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RoomStars, FollowTheFormula) {
    struct Case {
        RoomFigures figures;
        int stars;
    };
    // Each case lists the six figures in RoomFigures' member order with the stars expected for
    // them. The trailing comments add up the points, so for example 8.5 points must give 3 stars
    // and 16.6 points 5 stars.
    const Case cases[] = {
        {{100, 2, 1000, 3, 0, 0}, 1},        // a short walk, found at once
        {{200, 10, 16384, 10, 0, 0}, 1},     // 1 + 0.5 + 0 + 1.5 points
        {{200, 10, 16384 * 4, 10, 0, 0}, 2}, // two more for a search four times as long
        {{400, 20, 16384, 10, 2, 2}, 3},     // 2 + 1 + 1.5 + 1 + 3 = 8.5
        {{600, 40, 16384 * 8, 14, 4, 3}, 5}, // 3 + 2 + 3 + 2.1 + 2 + 4.5 = 16.6
    };
    for (const Case& c : cases) EXPECT_EQ(difficultyStars(c.figures), c.stars);
    // Checks the point sum itself, not only the stars rounded from it, so a change of weights that
    // happens to keep every star count still fails here.
    EXPECT_DOUBLE_EQ(difficultyPoints({400, 20, 16384, 10, 2, 2}), 8.5);
}

TEST(RoomStars, CountWhatARoomHolds) {
    Room room{};
    makeEmptyRoom(room.data());
    const std::uint8_t cells[] = {CodeHeroine, CodeApple,   CodeAppleInBrick, CodeAppleInBrick,
                                  CodeEnemy,   CodeHeroine, CodeBagInBrick};
    // Writes the cells along row 1 from column 1. The bag in a brick adds nothing, so apples is 3
    // (one loose, two in bricks), and the second heroine start counts as an enemy.
    for (std::size_t i = 0; i < sizeof cells; ++i) room[RoomColumns + 1 + i] = cells[i];
    RoomFigures figures;
    countRoomContents(room.data(), figures);
    EXPECT_EQ(figures.apples, 3);
    EXPECT_EQ(figures.applesInBricks, 2);
    EXPECT_EQ(figures.enemies, 2); // an enemy, and a second start
}

TEST(RoomStars, StoredStarsFollowTheFormulaFromTheCommittedFigures) {
    const std::string table = readText(std::string(ZOMMEL_SOURCE_DIR) + "/assets/rooms/stars.tsv");
    std::istringstream lines(table);
    std::string line;
    int rows = 0;
    // Blank lines and lines starting with '#' are skipped; every other line must parse, name a
    // shipped set and give a room from 1 to RoomsPerSet.
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::string id;
        int room = 0, stars = 0;
        RoomFigures stored;
        ASSERT_TRUE(readStarsTableLine(line, id, room, stars, stored)) << line;
        ++rows;
        const ShippedSet* set = findShippedSet(id);
        ASSERT_NE(set, nullptr) << line;
        ASSERT_TRUE(room >= 1 && room <= RoomsPerSet) << line;
        SCOPED_TRACE(id + " room " + std::to_string(room));

        // Starts as a copy of the stored row, so any field the two measuring calls leave alone
        // carries its stored value into difficultyStars below.
        RoomFigures measured = stored;
        // Rooms are numbered from 1 in the table, so room 3 starts at byte 2 * RoomBytes of the
        // set.
        countRoomContents(set->rooms.data() + (room - 1) * RoomBytes, measured);
        ReplayOptions start;
        start.room = room;
        // The original set is replayed with no rooms file. Every other set loads
        // assets/rooms/<id>.zom, the file its solutions were made against.
        if (id != OriginalSetId)
            start.roomsFile = std::string(ZOMMEL_SOURCE_DIR) + "/assets/rooms/" + id + ".zom";
        char file[32];
        // Room 3 gives room03.txt, which is read from the solutions folder itself for the original
        // set and from a subfolder named after the id for the others.
        std::snprintf(file, sizeof file, "room%02d.txt", room);
        const std::string solution =
            readText(std::string(ZOMMEL_SOURCE_DIR) + "/assets/solutions/" +
                     (id == OriginalSetId ? "" : id + "/") + file);
        Script script;
        ScriptError bad;
        ASSERT_TRUE(parseScript(solution, script, bad));
        std::string why;
        ASSERT_TRUE(measureSolution(start, script, measured, why)) << why;

        // Stale figures mean the table was not written again after a change:
        // cmake --build build --target regenerate-stars
        EXPECT_EQ(measured.solutionTicks, stored.solutionTicks);
        EXPECT_EQ(measured.bombs, stored.bombs);
        EXPECT_EQ(measured.apples, stored.apples);
        EXPECT_EQ(measured.applesInBricks, stored.applesInBricks);
        EXPECT_EQ(measured.enemies, stored.enemies);
        // The stars are recomputed from the measured figures, not the stored ones, so a stale
        // table shows here even when its figures and stars agree with each other.
        EXPECT_EQ(stars, difficultyStars(measured));
        EXPECT_EQ(set->stars[room - 1], stars) << "the programs show other stars";
    }
    // One row is needed for every room of every shipped set, so a room with no row shows here.
    EXPECT_EQ(rows, int(shippedSets().size()) * RoomsPerSet);
}

TEST(RoomStars, SetsKeepTheirOrder) {
    const std::vector<ShippedSet>& sets = shippedSets();
    // The original set is never checked for order and is never compared by median. The median
    // check starts at the third set, so the second set is not compared with the original either.
    ASSERT_EQ(sets.front().id, OriginalSetId);
    for (std::size_t i = 1; i < sets.size(); ++i) {
        for (const std::string& problem : starOrderProblems(sets[i])) ADD_FAILURE() << problem;
        if (i > 1) {
            EXPECT_GT(starMedian(sets[i]), starMedian(sets[i - 1]))
                << sets[i].name << " after " << sets[i - 1].name;
        }
    }
}

TEST(RoomStars, AFallOfMoreThanOneStarBreaksTheOrder) {
    ShippedSet set;
    set.name = "TEST";
    // The only fall, from 3 to 2 at room 4, is a single star and passes. The ten sorted values
    // have 3 and 4 in the middle, so the median is 3.5.
    set.stars = {1, 2, 3, 2, 3, 4, 4, 5, 5, 5};
    EXPECT_TRUE(starOrderProblems(set).empty());
    EXPECT_DOUBLE_EQ(starMedian(set), 3.5);
    // Now room 4 falls from 3 to 1. That is two stars, and the one problem names the rooms
    // numbered from 1. The climb back to 3 at room 5 adds no problem.
    set.stars[3] = 1;
    const std::vector<std::string> problems = starOrderProblems(set);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "TEST: room 4 has 1 stars after room 3's 3");
}

} // namespace
