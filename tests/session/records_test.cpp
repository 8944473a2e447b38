// Records: a clear is kept as the game would keep it, proven by an undrawn
// replay from a start that is exactly the room's own, refused when forged,
// merged by the rules of bests, and read back from its file or refused with
// a reason when the file is damaged, cut short or newer.
#include "game/pictures.h"
#include "session/clear_recorder.h"
#include "session/play.h"
#include "session/records_file.h"
#include "session/replay.h"
#include "session/room_text.h"
#include "session/trace.h"
#include "tests/support/rooms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string goldenScript(const char* name) {
    std::ifstream in(std::string(ZOMMEL_REPLAY_GOLDEN_DIR) + "/" + name + ".script");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Script parsed(const std::string& text) {
    Script script;
    ScriptError error;
    EXPECT_TRUE(parseScript(text, script, error)) << error.line << ": " << error.message;
    return script;
}

// Plays `scriptText` as zommel-replay does with `args`, keeping records.
struct Played {
    std::vector<RoomRecord> clears;
    std::vector<ScoreEntry> games;
};

Played playKeepingRecords(const std::vector<std::string>& args, const std::string& scriptText,
                          const RoomSet* set = nullptr) {
    ReplayOptions options;
    std::string error;
    EXPECT_TRUE(parseReplayArguments(args, options, error)) << error;
    Replay replay(Drawing::Off);
    replay.keepRecords();
    if (set) {
        // A set given as bytes: played as PLAY EDIT plays it.
        EXPECT_TRUE(replay.start(options, error)) << error;
        replay.game().startLoadedSet(*set, 0);
    } else {
        EXPECT_TRUE(replay.start(options, error)) << error;
    }
    const Script script = parsed(scriptText);
    for (std::int64_t t = 1; t <= script.ticks; ++t) replay.tick(script, t);
    return {replay.clearsKept(), replay.gamesEnded()};
}

RoomRecord roomOneClear() {
    const Played played = playKeepingRecords({"--room", "1"}, goldenScript("room1_clear"));
    EXPECT_EQ(played.clears.size(), 1u);
    return played.clears.empty() ? RoomRecord{} : played.clears[0];
}

// A trace line without its tick number and frame hash.
std::string stateOf(const Game& game) {
    const std::string line = traceLine(game, 0, true);
    return line.substr(0, line.rfind(",\"frame\""));
}

TEST(Records, RoomOneClearIsKeptAndProven) {
    const RoomRecord r = roomOneClear();
    EXPECT_EQ(r.ticks, 363); // the golden replay's clear
    EXPECT_EQ(r.set, "original");
    EXPECT_EQ(r.number(), 1);
    EXPECT_EQ(r.start.mode, ModeBuiltIn);
    EXPECT_EQ(r.start.lives, StartingLives);
    EXPECT_GT(r.bombs, 0);
    EXPECT_FALSE(r.assisted);
    EXPECT_EQ(proveRecord(r), "");
    EXPECT_EQ(parsed(r.keys).ticks, 363);
}

// A room started again from what a record keeps is the room as it began:
// the next room after a clear, and the same room after a life lost, go on
// tick for tick as the game that reached them.
// Room 1's golden clear watched by a ClearRecorder as a window watches play,
// with HINT's mark given to every tick and REWIND noted after tick
// `rewoundAfter` (0: never).
std::vector<RoomRecord> roomOneClearsWatched(bool hinted, std::int64_t rewoundAfter) {
    struct Host : GameHost {
        ClearRecorder recorder;
        Game* game = nullptr;
        void roomStarted() override { recorder.roomStarted(*game); }
    } host;
    Game game(&host, Drawing::Off);
    host.game = &game;
    game.start(*builtInSpriteSheet());
    startAsAsked(game, GameStart{false, 1, 0}, emptyRoomSet());
    ScriptKeys keys(parsed(goldenScript("room1_clear")));
    std::vector<RoomRecord> clears;
    while (!keys.done()) {
        for (const KeyEvent& e : keys.nextTick()) {
            host.recorder.keyEvent(e);
            sendKeys(game, {e});
        }
        host.recorder.beforeTick();
        game.tick();
        ClearRecorder::Outcome outcome = host.recorder.afterTick(game, hinted);
        if (outcome.clear) clears.push_back(*outcome.clear);
        if (keys.ticksDone() == rewoundAfter) host.recorder.roomRewound();
    }
    return clears;
}

