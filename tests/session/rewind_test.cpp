// REWIND: every frame shown going back is the frame a plain replay showed at
// that tick, play goes on from the tick rewound to exactly as it was then,
// and the history of a room stays small however long the room is played.
#include "game/pictures.h"
#include "session/play.h"
#include "session/replay.h"
#include "session/rewind.h"
#include "session/trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// What a host passes on: a game played from a script, every tick through REWIND.
class RewoundPlay {
  public:
    RewoundPlay(const std::vector<std::string>& args, HistoryShape shape = {})
        : rewind(shape), replay(Drawing::On) {
        ReplayOptions options;
        std::string error;
        EXPECT_TRUE(parseReplayArguments(args, options, error)) << error;
        EXPECT_TRUE(replay.start(options, error)) << error;
        rewind.restarted(game());
    }

    Game& game() { return replay.game(); }

    // Tick t of the script; false when the game's timer was off.
    bool tick(const Script& script, std::int64_t t) {
        const std::vector<KeyEvent> events = script.eventsBefore(held, script.at(t));
        sendKeys(game(), events);
        held = heldAfter(held, events);
        if (!game().timerEnabled()) return false;
        rewind.beforeTick(game());
        game().tick();
        rewind.afterTick(game());
        return true;
    }

    Rewind rewind;
    Replay replay;
    std::uint8_t held = 0; // the script's keys held
};

Script parsed(const std::string& text) {
    Script script;
    ScriptError error;
    EXPECT_TRUE(parseScript(text, script, error)) << error.message;
    return script;
}

// Random play that keeps moving: arrows held for a while, bombs now and then.
Script randomPlay(unsigned seed, int ticks) {
    std::mt19937 random(seed);
    std::ostringstream text;
    const char* const words[] = {"L", "R", "U", "D", "-", "LS", "RS", "s", "K"};
    for (int t = 0; t < ticks;) {
        const int run = 1 + static_cast<int>(random() % 12);
        text << words[random() % 9] << '*' << run << '\n';
        t += run;
    }
    return parsed(text.str());
}

struct Golden {
    std::string name;
    std::vector<std::string> args;
    Script script;
};

std::vector<Golden> goldenReplays() {
    std::vector<Golden> all;
    for (const auto& entry : fs::directory_iterator(ZOMMEL_REPLAY_GOLDEN_DIR)) {
        if (entry.path().extension() != ".script") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Golden g{entry.path().filename().string(), {}, parsed(text)};
        const std::string marker = "# args:";
        if (text.rfind(marker, 0) == 0) {
            std::istringstream words(text.substr(marker.size(), text.find('\n') - marker.size()));
            for (std::string word; words >> word;) g.args.push_back(word);
        }
        all.push_back(std::move(g));
    }
    EXPECT_FALSE(all.empty());
    return all;
}

// A hash of every pixel of the frame shown (the playfield over the status
// bar), eight bytes at a step in four lanes: the trace's frame hash reads
// the frame a byte at a time, and this test hashes thousands of frames.
std::uint64_t shownFrameHash(const Game& game) {
    constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15ull;
    std::uint64_t lanes[4] = {1, 2, 3, 4};
    auto add = [&](const Surface& s) {
        const std::size_t bytes = static_cast<std::size_t>(s.width()) * s.height() * sizeof(Pixel);
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        std::size_t i = 0;
        for (; i + 32 <= bytes; i += 32)
            for (int lane = 0; lane < 4; ++lane) {
                std::uint64_t word;
                std::memcpy(&word, p + i + 8 * lane, 8);
                lanes[lane] = (lanes[lane] ^ word) * Mix;
                lanes[lane] ^= lanes[lane] >> 29;
            }
        for (; i < bytes; ++i) lanes[0] = (lanes[0] ^ p[i]) * Mix;
    };
    add(game.playfield);
    add(game.statusBar);
    return lanes[0] ^ (lanes[1] * 3) ^ (lanes[2] * 5) ^ (lanes[3] * 7);
}

// A tick of the room as the plain replay showed it.
struct Shown {
    std::uint64_t frame;
    std::string state;
    std::uint32_t random;
};

Shown shownNow(Game& game, std::int64_t at) {
    return {shownFrameHash(game), traceLineWithoutFrame(game, at, false), game.RandomState};
}

// The script ticks after which a room's history ends: its last tick before
// the room is cleared or left, or the script's last.
std::vector<std::int64_t> roomEnds(const std::vector<std::string>& args, const Script& script) {
    RewoundPlay play(args);
    std::vector<std::int64_t> ends;
    std::int64_t last = 0; // the last script tick of the room in play, if it has ticks
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        const std::int64_t before = play.rewind.ticks();
        play.tick(script, t);
        const bool active = play.rewind.history().active();
        if (last && (!active || play.rewind.ticks() < before)) {
            ends.push_back(last);
            last = 0;
        }
        if (active && play.rewind.ticks() > 0) last = t;
    }
    if (last) ends.push_back(last);
    return ends;
}

