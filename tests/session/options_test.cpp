// The command line: what each argument sets and which combinations are refused.
#include "session/replay_options.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// With no arguments, parsing succeeds and leaves every field at its default.
TEST(Arguments, NoneStartOnTheTitleWithTheScriptLength) {
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(parseReplayArguments({}, options, error)) << error;
    EXPECT_FALSE(options.roomsFile);
    EXPECT_EQ(options.room, 0);
    EXPECT_EQ(options.testRoom, 0);
    // A tick count of -1 means no count was given.
    EXPECT_EQ(options.ticks, -1);
    EXPECT_EQ(options.hiScore, StartingHiScore);
    EXPECT_FALSE(options.trace);
}

// Every option with its value is read into its own field. Repeated calls reuse one options object.
TEST(Arguments, EveryOptionIsRead) {
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(
        parseReplayArguments({"--rooms", "set.zom", "--test", "10", "--script", "-", "--ticks", "0",
                              "--trace", "--frames", "out", "--png", "last.png"},
                             options, error))
        << error;
    EXPECT_EQ(options.roomsFile, "set.zom");
    EXPECT_EQ(options.testRoom, 10);
    EXPECT_EQ(options.scriptFile, "-");
    EXPECT_EQ(options.ticks, 0);
    EXPECT_TRUE(options.trace);
    EXPECT_EQ(options.framesDir, "out");
    EXPECT_EQ(options.pngFile, "last.png");

    // A tick count of 10000000 is still accepted, so the upper limit is inclusive.
    ASSERT_TRUE(parseReplayArguments({"--room", "1", "--ticks", "10000000", "--hi-score", "25300"},
                                     options, error));
    EXPECT_EQ(options.room, 1);
    EXPECT_EQ(options.ticks, 10000000);
    // The high score is stored in hundreds of points: 25300 becomes 253.
    EXPECT_EQ(options.hiScore, 253);
    // --hash-png is unset when it is not among the arguments.
    EXPECT_FALSE(options.hashPng);

    // --hash-png is accepted when it is the only option.
    ASSERT_TRUE(parseReplayArguments({"--hash-png", "shot.png"}, options, error)) << error;
    EXPECT_EQ(options.hashPng, "shot.png");
}

// A refused command line: the name gives the test case its name, and message is the exact error
// expected.
struct BadArguments {
    const char* name;
    Args args;
    std::string message;
};

// Lets gtest print a failing case by its name.
void PrintTo(const BadArguments& c, std::ostream* os) {
    *os << c.name;
}

class ArgumentsRefused : public testing::TestWithParam<BadArguments> {};

// Every refused command line must return false and set exactly one message, compared as a whole
// string.
TEST_P(ArgumentsRefused, WithOneMessage) {
    ReplayOptions options;
    std::string error;
    ASSERT_FALSE(parseReplayArguments(GetParam().args, options, error));
    EXPECT_EQ(error, GetParam().message);
}

// The cases cover names that are not options, a missing value, and rooms outside 1 to 10. They
// also cover tick counts outside 0 to 10000000, even those too large for an int, and high scores
// that are not whole hundreds or are above 99999999900. The rest are an option given twice, --room
// with --test, --test without --rooms, and --hash-png with anything else.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ArgumentsRefused,
    testing::Values(
        BadArguments{"Unknown", {"--fast"}, "unknown argument '--fast'"},
        BadArguments{"BareWord", {"room1.txt"}, "unknown argument 'room1.txt'"},
        BadArguments{"MissingValue", {"--room"}, "--room needs a value"},
        BadArguments{"RoomZero", {"--room", "0"}, "--room takes a room from 1 to 10, not '0'"},
        BadArguments{"RoomEleven", {"--room", "11"}, "--room takes a room from 1 to 10, not '11'"},
        BadArguments{
            "RoomNotANumber", {"--room", "1a"}, "--room takes a room from 1 to 10, not '1a'"},
        BadArguments{"TestEleven",
                     {"--rooms", "a.zom", "--test", "11"},
                     "--test takes a room from 1 to 10, not '11'"},
        BadArguments{"NegativeTicks",
                     {"--ticks", "-1"},
                     "--ticks takes a number of ticks from 0 to 10000000, not '-1'"},
        BadArguments{"TooManyTicks",
                     {"--ticks", "10000001"},
                     "--ticks takes a number of ticks from 0 to 10000000, not '10000001'"},
        BadArguments{"HugeTicks",
                     {"--ticks", "99999999999999999999"},
                     "--ticks takes a number of ticks from 0 to 10000000, not "
                     "'99999999999999999999'"},
        BadArguments{"HiScoreNotInHundreds",
                     {"--hi-score", "25350"},
                     "--hi-score takes a number of points, a multiple of 100, from 0 to "
                     "99999999900, not '25350'"},
        BadArguments{"HiScoreTooHigh",
                     {"--hi-score", "100000000000"},
                     "--hi-score takes a number of points, a multiple of 100, from 0 to "
                     "99999999900, not '100000000000'"},
        BadArguments{"GivenTwice", {"--room", "1", "--room", "2"}, "--room is given twice"},
        BadArguments{"RoomAndTest",
                     {"--rooms", "a.zom", "--room", "1", "--test", "2"},
                     "--room and --test cannot be given together"},
        BadArguments{"TestWithoutRooms",
                     {"--test", "3"},
                     "--test plays a room of a room-set file: give the file with --rooms"},
        BadArguments{"HashPngWithARoom",
                     {"--hash-png", "a.png", "--room", "1"},
                     "--hash-png goes with no other option"},
        BadArguments{"HashPngWithTrace",
                     {"--trace", "--hash-png", "a.png"},
                     "--hash-png goes with no other option"}),
    [](const testing::TestParamInfo<BadArguments>& info) { return std::string(info.param.name); });

} // namespace
