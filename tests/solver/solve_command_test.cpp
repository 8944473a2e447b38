// zommel-solve as a user runs it: its exit statuses, its messages, and a
// script that replays to the clear it promises.
#include "session/replay_command.h"
#include "solver/solutions.h"
#include "solver/solve_command.h"
#include "tests/support/rooms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
};

Outcome solve(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // Runs the command in the test process with string streams in place of standard output and
    // error.
    const int status = runSolve(args, out, err);
    return {status, out.str(), err.str()};
}

class SolveCommand : public testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the run's random seed and the test's name, so each test of a run
        // writes into a folder of its own.
        dir_ = fs::temp_directory_path() /
               ("zommel-solve-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // Removes the folder with every file a test wrote into it.
    void TearDown() override { fs::remove_all(dir_); }

    // A set whose room 1 is `rows`, the others empty; returns its path.
    std::string setWith(std::initializer_list<const char*> rows) {
        // Every call writes to the same rooms.zom, so a test that calls it again overwrites the
        // set written before.
        const RoomSet set = roomSetWith({roomFrom(rows)});
        const std::string path = (dir_ / "rooms.zom").string();
        // Writes the full RoomSetBytes of the set as raw bytes, in the layout readRoomSet and
        // --rooms read.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(set.data()), RoomSetBytes);
        return path;
    }

    fs::path dir_;
};

// A short room: the apple is two steps to her right, the way out a ladder
// at the far left.
const std::initializer_list<const char*> Small = {"@H.............@", "@H.............@",
                                                  "@H.............@", "@HP.a..........@",
                                                  "@@@@@@@@@@@@@@@@"};

// Replays `script` with zommel-replay: it must end in the room's clear with no life lost.
void expectReplayToTheClear(const std::vector<std::string>& roomArgs, const std::string& script) {
    std::vector<std::string> args = roomArgs;
    // "--script -" makes zommel-replay read the script from the stream passed in, and --trace
    // writes one record per tick.
    args.insert(args.end(), {"--script", "-", "--trace"});
    std::istringstream in(script);
    std::ostringstream trace, err;
    ASSERT_EQ(runReplay(args, in, trace, err), 0) << err.str();
    // The last record starts at the last {"tick" in the trace. A trace with no record makes substr
    // throw std::out_of_range, which ends the test.
    const std::string last = trace.str().substr(trace.str().rfind("{\"tick\""));
    EXPECT_NE(last.find("\"GameState\":1,"), std::string::npos) << last;
    EXPECT_NE(last.find("\"Lives\":5,"), std::string::npos) << last;
    // This searches every record, not only the last, so a life lost on the way fails even if the
    // run ends as required.
    EXPECT_EQ(trace.str().find("\"DyingCounter\":1,"), std::string::npos);
}

// The ticks the second line of a script says it takes.
int ticksSaid(const std::string& script) {
    const std::string words = " cleared in ";
    const std::size_t at = script.find(words);
    // std::stoi reads the leading digits after the phrase, so "cleared in 57 ticks" gives 57. A
    // script without the phrase gives -1.
    return at == std::string::npos ? -1 : std::stoi(script.substr(at + words.size()));
}

TEST_F(SolveCommand, FindsAWayAndItReplaysToTheClear) {
    const std::string set = setWith(Small);
    // Both modes solve the same room 1 of the written set. The echoed args line leaves out
    // --seconds, so replaying with the echoed arguments reproduces the run.
    for (const char* mode : {"--test", "--room"}) {
        SCOPED_TRACE(mode);
        const Outcome run = solve({"--rooms", set, mode, "1", "--seconds", "30"});
        ASSERT_EQ(run.status, SolveFound) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind(std::string("# args: --rooms ") + set + " " + mode + " 1\n", 0),
                  0u);
        expectReplayToTheClear({"--rooms", set, mode, "1"}, run.out);
    }
}

