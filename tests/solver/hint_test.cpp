// HINT: a way on from positions along every built-in room's solution, the
// ghost of its first stretch, and plain answers where there is none.
#include "session/play.h"
#include "session/replay.h"
#include "solver/hint.h"
#include "solver/solutions.h"
#include "tests/support/rooms.h"

#include <gtest/gtest.h>

namespace {

// Room `room` (from 1) of the built-in set after `ticks` ticks of its solution.
Replay afterSolution(int room, std::int64_t& ticks) {
    Script script;
    EXPECT_TRUE(builtInSolution(room - 1, script));
    Replay replay(Drawing::Off);
    ReplayOptions options;
    std::string error;
    EXPECT_TRUE(parseReplayArguments({"--room", std::to_string(room)}, options, error));
    EXPECT_TRUE(replay.start(options, error)) << error;
    ticks = std::min(ticks, script.ticks - 1);
    for (std::int64_t t = 1; t <= ticks; ++t) replay.tick(script, t);
    return replay;
}

// Plays the hint's keys from the position: whether they clear the room with
// no life lost, and where she stands after each tick.
bool clearsFrom(const EngineState& position, std::uint8_t held, const Hint& hint,
                std::vector<GhostStep>& steps) {
    Game game(nullptr, Drawing::Off);
    game.state() = position;
    for (const ScriptTick& tick : hint.ticks) {
        sendKeys(game, keyEventsBetween({held, 0}, tick));
        held = tick.held;
        game.tick();
        steps.push_back({static_cast<std::int16_t>(game.Player.x),
                         static_cast<std::int16_t>(game.Player.y),
                         static_cast<std::uint8_t>(game.Player.frame), false});
        if (game.DyingCounter != 0 || game.Lives != position.Lives) return false;
    }
    return game.GameState == StateClearPause;
}

TEST(Hint, FindsAWayOnFromPositionsAlongEverySolution) {
    HintSettings settings;
    settings.followShippedSolution = false; // the search itself, from every position
    // A limit against a search gone astray, far above what the benchmark
    // measures: a busy machine may run the test many times slower.
    settings.seconds = 120;
    for (int room = 1; room <= RoomsPerSet; ++room) {
        Script script;
        ASSERT_TRUE(builtInSolution(room - 1, script));
        for (int quarter = 1; quarter <= 3; ++quarter) {
            std::int64_t ticks = script.ticks * quarter / 4;
            Replay replay = afterSolution(room, ticks);
            const Hint hint = findHint(replay.game().state(), replay.held(), settings);
            ASSERT_EQ(hint.outcome, HintOutcome::Found)
                << "room " << room << " after " << ticks << " ticks: " << hint.reason;
            std::vector<GhostStep> steps;
            ASSERT_TRUE(clearsFrom(replay.game().state(), replay.held(), hint, steps))
                << "room " << room << " after " << ticks << " ticks";
            // The ghost walks the first three seconds of it.
            ASSERT_EQ(hint.ghost.size(), std::min<std::size_t>(60, steps.size()));
            for (std::size_t i = 0; i < hint.ghost.size(); ++i) {
                EXPECT_EQ(hint.ghost[i].x, steps[i].x);
                EXPECT_EQ(hint.ghost[i].y, steps[i].y);
                EXPECT_EQ(hint.ghost[i].frame, steps[i].frame);
            }
        }
    }
}

// On the way of the room's own solution, HINT answers with the rest of it;
// off its way, it searches.
TEST(Hint, GoesOnWithTheRoomsOwnSolutionWhereItPassesThrough) {
    Script script;
    ASSERT_TRUE(builtInSolution(4, script));
    HintSettings settings;
    settings.seconds = 0; // no time to search: only the solution's way can answer
    for (std::int64_t ticks : {std::int64_t{0}, script.ticks / 3, script.ticks * 2 / 3}) {
        Replay replay = afterSolution(5, ticks);
        const Hint hint = findHint(replay.game().state(), replay.held(), settings);
        ASSERT_EQ(hint.outcome, HintOutcome::Found) << "after " << ticks << " ticks";
        ASSERT_EQ(static_cast<std::int64_t>(hint.ticks.size()), script.ticks - ticks);
        for (std::size_t i = 0; i < hint.ticks.size(); ++i)
            ASSERT_EQ(hint.ticks[i].held, script.at(ticks + 1 + static_cast<std::int64_t>(i)).held);
    }
    // A room of the player's own has no solution to go on with.
    Room open = roomFrom({"@H.............@", "@HP.a..........@", "@@@@@@@@@@@@@@@@"});
    Game game(nullptr, Drawing::Off);
    game.start(Surface(0, 0));
    game.startTestPlay(open.data(), 0);
    EXPECT_EQ(findHint(game.state(), 0, settings).outcome, HintOutcome::NotFound);
}

TEST(Hint, TheSameSearchGivesTheSameWay) {
    std::int64_t ticks = 100;
    Replay replay = afterSolution(3, ticks);
    HintSettings settings;
    settings.seconds = 20;
    settings.followShippedSolution = false;
    const Hint first = findHint(replay.game().state(), replay.held(), settings);
    const Hint second = findHint(replay.game().state(), replay.held(), settings);
    ASSERT_EQ(first.outcome, HintOutcome::Found);
    EXPECT_EQ(first.ticks, second.ticks);
    // Two searches side by side find a way too.
    settings.searches = 2;
    EXPECT_EQ(findHint(replay.game().state(), replay.held(), settings).outcome, HintOutcome::Found);
}

TEST(Hint, SaysWhyWhenThereIsNoWayOn) {
    // Out of reach for good: the apple is shut in stone.
    Room box =
        roomFrom({"@H.............@", "@HP........@@@.@", "@@@@@@@@@@@@a@@@", "@@@@@@@@@@@@@@@@"});
    Game game(nullptr, Drawing::Off);
    game.start(Surface(0, 0));
    EXPECT_EQ(findHint(game.state(), 0, {}).outcome, HintOutcome::NotInPlay); // the title
    game.startTestPlay(box.data(), 0);
    Hint hint = findHint(game.state(), 0, {});
    EXPECT_EQ(hint.outcome, HintOutcome::Lost);
    EXPECT_EQ(hint.reason, "the apple at row 3, column 13 can no longer be reached");
    EXPECT_TRUE(hint.ticks.empty());

    // She is dying: a bomb at her feet.
    Room open = roomFrom({"@H.............@", "@HP.a..........@", "@@@@@@@@@@@@@@@@"});
    game.startTestPlay(open.data(), 0);
    game.keyDown(VkShift);
    while (game.DyingCounter == 0) game.tick();
    hint = findHint(game.state(), 0, {});
    EXPECT_EQ(hint.outcome, HintOutcome::NotInPlay);
    EXPECT_EQ(hint.reason, "she is losing a life");

    // She can never climb to the apple's ledge, nor to the top: no ladder leads up.
    Room ledge =
        roomFrom({"@.............H@", "@..............@", "@..............@", "@..............@",
                  "@..............@", "@......a.......@", "@......@.......@", "@..............@",
                  "@..............@", "@..............@", "@.P............@"});
    game.startTestPlay(ledge.data(), 0);
    hint = findHint(game.state(), 0, {});
    EXPECT_EQ(hint.outcome, HintOutcome::Lost);
    EXPECT_EQ(hint.reason, "the way out at the top can no longer be reached");

    // Nothing found in the time given, the room's own solution left aside.
    std::int64_t none = 0;
    Replay start = afterSolution(2, none);
    HintSettings quick;
    quick.seconds = 0.001;
    quick.followShippedSolution = false;
    hint = findHint(start.game().state(), 0, quick);
    EXPECT_EQ(hint.outcome, HintOutcome::NotFound);
    EXPECT_EQ(hint.reason, "no way on found in 0.001 s");
    EXPECT_NE(hintJson(hint, 0).find("\"outcome\":\"notfound\""), std::string::npos);
}

TEST(Hint, APositionTravelsAsBytes) {
    Room room = roomFrom({"@H.............@", "@HP.a..........@", "@@@@@@@@@@@@@@@@"});
    Game game(nullptr, Drawing::Off);
    game.start(Surface(0, 0));
    game.startTestPlay(room.data(), 4);
    game.keyDown(VkRight);
    game.tick();
    const std::vector<std::uint8_t> bytes = positionBytes(game.state(), KeyRight);
    EngineState position;
    Room testRoom{};
    std::uint8_t held = 0;
    ASSERT_TRUE(readPosition(bytes.data(), bytes.size(), position, testRoom, held));
    EXPECT_EQ(held, KeyRight);
    EXPECT_EQ(testRoom, room);
    EXPECT_EQ(position.TestRoom, testRoom.data());
    EXPECT_EQ(position.Player.x, game.Player.x);
    EXPECT_EQ(position.RoomIndex, 4);
    // Bytes of another size or kind are refused.
    EXPECT_FALSE(readPosition(bytes.data(), bytes.size() - 1, position, testRoom, held));
    std::vector<std::uint8_t> other = bytes;
    other[0] = 'X';
    EXPECT_FALSE(readPosition(other.data(), other.size(), position, testRoom, held));

    // The answer for the page: the ghost and the keys as script lines.
    HintSettings settings;
    settings.seconds = 20;
    const Hint hint = findHint(position, held, settings);
    ASSERT_EQ(hint.outcome, HintOutcome::Found);
    const std::string json = hintJson(hint, held);
    EXPECT_EQ(json.rfind("{\"outcome\":\"found\",", 0), 0u) << json;
    EXPECT_NE(json.find("\"ghost\":[[" + std::to_string(hint.ghost[0].x) + ","), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"script\":\""), std::string::npos);
}

} // namespace