// Plays `script` to tick `end`, then goes back through the whole room tick
// by tick: each frame and state is the one shown at that tick. Play then
// goes on from half-way with the keys the script held there: the same ticks
// come again.
void expectExactRewind(const std::vector<std::string>& args, const Script& script, std::int64_t end,
                       const std::string& name, HistoryShape shape) {
    struct Tick {
        Shown shown;
        std::int64_t scriptTick;
        KeyStateRecord keys;
        std::uint8_t held;
    };
    RewoundPlay play(args, shape);
    std::vector<Tick> room; // by tick of the room's history
    auto note = [&](std::int64_t t) {
        const std::int64_t at = play.rewind.ticks();
        room.resize(static_cast<std::size_t>(at + 1));
        room[at] = {shownNow(play.game(), at), t, play.game().KeyState, play.held};
    };
    if (play.rewind.history().active()) note(0);
    for (std::int64_t t = 1; t <= end; ++t)
        if (play.tick(script, t) && play.rewind.history().active()) note(t);
    ASSERT_TRUE(play.rewind.available(play.game())) << name;
    const std::int64_t top = play.rewind.ticks();
    ASSERT_EQ(room.size(), static_cast<std::size_t>(top + 1)) << name;
    auto expectShown = [&](std::int64_t at, const char* when) {
        const Shown now = shownNow(play.game(), at);
        const Shown& then = room[at].shown;
        ASSERT_EQ(now.frame, then.frame) << name << ", tick " << at << " of " << top << when;
        ASSERT_EQ(now.state, then.state) << name << ", tick " << at << when;
        ASSERT_EQ(now.random, then.random) << name << ", tick " << at << when;
    };

    const std::int64_t middle = top / 2;
    while (play.rewind.stepBack(play.game())) {
        expectShown(play.rewind.position(), " going back");
        if (play.rewind.position() == middle) break;
    }
    ASSERT_EQ(play.rewind.position(), middle) << name;
    play.rewind.resume(play.game(), {});
    EXPECT_EQ(play.rewind.ticks(), middle);
    play.game().KeyState = room[middle].keys;
    play.held = room[middle].held;
    for (std::int64_t t = room[middle].scriptTick + 1; t <= end; ++t)
        if (play.tick(script, t)) expectShown(play.rewind.ticks(), " after going back");
    EXPECT_EQ(play.rewind.ticks(), top) << name;

    // And back to the very first frame of the room.
    while (play.rewind.stepBack(play.game())) expectShown(play.rewind.position(), " going back");
    EXPECT_EQ(play.rewind.position(), play.rewind.earliest()) << name;
}

// Every room of `script`, rewound from its end.
void expectExactRewind(const std::vector<std::string>& args, const Script& script,
                       const std::string& name, HistoryShape shape = {}) {
    const std::vector<std::int64_t> ends = roomEnds(args, script);
    for (std::int64_t end : ends) expectExactRewind(args, script, end, name, shape);
}

TEST(Rewind, SceneryIsTheDrawingOfThePlayMap) {
    // During play the background and the status bar are what restorePlay
    // draws from the state alone: after every tick of every golden replay
    // and of random play in every room.
    const Surface* sheet = builtInSpriteSheet();
    ASSERT_NE(sheet, nullptr);
    Game redrawn(nullptr, Drawing::On);
    redrawn.start(*sheet);
    auto check = [&](const std::vector<std::string>& args, const Script& script,
                     const std::string& name) {
        RewoundPlay play(args);
        for (std::int64_t t = 1; t <= script.ticks; ++t) {
            if (!play.tick(script, t) || play.game().GameState != StatePlay) continue;
            redrawn.restorePlay(play.game().state());
            const Game& g = play.game();
            ASSERT_TRUE(std::equal(g.background.data(),
                                   g.background.data() + PlayfieldWidth * PlayfieldHeight,
                                   redrawn.background.data()))
                << name << ", tick " << t;
            ASSERT_TRUE(std::equal(g.statusBar.data(),
                                   g.statusBar.data() + PlayfieldWidth * StatusBarHeight,
                                   redrawn.statusBar.data()))
                << name << ", tick " << t;
        }
    };
    for (const Golden& g : goldenReplays()) check(g.args, g.script, g.name);
    for (int room = 1; room <= RoomsPerSet; ++room)
        check({"--room", std::to_string(room)}, randomPlay(static_cast<unsigned>(room), 2500),
              "room " + std::to_string(room));
}

TEST(Rewind, EveryFrameGoingBackIsTheFrameOfThePlainReplay) {
    for (const Golden& g : goldenReplays()) expectExactRewind(g.args, g.script, g.name);
    // Long random play, lives lost on the way, with key frames far apart and
    // thinned (a small shape) and as the game keeps them.
    for (int room = 1; room <= RoomsPerSet; ++room) {
        const std::string name = "room " + std::to_string(room);
        expectExactRewind({"--room", std::to_string(room)},
                          randomPlay(100u + static_cast<unsigned>(room), 1500), name);
        expectExactRewind({"--room", std::to_string(room)},
                          randomPlay(200u + static_cast<unsigned>(room), 1500), name + ", thinned",
                          HistoryShape{4, 16, 1u << 30});
    }
}

} // namespace