TEST_F(SolveCommand, ShortestPrintsAQuickerWayTheSameEveryTime) {
    // Apples at both sides and one in a brick: the first way found wanders.
    const std::string set = setWith({"@H.............@", "@H.........a...@", "@H....######...@",
                                     "@H.a..P...A....@", "@@@@@@@@@@@@@@@@"});
    const std::vector<std::string> room = {"--rooms", set, "--test", "1"};
    const Outcome first = solve(room);
    ASSERT_EQ(first.status, SolveFound) << first.err;

    // The first run uses the defaults. The second searches on with a budget of 0.2 million ticks
    // and enough seconds that the budget, not the clock, ends the search.
    std::vector<std::string> args = room;
    args.insert(args.end(), {"--shortest", "--budget", "0.2", "--seconds", "600"});
    const Outcome shortest = solve(args);
    ASSERT_EQ(shortest.status, SolveFound) << shortest.err;
    EXPECT_EQ(shortest.err, "");
    const int ticks = ticksSaid(shortest.out);
    // If either output lacks the phrase, ticksSaid gives -1 and this comparison fails.
    EXPECT_LT(ticks, ticksSaid(first.out));
    EXPECT_NE(shortest.out.find("\n# zommel-solve: room 1 cleared in " + std::to_string(ticks) +
                                " ticks with no life lost, the quickest found in 0.2 million "
                                "ticks\n"),
              std::string::npos)
        << shortest.out;
    expectReplayToTheClear(room, shortest.out);
    // A second identical run must print the same bytes, so the shortest search gives the same
    // result from run to run.
    EXPECT_EQ(solve(args).out, shortest.out);
}

