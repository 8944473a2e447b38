// Records that last: the best clear of each room with the replay that proves
// it, and the ten best games of each set. Plain values, merged by one set of
// rules, read and written as one JSON file (session/records_file.h) by the
// desktop, the browser page and zommel-replay alike.
//
// A room is told apart by its 192 bytes, whatever set or file holds it. A
// record keeps what a room's start depends on beyond those bytes (the score,
// lives and random numbers it began with, and the few things of the heroine
// that carry over from the room before) and the keys from that start, so an
// undrawn game can start the room exactly as it started and play it to the
// same clear at the same tick.
#pragma once

#include "game/engine.h"
#include "session/script.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A clear slower than this is no record: its proof would take too long.
constexpr std::int64_t MaxRecordTicks = 1'000'000;
// The high-score table keeps this many games of each set.
constexpr int ScoreTableSize = 10;
// A player's name in the table, in characters (bytes of UTF-8 are counted).
constexpr std::size_t MaxPlayerNameBytes = 64;

// Everything a room's start depends on besides its bytes.
struct RoomStart {
    std::int8_t mode = ModeBuiltIn; // PlayModeValue: built-in rooms or a set (PLAY EDIT)
    std::int32_t index = 0;         // the room's index in its set, 0 to 9
    Room cells{};                   // the room's 192 stored bytes
    std::int32_t score = 0;         // in hundreds, as the game keeps it
    std::int32_t lives = 0;
    std::int32_t hiScore = StartingHiScore;
    std::uint32_t random = FirstRandomState;
    std::uint8_t spaceHeld = 0; // the one key flag a room start leaves as it was
    std::int32_t heroineDx = Step, heroineDy = Step, heroineFacing = FrameStandRight;
    bool operator==(const RoomStart&) const = default;
};

// The start of the room a game has just started (taken at GameHost::roomStarted).
RoomStart roomStartOf(const EngineState& game);

// Starts `start`'s room on a game that has shown its title, exactly as it
// began. False, and the game left as it was, when `start` cannot have been
// a room start of a game (a mode other than the built-in rooms or a set, an
// index out of range, built-in rooms that are not the game's own).
bool startRoomFrom(Game& game, const RoomStart& start);

// How many bombs were dropped in the tick just run (none or one).
int bombsDroppedThisTick(const EngineState& game);

// The key of a room: 16 hexadecimal digits of a 64-bit FNV-1a hash of its bytes.
std::string roomKey(const Room& cells);
// The key of a set: "original" for the built-in rooms, a shipped set's id,
// else "set-" and the hash of the set's 1920 bytes.
std::string setKeyOf(const EngineState& game);

struct RoomRecord {
    std::string set;        // the set it was cleared in (setKeyOf), to show it beside its rooms
    std::int64_t ticks = 0; // from the room's start to the tick of its clear
    std::int32_t bombs = 0; // bombs dropped on the way
    std::string date;       // when, as 2026-12-13T09:30:00Z
    bool assisted = false;  // REWIND or HINT helped: kept apart, never a room's best
    RoomStart start;
    std::string keys; // the script of every tick from the start to the clear

    std::string room() const { return roomKey(start.cells); }
    int number() const { return start.index + 1; }
};

struct ScoreEntry {
    std::string set;
    std::int64_t score = 0; // in points
    std::int32_t rooms = 0; // rooms cleared in the game
    std::string date;
    std::string name;
    bool operator==(const ScoreEntry&) const = default;
};

struct Records {
    std::vector<RoomRecord> rooms;  // at most one clean and one assisted clear per room
    std::vector<ScoreEntry> scores; // at most ScoreTableSize per set, best first

    // The room's best clean clear, or its assisted one; nullptr if none.
    const RoomRecord* best(std::string_view room, bool assisted = false) const;
    // A set's table, best first.
    std::vector<ScoreEntry> table(std::string_view set) const;
};

// What proving a record found: empty when it reached its clear at its tick,
// else why not, in a few words ("the replay clears the room at tick 310, not 301").
std::string proveRecord(const RoomRecord& record);

// Adds a proven clear. A clean clear becomes the room's best when it is the
// first or has fewer ticks (at equal ticks, fewer bombs); an assisted one is
// kept apart by the same rule and never replaces a clean one. True when the
// records changed.
bool addRecord(Records& records, RoomRecord record);

// Enters a finished game in its set's table when it is among the ten best
// (at equal scores the earlier game stays above). Returns its place from 0,
// or -1 when it does not enter.
int addScore(Records& records, ScoreEntry entry);

// Whether `entry` would enter its set's table.
bool entersTable(const Records& records, const ScoreEntry& entry);

// Merges `from` into `into` by the rules above (every record of `from` must
// be proven already). Returns the number of records and table entries taken.
int mergeRecords(Records& into, const Records& from);