// A clear with HINT is kept, marked assisted, and proves itself; a room
// taken back with REWIND keeps no clear, since its keys from the start no
// longer lead to where it stands.
TEST(Records, AHintedClearIsAssistedAndARewoundRoomKeepsNone) {
    const std::vector<RoomRecord> hinted = roomOneClearsWatched(true, 0);
    ASSERT_EQ(hinted.size(), 1u);
    EXPECT_TRUE(hinted[0].assisted);
    EXPECT_EQ(hinted[0].ticks, 363);
    EXPECT_EQ(proveRecord(hinted[0]), "");
    EXPECT_TRUE(roomOneClearsWatched(false, 100).empty());
}

TEST(Records, StartOfARoomIsRestoredExactly) {
    ReplayOptions options;
    std::string error;
    ASSERT_TRUE(parseReplayArguments({"--room", "1"}, options, error));
    // Room 1 cleared, a key to go on, then random keys in room 2 until she
    // has lost a life and the room has started again.
    Replay game(Drawing::Off);
    struct StartWatch : GameHost {
        Game* game = nullptr;
        std::vector<RoomStart> starts;
        std::vector<EngineState> states;
        void roomStarted() override {
            starts.push_back(roomStartOf(*game));
            states.push_back(game->state());
        }
    } watch;
    watch.game = &game.game();
    game.game().setHost(&watch);
    ASSERT_TRUE(game.start(options, error));
    const Script clear = parsed(goldenScript("room1_clear") + "-*10\nK\n-\n");
    for (std::int64_t t = 1; t <= clear.ticks; ++t) game.tick(clear, t);
    ASSERT_EQ(watch.starts.size(), 2u);
    EXPECT_EQ(watch.starts[1].index, 1);
    std::mt19937 random(7);
    const char* const words[] = {"L", "R", "U", "D", "S", "-", "LS", "RS"};
    std::string keys;
    for (int i = 0; i < 400; ++i) keys += std::string(words[random() % 8]) + "\n";
    const Script play = parsed(keys);
    for (std::int64_t t = 1; t <= play.ticks; ++t) game.tick(play, t);
    ASSERT_GE(watch.starts.size(), 3u) << "no life was lost in room 2";

    for (std::size_t s = 1; s < watch.starts.size(); ++s) {
        Replay again(Drawing::Off);
        ASSERT_TRUE(again.start(ReplayOptions{}, error));
        ASSERT_TRUE(startRoomFrom(again.game(), watch.starts[s]));
        Replay original(Drawing::Off);
        ASSERT_TRUE(original.start(ReplayOptions{}, error));
        original.game().state() = watch.states[s];
        ASSERT_EQ(stateOf(again.game()), stateOf(original.game())) << "start " << s;
        for (std::int64_t t = 1; t <= play.ticks; ++t) {
            original.tick(play, t);
            again.tick(play, t);
            ASSERT_EQ(stateOf(again.game()), stateOf(original.game()))
                << "start " << s << ", tick " << t;
        }
    }
}

TEST(Records, ForgedRecordsAreRefusedWithTheirReason) {
    const RoomRecord good = roomOneClear();
    struct Case {
        const char* name;
        void (*forge)(RoomRecord&);
        const char* reason;
    };
    const Case cases[] = {
        {"a tick earlier", [](RoomRecord& r) { r.ticks -= 1; }, "keys last 363 ticks, not 362"},
        {"other keys", [](RoomRecord& r) { r.keys = "-*363\n"; }, nullptr},
        {"a tick later", [](RoomRecord& r) { r.ticks += 1, r.keys += "-\n"; },
         "clears the room at tick 363, not 364"},
        {"fewer bombs", [](RoomRecord& r) { r.bombs -= 1; }, "bombs, not"},
        {"another random start", [](RoomRecord& r) { r.start.random ^= 0x5a5a; }, nullptr},
        {"a built-in room changed", [](RoomRecord& r) { r.start.cells[17] = CodeEmpty; },
         "no room of a game"},
        {"bad keys", [](RoomRecord& r) { r.keys = "R\nX\n"; }, "keys cannot be read (line 2"},
    };
    for (const Case& c : cases) {
        RoomRecord forged = good;
        c.forge(forged);
        const std::string why = proveRecord(forged);
        // Other keys or other enemies: whatever happens, not that clear.
        EXPECT_NE(why, "") << c.name;
        if (c.reason) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        }
    }
}