TEST_F(SolveCommand, RoomsThatCannotBeClearedSayWhy) {
    struct Case {
        std::initializer_list<const char*> rows;
        const char* reason;
    };
    const Case cases[] = {
        {{"@H.............@", "@.P........@@@.@", "@..........@a@.@", "@..........@@@.@"},
         "room 1 cannot be cleared: the apple at row 3, column 13 can never be reached"},
        {{"@H.............@", "@...a..........@"}, "room 1 cannot be cleared: no heroine start"},
        {{"@H.............@", "@.P............@"}, "room 1 cannot be cleared: no apple to collect"},
    };
    for (const Case& c : cases) {
        const std::string set = setWith(c.rows);
        // Each case writes its own rooms file first, and an impossible room must print nothing on
        // standard output.
        const Outcome run = solve({"--rooms", set, "--test", "1"});
        EXPECT_EQ(run.status, SolveImpossible) << run.err;
        EXPECT_EQ(run.err, std::string("zommel-solve: ") + c.reason + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(SolveCommand, GivesUpWhenTimeRunsOut) {
    // Nothing certainly wrong, but she can never climb to the apple's ledge.
    const std::string set =
        setWith({"@.............H@", "@..............@", "@..............@", "@..............@",
                 "@..............@", "@......a.......@", "@......@.......@", "@..............@",
                 "@..............@", "@..............@", "@.P............@"});
    const Outcome run = solve({"--rooms", set, "--test", "1", "--seconds", "0.5"});
    EXPECT_EQ(run.status, SolveNotFound);
    // The limit appears in the message as it was given, and the counts show how far the best
    // attempt got.
    EXPECT_EQ(run.err, "zommel-solve: no way to clear room 1 found in 0.5 s (at most 0 of 1 "
                       "apples taken)\n");
    EXPECT_EQ(run.out, "");

    // With only --budget given, the message names both limits: 60 s, the time limit this call did
    // not set, and the budget of ticks.
    const Outcome counted = solve({"--rooms", set, "--test", "1", "--budget", "0.2"});
    EXPECT_EQ(counted.status, SolveNotFound);
    EXPECT_EQ(counted.err, "zommel-solve: no way to clear room 1 found in 60 s or 0.2 million "
                           "ticks (at most 0 of 1 apples taken)\n");
}

TEST_F(SolveCommand, BadInputIsRefusedAsZommelReplayRefusesIt) {
    const std::string missing = (dir_ / "none.zom").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{}, "give the room to solve with --room N or --test N (see --help)"},
        {{"--room", "11"}, "--room takes a room from 1 to 10, not '11' (see --help)"},
        {{"--test", "2"},
         "--test plays a room of a room-set file: give the file with --rooms "
         "(see --help)"},
        {{"--room", "1", "--seconds", "0"},
         "--seconds takes a time in seconds, more than 0 and at most 86400, not '0' (see --help)"},
        {{"--room", "1", "--seconds", "90000"},
         "--seconds takes a time in seconds, more than 0 and at most 86400, not '90000' (see "
         "--help)"},
        {{"--room", "1", "--seconds"}, "--seconds needs a value (see --help)"},
        {{"--room", "1", "--budget", "-3"},
         "--budget takes a number of million ticks, more than 0 and at most 1000000, not '-3' "
         "(see --help)"},
        {{"--room", "1", "--budget", "2e6"},
         "--budget takes a number of million ticks, more than 0 and at most 1000000, not '2e6' "
         "(see --help)"},
        {{"--room", "1", "--shortest", "--budget"}, "--budget needs a value (see --help)"},
        {{"--room", "1", "--script", "x"}, "unknown argument '--script' (see --help)"},
        {{"--rooms", missing, "--room", "1"},
         "the room set " + missing + ": No such file or directory"},
    };
    // Every refusal exits with SolveBadInput and prefixes its message with the program name, as
    // zommel-replay does.
    for (const Case& c : cases) {
        const Outcome run = solve(c.args);
        EXPECT_EQ(run.status, SolveBadInput) << run.err;
        EXPECT_EQ(run.err, "zommel-solve: " + c.message + "\n");
    }
    // --help is not a failure: it exits with the same status as a found solution and prints the
    // usage text to standard output.
    const Outcome help = solve({"--help"});
    EXPECT_EQ(help.status, SolveFound);
    EXPECT_EQ(help.out.rfind("usage: zommel-solve", 0), 0u);
}

// The first `ticks` lines' worth of keys of a script, as a script of their own.
std::string firstTicks(const std::string& script, std::int64_t ticks) {
    std::istringstream in(script);
    std::string text, line;
    std::int64_t taken = 0;
    // Blank lines and lines starting with '#' are copied neither way. Each other line is
    // "word*count" or a bare word counting as one tick.
    while (taken < ticks && std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t star = line.find('*');
        std::int64_t count = star == std::string::npos ? 1 : std::stoll(line.substr(star + 1));
        const std::string word = line.substr(0, star);
        // The last line is cut to the ticks still wanted: "R*4\nL*6\n" taken to 7 ticks gives
        // "R*4\nL*3\n". A count of one is written as a bare word.
        count = std::min(count, ticks - taken);
        text += count > 1 ? word + "*" + std::to_string(count) + "\n" : word + "\n";
        taken += count;
    }
    return text;
}

TEST_F(SolveCommand, GoesOnFromWhereAScriptLeavesTheRoom) {
    // Every built-in room, from half-way along its own solution: the keys
    // printed, after the script's, clear the room with no life lost.
    for (int room = 1; room <= RoomsPerSet; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        const std::string whole(builtInSolutionText(room - 1));
        ASSERT_FALSE(whole.empty());
        Script parsed;
        ScriptError bad;
        ASSERT_TRUE(parseScript(whole, parsed, bad)) << bad.message;
        const std::int64_t ticks = parsed.ticks;
        const std::string prefix = (dir_ / "prefix.txt").string();
        // Integer division: a solution of 301 ticks gives a 150-tick prefix.
        const std::string before = firstTicks(whole, ticks / 2);
        std::ofstream(prefix) << before;
        const Outcome after =
            solve({"--room", std::to_string(room), "--after", prefix, "--seconds", "60"});
        ASSERT_EQ(after.status, SolveFound) << after.err;
        EXPECT_EQ(after.out.rfind(
                      "# args: --room " + std::to_string(room) + " --after " + prefix + "\n", 0),
                  0u)
            << after.out;

        // The prefix and the solver's output are replayed as one script. This relies on the
        // output's '#' header lines being skipped by the script parser.
        std::istringstream in(before + after.out);
        std::ostringstream trace, err;
        ASSERT_EQ(
            runReplay({"--room", std::to_string(room), "--script", "-", "--trace"}, in, trace, err),
            0)
            << err.str();
        const std::string last = trace.str().substr(trace.str().rfind("{\"tick\""));
        EXPECT_NE(last.find("\"GameState\":1,"), std::string::npos) << last;
        EXPECT_NE(last.find("\"Lives\":5,"), std::string::npos) << last;
    }
}

TEST_F(SolveCommand, APositionProvedLostExitsWith3) {
    // She falls into a stone pit with no ladder and takes the last apple there.
    const std::string set = setWith({"@H.............@", "@H..P..........@", "@@@@@@@@.@@@@@@@",
                                     "@@@@@@@@a@@@@@@@", "@@@@@@@@#@@@@@@@", "@@@@@@@@@@@@@@@@"});
    const std::string walk = (dir_ / "walk.txt").string();
    // Sixteen steps right take her over the pit's edge. After that the run reports the loss of the
    // top exit, not the apple she can still reach.
    std::ofstream(walk) << "R*16\n";
    const Outcome run = solve({"--rooms", set, "--test", "1", "--after", walk});
    EXPECT_EQ(run.status, SolveImpossible);
    EXPECT_EQ(run.err, "zommel-solve: room 1 after the 16 ticks of " + walk +
                           " cannot be cleared: the way out at the top can no longer be "
                           "reached\n");
    EXPECT_EQ(run.out, "");

    // A script that cannot be read, or that leaves no room in play.
    const Outcome missing =
        solve({"--rooms", set, "--test", "1", "--after", (dir_ / "none.txt").string()});
    EXPECT_EQ(missing.status, SolveBadInput);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
    const Outcome noValue = solve({"--room", "1", "--after"});
    EXPECT_EQ(noValue.status, SolveBadInput);
    EXPECT_EQ(noValue.err, "zommel-solve: --after needs a script (see --help)\n");
    // --after cannot be combined with --shortest, and the refusal must name the option.
    const Outcome shortest = solve({"--rooms", set, "--test", "1", "--after", walk, "--shortest"});
    EXPECT_EQ(shortest.status, SolveBadInput);
    EXPECT_NE(shortest.err.find("--shortest"), std::string::npos) << shortest.err;
    // A bomb at her feet: she is losing a life.
    const std::string bomb = (dir_ / "bomb.txt").string();
    // One tick of s and thirteen of waiting make the 14 ticks the message names.
    std::ofstream(bomb) << "s\n-*13\n";
    const Outcome dying = solve({"--rooms", set, "--test", "1", "--after", bomb});
    EXPECT_EQ(dying.status, SolveImpossible);
    EXPECT_EQ(dying.err, "zommel-solve: room 1 after the 14 ticks of " + bomb +
                             " cannot be cleared: she is losing a life\n");
}

TEST_F(SolveCommand, ProgressLinesGoToStandardError) {
    const Outcome run = solve({"--rooms", setWith(Small), "--test", "1", "--progress"});
    // --progress must not change the exit status or standard output. Its lines, with the tick
    // count and the apples taken, go to standard error.
    ASSERT_EQ(run.status, SolveFound);
    EXPECT_NE(run.err.find("ticks played"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 of 1 apples"), std::string::npos) << run.err;
}

} // namespace
