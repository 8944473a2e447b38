// A game that does not draw plays by exactly the same rules: every golden
// replay and long runs of random keys give the same trace with pictures and
// without (the frame hash aside), and a copied state goes on exactly as the
// game it was copied from.
#include "session/replay.h"
#include "session/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

ReplayOptions optionsFor(const std::vector<std::string>& args) {
    ReplayOptions options;
    std::string error;
    EXPECT_TRUE(parseReplayArguments(args, options, error)) << error;
    return options;
}

// Plays `script` in a drawn and an undrawn game side by side, comparing every tick.
void expectSameTraces(const ReplayOptions& options, const Script& script, const std::string& name) {
    Replay drawn(Drawing::On), undrawn(Drawing::Off);
    std::string error;
    ASSERT_TRUE(drawn.start(options, error)) << error;
    ASSERT_TRUE(undrawn.start(options, error)) << error;
    ASSERT_FALSE(undrawn.game().drawn());
    ASSERT_EQ(traceLineWithoutFrame(drawn.game(), 0, false),
              traceLineWithoutFrame(undrawn.game(), 0, false))
        << name;
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        const bool ranDrawn = drawn.tick(script, t);
        const bool ranUndrawn = undrawn.tick(script, t);
        ASSERT_EQ(traceLineWithoutFrame(drawn.game(), t, ranDrawn),
                  traceLineWithoutFrame(undrawn.game(), t, ranUndrawn))
            << name << ", tick " << t;
    }
}

// A script of `ticks` random lines: held keys, lower-case repeats and event lines.
Script randomScript(unsigned seed, int ticks) {
    std::mt19937 random(seed);
    std::ostringstream text;
    const char* const letters = "UDLRSPK";
    for (int t = 0; t < ticks; ++t) {
        const unsigned kind = random() % 10;
        if (kind == 0) {
            text << (random() % 2 ? '+' : '-') << letters[random() % 7] << ' '
                 << (random() % 2 ? '+' : '-') << letters[random() % 7] << '\n';
            continue;
        }
        std::string word;
        for (int k = 0; k < 7; ++k)
            if (random() % 6 == 0) word += kind == 1 ? char(letters[k] + 32) : letters[k];
        text << (word.empty() ? "-" : word) << '\n';
    }
    Script script;
    ScriptError error;
    EXPECT_TRUE(parseScript(text.str(), script, error)) << error.message;
    return script;
}

TEST(Undrawn, GoldenReplaysGiveTheSameTrace) {
    int replays = 0;
    for (const auto& entry : fs::directory_iterator(ZOMMEL_REPLAY_GOLDEN_DIR)) {
        if (entry.path().extension() != ".script") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        const std::string marker = "# args:";
        if (text.rfind(marker, 0) == 0) {
            std::istringstream words(text.substr(marker.size(), text.find('\n') - marker.size()));
            for (std::string word; words >> word;) args.push_back(word);
        }
        Script script;
        ScriptError error;
        ASSERT_TRUE(parseScript(text, script, error)) << entry.path() << ": " << error.message;
        expectSameTraces(optionsFor(args), script, entry.path().filename().string());
        ++replays;
    }
    EXPECT_GE(replays, 1);
}

// Random play in each built-in room, and from the title (0), where SPACE
// starts games and game over comes back to it: a case each, so that they run
// side by side.
class UndrawnRandomPlay : public testing::TestWithParam<int> {};

TEST_P(UndrawnRandomPlay, GivesTheSameTrace) {
    const int room = GetParam();
    if (room == 0) {
        expectSameTraces(optionsFor({}), randomScript(99, 3000), "from the title");
        return;
    }
    const Script script = randomScript(static_cast<unsigned>(room), 1200);
    expectSameTraces(optionsFor({"--room", std::to_string(room)}), script,
                     "room " + std::to_string(room));
}

INSTANTIATE_TEST_SUITE_P(Undrawn, UndrawnRandomPlay, testing::Range(0, RoomsPerSet + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("FromTheTitle")
                                                    : "Room" + std::to_string(info.param);
                         });

TEST(Undrawn, ACopiedStateGoesOnAsTheOriginal) {
    const Script script = randomScript(7, 1500);
    Replay original(Drawing::On);
    std::string error;
    ASSERT_TRUE(original.start(optionsFor({"--room", "3"}), error)) << error;
    for (std::int64_t t = 1; t <= 700; ++t) original.tick(script, t);

    // A copy into an undrawn game, and a copy kept to go back to.
    Replay copy(Drawing::Off);
    ASSERT_TRUE(copy.start(optionsFor({}), error)) << error;
    copy.game().state() = original.game().state();
    const EngineState saved = original.game().state();

    std::vector<std::string> first;
    for (std::int64_t t = 701; t <= script.ticks; ++t) {
        std::vector<KeyEvent> events = script.eventsBefore(0, script.at(t));
        for (Replay* r : {&original, &copy}) r->tick(events);
        first.push_back(traceLineWithoutFrame(original.game(), t, true));
        ASSERT_EQ(first.back(), traceLineWithoutFrame(copy.game(), t, true)) << "tick " << t;
    }
    // Back to the saved state: the same ticks again give the same trace.
    copy.game().state() = saved;
    for (std::int64_t t = 701; t <= script.ticks; ++t) {
        copy.tick(script.eventsBefore(0, script.at(t)));
        ASSERT_EQ(traceLineWithoutFrame(copy.game(), t, true),
                  first[static_cast<std::size_t>(t - 701)])
            << "tick " << t << " after going back";
    }
}

} // namespace