TEST(Records, AFasterCleanClearBeatsAndAssistedOnesStayApart) {
    RoomRecord base = roomOneClear();
    auto clear = [&base](std::int64_t ticks, int bombs, bool assisted) {
        RoomRecord r = base;
        r.ticks = ticks;
        r.bombs = bombs;
        r.assisted = assisted;
        return r;
    };
    struct Step {
        RoomRecord record;
        bool changes;
        std::int64_t cleanTicks, assistedTicks; // 0: none kept
    };
    const Step steps[] = {
        {clear(400, 3, false), true, 400, 0},   {clear(410, 0, false), false, 400, 0}, // slower
        {clear(400, 3, false), false, 400, 0},                                         // no better
        {clear(400, 2, false), true, 400, 0},  // as fast with fewer bombs
        {clear(300, 1, true), true, 400, 300}, // assisted: apart, the clean best stays
        {clear(350, 1, true), false, 400, 300}, {clear(390, 9, false), true, 390, 300},
        {clear(200, 0, true), true, 390, 200},
    };
    Records records;
    for (const Step& s : steps) {
        EXPECT_EQ(addRecord(records, s.record), s.changes) << s.record.ticks;
        const RoomRecord* clean = records.best(base.room());
        const RoomRecord* assisted = records.best(base.room(), true);
        EXPECT_EQ(clean ? clean->ticks : 0, s.cleanTicks);
        EXPECT_EQ(assisted ? assisted->ticks : 0, s.assistedTicks);
    }
    EXPECT_EQ(records.rooms.size(), 2u);
}

TEST(Records, TheTableKeepsTheTenBestGamesOfEachSet) {
    Records records;
    auto entry = [](const char* set, std::int64_t score, const char* name) {
        return ScoreEntry{set, score, 1, "2026-12-13T09:00:00Z", name};
    };
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(addScore(records, entry("original", i * 1000, "A")), 0); // each the best so far
    EXPECT_EQ(addScore(records, entry("original", 500, "LOW")), -1);
    EXPECT_FALSE(entersTable(records, entry("original", 1000, "TIE")));
    EXPECT_EQ(addScore(records, entry("original", 5000, "TIE")), 6); // below the earlier 5000
    EXPECT_EQ(addScore(records, entry("easy", 100, "E")), 0);        // another set, another table
    const std::vector<ScoreEntry> table = records.table("original");
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0].score, 10000);
    EXPECT_EQ(table[5].name, "A");
    EXPECT_EQ(table[6].name, "TIE");
    EXPECT_EQ(table[9].score, 2000); // 1000 fell off
    EXPECT_EQ(records.table("easy").size(), 1u);
}

TEST(Records, TheFileReadsBackWhatWasWritten) {
    Records records;
    RoomRecord r = roomOneClear();
    r.date = "2026-12-13T09:30:00Z";
    addRecord(records, r);
    addScore(records, ScoreEntry{"original", 3500, 1, "2026-12-13T09:31:00Z", "ANNA \"Z\""});
    const std::string text = writeRecords(records);
    Records read;
    const RecordsReport report = readRecords(text, read);
    EXPECT_EQ(report.outcome, RecordsReadOutcome::Whole) << report.problem;
    ASSERT_EQ(read.rooms.size(), 1u);
    EXPECT_EQ(read.rooms[0].start, r.start);
    EXPECT_EQ(read.rooms[0].keys, r.keys);
    EXPECT_EQ(read.rooms[0].date, r.date);
    EXPECT_EQ(read.scores, records.scores);
    EXPECT_EQ(writeRecords(read), text);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_NE(report.lines[0].find("room 1 of original"), std::string::npos);
    EXPECT_NE(report.lines[0].find("363 ticks"), std::string::npos);
}

