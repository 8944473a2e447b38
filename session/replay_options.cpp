/*
 * Turns zommel-replay's arguments into ReplayOptions. Flags set a field, each other option takes
 * the next argument as its value, and numbers are checked against their ranges. The start asked
 * for is then checked as a whole by checkStart, with this program's own messages. Parsing fills a
 * local copy, so options changes only when the whole command line is accepted.
 */
#include "session/replay_options.h"

#include "game/rooms.h"
#include "session/script.h"

// Printed by runReplay for --help; an argument error only points to it with "(see --help)".
const char* const ReplayUsage =
    "usage: zommel-replay [--rooms FILE] [--room N | --test N] [--hi-score N]\n"
    "                     [--script FILE] [--ticks N] [--trace] [--frames DIR]\n"
    "                     [--png FILE]\n"
    "       zommel-replay --hash-png FILE\n"
    "\n"
    "Plays the game without a window, one tick of an input script after another.\n"
    "\n"
    "  --rooms FILE     play a room-set file as PLAY EDIT does, from its first room\n"
    "  --room N         start at room N (1 to 10) of the file or the built-in rooms\n"
    "  --test N         test-play room N of the file as the editor does\n"
    "  --hi-score N     the high score the title shows, in points (default 10000)\n"
    "  --script FILE    the keys of every tick, one line each ('-': standard input)\n"
    "  --ticks N        play N ticks (default: the length of the script)\n"
    "  --trace          print the state at the start and after each tick, in JSON\n"
    "  --frames DIR     write every frame to DIR as 000001.png, 000002.png, ...\n"
    "  --png FILE       write the last frame to FILE\n"
    "  --hash-png FILE  print the frame hash of a 512 x 416 picture and exit\n"
    "  --version        print the version and exit\n"
    "  --help           print this text and exit\n"
    "\n"
    "The script format, the trace and the exit statuses: man zommel-replay\n";

namespace {

// The highest high score a game can be given, in points: a score of that
// many hundreds still fits the game's counter.
constexpr std::int64_t MaxHiScorePoints = 99'999'999'900;

// A whole decimal number from `low` to `high`; anything else is refused.
bool parseNumber(const std::string& text, std::int64_t low, std::int64_t high,
                 std::int64_t& value) {
    // At most 12 digits keeps v below 10^12, so the sum cannot overflow int64 before the range
    // check. Leading zeros are allowed ("007" reads as 7), but the 13-character "0000000000001" is
    // refused.
    if (text.empty() || text.size() > 12) return false;
    std::int64_t v = 0;
    for (char c : text) {
        // No sign is read, so "-1" and "+1" are both refused.
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return false;
    value = v;
    return true;
}

} // namespace

bool parseReplayArguments(const std::vector<std::string>& args, ReplayOptions& options,
                          std::string& error) {
    ReplayOptions parsed;
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Flags take no value and may be repeated; only value options are recorded in seen.
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            continue;
        }
        if (name == "--version") {
            parsed.version = true;
            continue;
        }
        if (name == "--trace") {
            parsed.trace = true;
            continue;
        }
        const bool known = name == "--rooms" || name == "--room" || name == "--test" ||
                           name == "--hi-score" || name == "--script" || name == "--ticks" ||
                           name == "--frames" || name == "--png" || name == "--hash-png";
        if (!known) {
            error = "unknown argument '" + name + "'";
            return false;
        }
        // A value option given twice is an error; the last one does not win.
        for (const std::string& before : seen) {
            if (before == name) {
                error = name + " is given twice";
                return false;
            }
        }
        seen.push_back(name);
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // The next argument is always taken as the value, even one starting with "--": "--rooms
        // --trace" reads a room-set file named "--trace".
        const std::string& value = args[++i];
        std::int64_t number = 0;
        if (name == "--rooms") {
            parsed.roomsFile = value;
        } else if (name == "--room" || name == "--test") {
            if (!parseNumber(value, 1, RoomsPerSet, number)) {
                error = name + " takes a room from 1 to " + std::to_string(RoomsPerSet) +
                        ", not '" + value + "'";
                return false;
            }
            (name == "--room" ? parsed.room : parsed.testRoom) = static_cast<int>(number);
        } else if (name == "--hi-score") {
            // Points must be whole hundreds, the unit the game keeps: "10000" is stored as 100,
            // and "12345" is refused.
            if (!parseNumber(value, 0, MaxHiScorePoints, number) || number % 100 != 0) {
                error = "--hi-score takes a number of points, a multiple of 100, from 0 to " +
                        std::to_string(MaxHiScorePoints) + ", not '" + value + "'";
                return false;
            }
            // The largest value, 99,999,999,900 / 100 = 999,999,999, fits int32.
            parsed.hiScore = static_cast<std::int32_t>(number / 100);
        } else if (name == "--script") {
            parsed.scriptFile = value;
        } else if (name == "--ticks") {
            if (!parseNumber(value, 0, MaxScriptTicks, number)) {
                error = "--ticks takes a number of ticks from 0 to " +
                        std::to_string(MaxScriptTicks) + ", not '" + value + "'";
                return false;
            }
            parsed.ticks = number;
        } else if (name == "--frames") {
            parsed.framesDir = value;
        } else if (name == "--png") {
            parsed.pngFile = value;
        } else {
            parsed.hashPng = value;
        }
    }
    // --help and --version are not in seen, so only the value options and --trace conflict with
    // --hash-png.
    if (parsed.hashPng && (seen.size() > 1 || parsed.trace)) {
        error = "--hash-png goes with no other option";
        return false;
    }
    static constexpr StartWords Words = {
        "--room and --test take a room from 1 to 10",
        "--room and --test cannot be given together",
        "--test plays a room of a room-set file: give the file with --rooms",
    };
    // The room options are checked together after every argument has been read, so their order
    // does not matter here.
    if (!checkStart(parsed.gameStart(), Words, error)) return false;
    options = std::move(parsed);
    return true;
}
