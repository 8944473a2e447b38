// Room checks report what certainly makes a room impossible, and nothing else.
#include "solver/room_checks.h"
#include "tests/support/rooms.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct CheckCase {
    const char* name;
    std::vector<std::string> rows;     // room text, the rest an empty room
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
        CheckCase{"Fine", {"@H.............@", "@.P.a..........@"}, {}},
        CheckCase{"HiddenLadderOut", {"@h.............@", "@.P.a..........@"}, {}},
        CheckCase{"NoStart", {"@H.............@", "@...a..........@"}, {"no heroine start"}},
        CheckCase{"NoApple", {"@H.............@", "@.P............@"}, {"no apple to collect"}},
        CheckCase{"NothingAtAll", {}, {"no heroine start", "no apple to collect"}},
        CheckCase{"NoLadderInTheTopRow", {"@..............@", "@.P.a..........@"}, {NoWayOut}},
        CheckCase{"TheLadderIsWalledOff", {"@H@@@@@@@@@@@@@@", "@@@P.a.........@"}, {NoWayOut}},
        // Walled in by stone on every side: nothing gets in or out.
        CheckCase{"AppleInAStoneBox",
                  {"@H.............@", "@.P........@@@.@", "@..........@a@.@", "@..........@@@.@"},
                  {"the apple at row 3, column 13 can never be reached"}},
        // A loose apple falls through a brick that a fragment can break...
        CheckCase{"AppleOverABreakableBrick",
                  {"@H.............@", "@.P........@@@.@", "@..........@a@.@", "@..........@#@.@",
                   "@..........@.@.@"},
                  {}},
        // ...but not through one no fragment can reach.
        CheckCase{"AppleOverASealedBrick",
                  {"@H.............@", "@.P........@@@.@", "@..........@a@.@", "@..........@#@.@",
                   "@..........@@@.@"},
                  {"the apple at row 3, column 13 can never be reached"}},
        CheckCase{"AppleInABrickOverAnOpening",
                  {"@H.............@", "@.P........@@@.@", "@..........@A@.@", "@..........@.@.@"},
                  {}},
        // A fragment slips in between two corners; the brick grows back around
        // the apple and pushes it up through the stone to where she can go.
        CheckCase{"AppleInABrickPushedUpThroughStone",
                  {"@H.............@", "@.P........@@@.@", "@..........@A@.@", "@..........@@..@"},
                  {}},
        CheckCase{"AppleInASealedBrick",
                  {"@H.............@", "@.P........@@@.@", "@..........@A@.@", "@..........@@@.@"},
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
        roomFrom({"@H.............@", "@.P........@@@.@", "@..........@a@.@", "@..........@@@.@"})
            .data());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, RoomProblemKind::UnreachableApple);
    EXPECT_EQ(problems[0].row, 2);
    EXPECT_EQ(problems[0].column, 12);
}

} // namespace
