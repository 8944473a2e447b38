/*
 * Captures, rebuilds, proves and merges the records. roomStartOf copies what a running game's room
 * began with, and startRoomFrom sets the same values on a fresh game. proveRecord replays a
 * record's keys on an undrawn game, tick by tick, counting bombs until the room is cleared or a
 * life is lost. addRecord, addScore and mergeRecords are the only changes made to Records here,
 * and they keep one clean and one assisted clear per room and each set's table best first and
 * capped. Room and set keys are hexadecimal FNV-1a hashes.
 */
#include "session/records.h"

#include "game/pictures.h"
#include "session/play.h"
#include "session/room_sets.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

namespace {

std::uint64_t fnv1a(const std::uint8_t* bytes, std::size_t size) {
    // Each byte is folded in by xor, then multiply, so the key depends on the order of the bytes
    // as well as their values. The same 192 bytes give the same key in any set.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string hex16(std::uint64_t value) {
    char text[20];
    // Zero padding makes every key exactly 16 lowercase digits, which is the length the records
    // file allows for a room key.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Whether `a` is the better clear: fewer ticks, or as many and fewer bombs.
bool faster(const RoomRecord& a, const RoomRecord& b) {
    // 300 ticks with 5 bombs beats 300 ticks with 6. A clear equal in both is not faster, so a tie
    // leaves the kept record alone.
    return a.ticks < b.ticks || (a.ticks == b.ticks && a.bombs < b.bombs);
}

} // namespace

// A bomb's fuse counts 1 as it is dropped and 2 once that tick's bombs have
// moved: after a tick, a bomb at 2 was dropped in it.
constexpr int FuseAfterDropTick = 2;

int bombsDroppedThisTick(const EngineState& game) {
    // Counts every slot of the bomb table whose timer is 2, not only the first.
    return static_cast<int>(std::count(std::begin(game.BombTable.timer),
                                       std::end(game.BombTable.timer), FuseAfterDropTick));
}

RoomStart roomStartOf(const EngineState& game) {
    RoomStart start;
    start.mode = game.PlayMode;
    start.index = game.RoomIndex;
    // The clamp keeps the pointer inside the set; start.index keeps the unclamped value, which
    // startRoomFrom then refuses.
    const int index = std::clamp(game.RoomIndex, 0, RoomsPerSet - 1);
    // Test play with a test room copies that room; a loaded set copies its slot; anything else
    // copies the built-in room at the clamped index.
    const std::uint8_t* source = game.PlayMode == ModeTestPlay && game.TestRoom ? game.TestRoom
                                 : game.PlayMode == ModeLoadedSet
                                     ? game.LoadedRoomSet.data() + RoomBytes * index
                                     : BuiltInRoomSet.data() + RoomBytes * index;
    std::copy(source, source + RoomBytes, start.cells.begin());
    start.score = game.Score;
    start.lives = game.Lives;
    start.hiScore = game.HiScore;
    start.random = game.RandomState;
    start.spaceHeld = game.KeyState.space;
    start.heroineDx = game.Player.dx;
    start.heroineDy = game.Player.dy;
    start.heroineFacing = game.Player.facing;
    return start;
}

bool startRoomFrom(Game& game, const RoomStart& start) {
    // Every refusal happens before any start call, so a false return leaves the game untouched.
    if (start.index < 0 || start.index >= RoomsPerSet) return false;
    if (start.mode == ModeBuiltIn) {
        const std::uint8_t* own = BuiltInRoomSet.data() + RoomBytes * start.index;
        // A built-in start is accepted only when its cells match the program's own room at that
        // index.
        if (!std::equal(start.cells.begin(), start.cells.end(), own)) return false;
        game.startGame(start.index);
    } else if (start.mode == ModeLoadedSet) {
        // Only this room of the set is read until it is cleared.
        RoomSet set{};
        // The rest of the set stays zero; only this room's slot holds bytes.
        std::copy(start.cells.begin(), start.cells.end(), set.begin() + RoomBytes * start.index);
        game.startLoadedSet(set, start.index);
    } else {
        return false;
    }
    // These are set after the start call, so the recorded values replace whatever that call left.
    game.Score = start.score;
    game.Lives = start.lives;
    game.HiScore = start.hiScore;
    game.RandomState = start.random;
    game.KeyState.space = start.spaceHeld;
    game.Player.dx = start.heroineDx;
    game.Player.dy = start.heroineDy;
    game.Player.facing = start.heroineFacing;
    // Called last, once score, lives and high score hold the recorded values.
    game.drawStatusLine();
    return true;
}

std::string roomKey(const Room& cells) {
    return hex16(fnv1a(cells.data(), cells.size()));
}

std::string setKeyOf(const EngineState& game) {
    std::string shipped = playedShippedSet(game);
    // A non-empty answer from playedShippedSet wins. Otherwise only a loaded set gets a hash key,
    // and any other mode returns that empty answer.
    if (!shipped.empty() || game.PlayMode != ModeLoadedSet) return shipped;
    return "set-" + hex16(fnv1a(game.LoadedRoomSet.data(), game.LoadedRoomSet.size()));
}

const RoomRecord* Records::best(std::string_view room, bool assisted) const {
    // The first match is returned; addRecord keeps at most one record per room and kind.
    for (const RoomRecord& r : rooms)
        if (r.assisted == assisted && r.room() == room) return &r;
    return nullptr;
}

std::vector<ScoreEntry> Records::table(std::string_view set) const {
    std::vector<ScoreEntry> entries;
    for (const ScoreEntry& e : scores)
        if (e.set == set) entries.push_back(e);
    return entries;
}

std::string proveRecord(const RoomRecord& record) {
    // The cheap checks come before the sprite sheet and the replay.
    if (record.ticks < 1 || record.ticks > MaxRecordTicks)
        return "its time of " + std::to_string(record.ticks) + " ticks is out of range";
    if (record.bombs < 0) return "its count of bombs is negative";
    const RoomStart& start = record.start;
    if (start.score < 0 || start.lives < 0 || start.hiScore < 0)
        return "its start has a negative score or lives";
    Script script;
    ScriptError bad;
    if (!parseScript(record.keys, script, bad))
        return "its keys cannot be read (line " + std::to_string(bad.line) + ": " + bad.message +
               ")";
    // The script must last exactly the record's ticks, so the loop below plays all of them and no
    // more.
    if (script.ticks != record.ticks)
        return "its keys last " + std::to_string(script.ticks) + " ticks, not " +
               std::to_string(record.ticks);
    const Surface* sheet = builtInSpriteSheet();
    if (!sheet) return "the sprite sheet built into the program cannot be read";

    auto game = std::make_unique<Game>(nullptr, Drawing::Off);
    game->start(*sheet);
    if (!startRoomFrom(*game, start)) return "its start is no room of a game";

    std::uint8_t held = 0;
    std::int32_t bombs = 0;
    for (std::int64_t t = 1; t <= record.ticks; ++t) {
        // As in ScriptKeys::nextTick, the held mask turns each tick's keys into press and release
        // events.
        const std::vector<KeyEvent> events = script.eventsBefore(held, script.at(t));
        held = heldAfter(held, events);
        sendKeys(*game, events);
        game->tick();
        bombs += bombsDroppedThisTick(*game);
        // A lost life refuses the record even when the same tick would clear the room, since this
        // check comes first.
        if (game->DyingCounter != 0)
            return "she loses a life at tick " + std::to_string(t) + " of the replay";
        // The clear must fall on the recorded tick: keys that clear at tick 290 of a 301-tick
        // record are refused, and so is a clear with a different bomb count.
        if (game->GameState == StateClearPause) {
            if (t != record.ticks)
                return "the replay clears the room at tick " + std::to_string(t) + ", not " +
                       std::to_string(record.ticks);
            if (bombs != record.bombs)
                return "the replay drops " + std::to_string(bombs) + " bombs, not " +
                       std::to_string(record.bombs);
            return {};
        }
    }
    // The script ran out without the room being cleared.
    return "the replay does not clear the room in " + std::to_string(record.ticks) + " ticks";
}

bool addRecord(Records& records, RoomRecord record) {
    const std::string room = record.room();
    for (RoomRecord& kept : records.rooms) {
        // Records of another room or another kind are skipped, so a clean clear never replaces an
        // assisted one, nor the other way round.
        if (kept.assisted != record.assisted || kept.room() != room) continue;
        // When the new clear is not faster, the records stay unchanged and the new one is dropped.
        if (!faster(record, kept)) return false;
        kept = std::move(record);
        return true;
    }
    records.rooms.push_back(std::move(record));
    return true;
}

namespace {

// Where `entry` would stand among `set`'s entries (ordered best first), or
// ScoreTableSize and beyond when it does not enter.
int placeInTable(const Records& records, const ScoreEntry& entry) {
    // Ties count as above the newcomer, so it goes below them: with 900, 500 and 500 in the set, a
    // new 500 gets place 3.
    int place = 0;
    for (const ScoreEntry& e : records.scores)
        if (e.set == entry.set && e.score >= entry.score) ++place;
    return place;
}

} // namespace

bool entersTable(const Records& records, const ScoreEntry& entry) {
    return placeInTable(records, entry) < ScoreTableSize;
}

int addScore(Records& records, ScoreEntry entry) {
    const int place = placeInTable(records, entry);
    if (place >= ScoreTableSize) return -1;
    // The entries of each set are kept best first; the other sets stay as they are.
    std::vector<ScoreEntry> others, table;
    // Every entry is moved out, and records.scores is replaced below, so no moved-from entry stays
    // in use.
    for (ScoreEntry& e : records.scores)
        (e.set == entry.set ? table : others).push_back(std::move(e));
    table.insert(table.begin() + place, std::move(entry));
    // With ten entries already there, the inserted one pushes the eleventh off the end.
    if (table.size() > static_cast<std::size_t>(ScoreTableSize)) table.resize(ScoreTableSize);
    // This set's table moves to the end of scores, while the other sets keep their order.
    others.insert(others.end(), std::make_move_iterator(table.begin()),
                  std::make_move_iterator(table.end()));
    records.scores = std::move(others);
    return place;
}

int mergeRecords(Records& into, const Records& from) {
    int taken = 0;
    for (const RoomRecord& r : from.rooms)
        if (addRecord(into, r)) ++taken;
    for (const ScoreEntry& e : from.scores) {
        bool known = false;
        // Exact duplicates are skipped, so merging the same records twice takes nothing the second
        // time.
        for (const ScoreEntry& k : into.scores) known = known || k == e;
        if (!known && addScore(into, e) >= 0) ++taken;
    }
    return taken;
}
