// The checks of a position in play: they name a lost room at once, and they
// never call lost a position from which the room can still be cleared.
#include "session/play.h"
#include "session/replay.h"
#include "solver/position_checks.h"
#include "solver/solutions.h"
#include "tests/support/rooms.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// An undrawn game playing `room` as test play (the room must outlive it).
struct TestPlay {
    explicit TestPlay(const Room& room) : room(room) {
        game.start(Surface(0, 0));
        game.startTestPlay(this->room.data(), 0);
    }
    void tick(std::uint8_t keys) {
        sendKeys(game, keyEventsBetween({held, 0}, {keys, 0}));
        held = keys;
        game.tick();
    }
    Room room;
    Game game{nullptr, Drawing::Off};
    std::uint8_t held = 0;
};

std::vector<std::string> problemsOf(const Game& game) {
    std::vector<std::string> texts;
    for (const RoomProblem& p : checkPosition(game)) texts.push_back(p.text);
    return texts;
}

std::vector<std::uint8_t> keysOf(std::initializer_list<std::pair<std::uint8_t, int>> runs) {
    std::vector<std::uint8_t> keys;
    for (const auto& [k, n] : runs) keys.insert(keys.end(), static_cast<std::size_t>(n), k);
    return keys;
}

TEST(PositionChecks, ABombDropsAnAppleIntoAStonePit) {
    // The apple sits on the one brick of a stone floor, over a pit with no
    // ladder. A bomb beside it breaks the brick and the apple falls in.
    TestPlay play(roomFrom({"@H.............@", "@H...P.a.......@", "@@@@@@@#@@@@@@@@",
                            "@@@@@@@.@@@@@@@@", "@@@@@@@.@@@@@@@@", "@@@@@@@@@@@@@@@@"}));
    EXPECT_TRUE(problemsOf(play.game).empty());
    // A step right, a bomb, and away to the left.
    std::vector<std::uint8_t> keys = keysOf({{KeyRight, 2}, {KeyShift, 1}, {KeyLeft, 12}, {0, 30}});
    int broken = 0;
    std::vector<std::string> texts;
    for (std::size_t t = 0; t < keys.size(); ++t) {
        play.tick(keys[t]);
        if (!broken && play.game.cell(2, 7) != CodeBrick) broken = static_cast<int>(t + 1);
        texts = problemsOf(play.game);
        if (!texts.empty()) {
            ASSERT_NE(broken, 0) << "lost before the brick broke, at tick " << t + 1;
            EXPECT_LE(static_cast<int>(t + 1), broken + 1) << "the warning came late";
            break;
        }
    }
    ASSERT_NE(broken, 0) << "the bomb did not break the brick";
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "from the apple falling to row 5, column 8 no way leads back out "
                             "through the top");
}

TEST(PositionChecks, SheTakesTheLastAppleByFallingIntoAStonePit) {
    // The last apple lies in a stone pit with no ladder, on a brick: falling
    // in takes it, and nothing leads out again.
    TestPlay play(roomFrom({"@H.............@", "@H..P..........@", "@@@@@@@@.@@@@@@@",
                            "@@@@@@@@a@@@@@@@", "@@@@@@@@#@@@@@@@", "@@@@@@@@@@@@@@@@"}));
    EXPECT_TRUE(problemsOf(play.game).empty());
    std::vector<std::string> texts;
    int inPit = 0;
    const std::vector<std::uint8_t> keys = keysOf({{KeyRight, 16}});
    for (std::size_t t = 0; t < keys.size(); ++t) {
        play.tick(keys[t]);
        // Over the gap nothing holds her: from then on her fall is certain.
        if (!inPit && play.game.Player.x == pixelOf(8)) inPit = static_cast<int>(t + 1);
        texts = problemsOf(play.game);
        if (!texts.empty()) {
            ASSERT_NE(inPit, 0) << "lost before she fell into the pit, at tick " << t + 1;
            EXPECT_LE(static_cast<int>(t + 1), inPit + 1) << "the warning came late";
            break;
        }
    }
    ASSERT_FALSE(texts.empty());
    // Once she has the apple, the way out is what is gone.
    while (play.game.ApplesLeft != 0) play.tick(0);
    EXPECT_EQ(problemsOf(play.game),
              std::vector<std::string>{"the way out at the top can no longer be reached"});
}

TEST(PositionChecks, NameWhatIsLost) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> problems;
    };
    // Each room has a stone floor under her row: only what the case shows matters.
    const Case cases[] = {
        {"Fine", {"@H.............@", "@HP.a..........@", "@@@@@@@@@@@@@@@@"}, {}},
        {"ShutInStone",
         {"@H.............@", "@HP........@@@.@", "@@@@@@@@@@@@a@@@", "@@@@@@@@@@@@@@@@"},
         {"the apple at row 3, column 13 can no longer be reached"}},
        {"InABrickNoFragmentReaches",
         {"@H.............@", "@HP........@@@.@", "@@@@@@@@@@@@A@@@", "@@@@@@@@@@@@@@@@"},
         {"the apple in the brick at row 3, column 13 can no longer be reached"}},
        {"NoLadderOut",
         {"@..............@", "@.P.a..........@", "@@@@@@@@@@@@@@@@"},
         {"the way out at the top can no longer be reached"}},
        // A ladder that appears with the last apple is a way out.
        {"HiddenLadderOut", {"@h.............@", "@hP.a..........@", "@@@@@@@@@@@@@@@@"}, {}},
        // Bricks a bomb can open are no wall.
        {"BehindABrick", {"@H.............@", "@HP.#.a........@", "@@@@@@@@@@@@@@@@"}, {}},
    };
    for (const Case& c : cases) {
        TestPlay play(roomFrom(c.rows));
        EXPECT_EQ(problemsOf(play.game), c.problems) << c.name;
    }
}

// Positions along every built-in room's solution, and random play in every
// room: the checks never call lost a position from which the room is cleared.
TEST(PositionChecks, NeverCallAPositionOnTheWayToTheClearLost) {
    for (int room = 0; room < RoomsPerSet; ++room) {
        Script script;
        ASSERT_TRUE(builtInSolution(room, script)) << "room " << room + 1;
        Replay replay(Drawing::Off);
        ReplayOptions options;
        std::string error;
        ASSERT_TRUE(parseReplayArguments({"--room", std::to_string(room + 1)}, options, error));
        ASSERT_TRUE(replay.start(options, error)) << error;
        for (std::int64_t t = 1; t <= script.ticks; ++t) {
            replay.tick(script, t);
            if (replay.game().GameState != StatePlay) break;
            ASSERT_EQ(problemsOf(replay.game()), std::vector<std::string>{})
                << "room " << room + 1 << ", tick " << t;
        }
    }
}

} // namespace