TEST(Records, BadFilesAreRefusedAndGoodRecordsAroundAForgedOneKept) {
    Records records;
    RoomRecord r = roomOneClear();
    addRecord(records, r);
    const std::string good = writeRecords(records);

    struct Case {
        const char* name;
        std::string text;
        RecordsReadOutcome outcome;
        const char* problem;
    };
    std::string newer = good;
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
    std::string noFormat = good;
    noFormat.replace(noFormat.find("zommel-records"), 14, "something-else");
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), RecordsReadOutcome::Unreadable, "cut short"},
        {"empty", "", RecordsReadOutcome::Unreadable, "cut short"},
        {"not JSON", "ROOM 1 CLEAR!", RecordsReadOutcome::Unreadable, "cut short"},
        {"deep", std::string(10000, '['), RecordsReadOutcome::Unreadable, "no records file"},
        {"another file", noFormat, RecordsReadOutcome::Unreadable, "no records file"},
        {"newer", newer, RecordsReadOutcome::Newer, "newer version"},
    };
    for (const Case& c : cases) {
        Records read;
        const RecordsReport report = readRecords(c.text, read);
        EXPECT_EQ(report.outcome, c.outcome) << c.name;
        EXPECT_NE(report.problem.find(c.problem), std::string::npos)
            << c.name << ": " << report.problem;
        EXPECT_TRUE(read.rooms.empty()) << c.name;
    }

    // A forged record between two good ones (an assisted copy and the clean one).
    Records three = records;
    RoomRecord assisted = r;
    assisted.assisted = true;
    addRecord(three, assisted);
    std::string text = writeRecords(three);
    const std::string claim = "\"ticks\": 363";
    text.replace(text.find(claim), claim.size(), "\"ticks\": 300");
    Records read;
    const RecordsReport report = readRecords(text, read);
    EXPECT_EQ(report.outcome, RecordsReadOutcome::SomeRefused);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_NE(report.refused[0].find("room 1 of original"), std::string::npos) << report.refused[0];
    EXPECT_NE(report.refused[0].find("not 300"), std::string::npos) << report.refused[0];
    EXPECT_EQ(read.rooms.size(), 1u);

    // A record whose cells are not its key's.
    std::string wrongKey = good;
    wrongKey.replace(wrongKey.find("\"room\": \"") + 9, 4, "0000");
    EXPECT_EQ(readRecords(wrongKey, read).refused.size(), 1u);
}

// A set of our own played as PLAY EDIT plays it: each room's clear is kept
// under the set's key, and the game's end after its last room enters the table.
TEST(Records, ASetsClearsAndItsGameEndAreKept) {
    const Room climbOut = climbOutRoom();
    RoomSet set{};
    for (int i = 0; i < RoomsPerSet; ++i)
        std::copy(climbOut.begin(), climbOut.end(), set.begin() + RoomBytes * i);
    std::string script;
    for (int i = 0; i < RoomsPerSet; ++i) script += "R\nU*30\n-*10\nK\n-\n";
    const Played played = playKeepingRecords({}, script, &set);
    ASSERT_EQ(played.clears.size(), static_cast<std::size_t>(RoomsPerSet));
    for (const RoomRecord& r : played.clears) {
        EXPECT_EQ(r.set.rfind("set-", 0), 0u) << r.set;
        EXPECT_EQ(r.start.mode, ModeLoadedSet);
        EXPECT_EQ(proveRecord(r), "") << describeRecord(r);
    }
    EXPECT_EQ(played.clears[3].number(), 4);
    EXPECT_EQ(played.clears[3].start.lives, StartingLives + 3);
    ASSERT_EQ(played.games.size(), 1u);
    EXPECT_EQ(played.games[0].rooms, RoomsPerSet);
    EXPECT_EQ(played.games[0].set, played.clears[0].set);
}

} // namespace
