// Room checks report what certainly makes a room impossible, and nothing else.
#include "solver/room_checks.h"
#include "tests/game/tiny_room.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CheckCase {
    const char* name;
    std::vector<std::string> rows;     // tiny_room notation: hex codes, '.' empty
    std::vector<std::string> problems; // the texts expected, in order
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> textsOf(const Room& room) {
    std::vector<std::string> texts;
    for (const RoomProblem& p : checkRoom(room.data())) texts.push_back(p.text);
    return texts;
}

class RoomChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(RoomChecks, ReportOnlyWhatIsCertain) {
    EXPECT_EQ(textsOf(roomFrom(GetParam().rows)), GetParam().problems);
}

const char* const NoWayOut = "no ladder she can reach leads out through the top row";

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomChecks,
    testing::Values(
        CheckCase{"Fine", {"42.............4", "4.7.6..........4"}, {}},
        CheckCase{"HiddenLadderOut", {"45.............4", "4.7.6..........4"}, {}},
        CheckCase{"NoStart", {"42.............4", "4...6..........4"}, {"no heroine start"}},
        CheckCase{"NoApple", {"42.............4", "4.7............4"}, {"no apple to collect"}},
        CheckCase{"NothingAtAll", {}, {"no heroine start", "no apple to collect"}},
        CheckCase{"NoLadderInTheTopRow", {"4..............4", "4.7.6..........4"}, {NoWayOut}},
        CheckCase{"TheLadderIsWalledOff", {"4244444444444444", "4447.6.........4"}, {NoWayOut}},
        // Walled in by stone on every side: nothing gets in or out.
        CheckCase{"AppleInAStoneBox",
                  {"42.............4", "4.7........444.4", "4..........464.4", "4..........444.4"},
                  {"the apple at row 3, column 13 can never be reached"}},
        // A loose apple falls through a brick that a fragment can break...
        CheckCase{"AppleOverABreakableBrick",
                  {"42.............4", "4.7........444.4", "4..........464.4", "4..........434.4",
                   "4..........4.4.4"},
                  {}},
        // ...but not through one no fragment can reach.
        CheckCase{"AppleOverASealedBrick",
                  {"42.............4", "4.7........444.4", "4..........464.4", "4..........434.4",
                   "4..........444.4"},
                  {"the apple at row 3, column 13 can never be reached"}},
        CheckCase{"AppleInABrickOverAnOpening",
                  {"42.............4", "4.7........444.4", "4..........494.4", "4..........4.4.4"},
                  {}},
        // A fragment slips in between two corners; the brick grows back around
        // the apple and pushes it up through the stone to where she can go.
        CheckCase{"AppleInABrickPushedUpThroughStone",
                  {"42.............4", "4.7........444.4", "4..........494.4", "4..........44..4"},
                  {}},
        CheckCase{"AppleInASealedBrick",
                  {"42.............4", "4.7........444.4", "4..........494.4", "4..........444.4"},
                  {"the apple in the brick at row 3, column 13 can never be reached"}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(RoomChecks, TheBuiltInRoomsPass) {
    for (int n = 0; n < RoomsPerSet; ++n)
        EXPECT_EQ(textsOf(*reinterpret_cast<const Room*>(BuiltInRoomSet.data() + n * RoomBytes)),
                  std::vector<std::string>{})
            << "room " << n + 1;
}

TEST(RoomChecks, ProblemsNameTheirCell) {
    const auto problems = checkRoom(
        roomFrom({"42.............4", "4.7........444.4", "4..........464.4", "4..........444.4"})
            .data());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, RoomProblemKind::UnreachableApple);
    EXPECT_EQ(problems[0].row, 2);
    EXPECT_EQ(problems[0].column, 12);
}

} // namespace
