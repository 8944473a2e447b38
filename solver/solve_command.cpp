/*
 * Runs zommel-solve: reads the arguments, starts the named room in a replay that draws nothing,
 * and searches for a way to clear it. Without --after, solveRoom searches from the room start, and
 * with --shortest, shortenSolution then works on the way found with whatever time and tick budget
 * remain. With --after, the given script is played first and the hint search continues from where
 * it leaves the room. In either case the found ticks are written as a script under two comment
 * lines, parsed back, and replayed from scratch. The script is printed only if that replay ends at
 * the clear pause with no life lost; errors and progress lines go to the error stream, and the
 * return value is a SolveStatus.
 */
#include "solver/solve_command.h"

#include "session/replay.h"
#include "session/version.h"
#include "solver/hint.h"
#include "solver/shorten.h"
#include "solver/solver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <sstream>

const char* const SolveUsage =
    "usage: zommel-solve [--rooms FILE] (--room N | --test N) [--after SCRIPT | --shortest]\n"
    "                    [--seconds S] [--budget M] [--progress]\n"
    "\n"
    "Searches the game's rules for input that clears a room, every apple and then out\n"
    "at the top with no life lost, and prints it as a script for zommel-replay.\n"
    "\n"
    "  --rooms FILE     solve a room of this room-set file (default: the built-in rooms)\n"
    "  --room N         room N (1 to 10), played as a new game or PLAY EDIT plays it\n"
    "  --test N         room N (1 to 10) of the file, played as TEST PLAY plays it\n"
    "  --after SCRIPT   solve from where the keys of SCRIPT (a zommel-replay script)\n"
    "                   leave the room, and print only the keys that follow them\n"
    "  --shortest       once a way is found, keep shortening it until the time or the\n"
    "                   budget runs out, and print the quickest way found\n"
    "  --seconds S      give up (or stop shortening) after S seconds (default 60)\n"
    "  --budget M       the same after M million ticks played: unlike the seconds, the\n"
    "                   same answer on every machine\n"
    "  --progress       print how the search goes on standard error, once a second\n"
    "  --version        print the version and exit\n"
    "  --help           print this text and exit\n"
    "\n"
    "Exit status: 0 found, 1 not found in time, 2 bad input, 3 the room (or the\n"
    "position after SCRIPT) cannot be cleared, and why. More: man zommel-solve\n";

namespace {

const char* const ProgramName = "zommel-solve";
// 86400 seconds, one day.
constexpr double MaxSeconds = 24 * 3600;
constexpr double MaxBudget = 1e6; // million ticks: some days of play
// Converts the --budget value, given in millions, to ticks.
constexpr double TicksPerBudget = 1e6;

// A number more than 0 and at most `most`.
bool parseAmount(const std::string& text, double most, double& amount) {
    // The length cap limits the text given to stod. The whole text must be used, so "5s" is
    // refused, and stod's throws on no digits or out of range become false. "nan" fails the test
    // amount > 0, and "inf" is above `most`.
    if (text.empty() || text.size() > 12) return false;
    std::size_t used = 0;
    try {
        amount = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && amount > 0 && amount <= most;
}

// Whether `script`, replayed from the start `options` give after the keys
// of `before`, clears the room with no life lost: what the search found must
// be what the game does.
bool replaysToTheClear(const ReplayOptions& options, const Script& before,
                       const std::string& text) {
    Script script;
    ScriptError bad;
    if (!parseScript(text, script, bad)) return false;
    Replay replay(Drawing::Off);
    std::string error;
    if (!replay.start(options, error)) return false;
    // Ticks are numbered from 1 through the script's count. Lives are read after the prefix, so
    // only a life lost during `text` fails.
    for (std::int64_t t = 1; t <= before.ticks; ++t) replay.tick(before, t);
    const int lives = replay.game().Lives;
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        replay.tick(script, t);
        // The check runs after every tick, so the replay fails as soon as dying starts, even
        // before a life is taken.
        if (replay.game().DyingCounter != 0 || replay.game().Lives != lives) return false;
    }
    // The game must be in StateClearPause right after the script's last tick.
    return replay.game().GameState == StateClearPause;
}

// The limits of a search, as words: "60 s", "60 s or 2 million ticks".
std::string limits(const SolverSettings& settings) {
    char words[64];
    // For example, seconds 60 with tickBudget 2000000 gives "60 s or 2 million ticks"; the second
    // part is written after the first part's length.
    int length = std::snprintf(words, sizeof words, "%g s", settings.seconds);
    if (settings.tickBudget)
        std::snprintf(words + length, sizeof words - static_cast<std::size_t>(length),
                      " or %g million ticks",
                      static_cast<double>(settings.tickBudget) / TicksPerBudget);
    return words;
}

std::string describe(const std::vector<std::string>& args) {
    std::string text;
    // Joins the words with single spaces; an empty list gives an empty string.
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

// What the command line asks for.
struct SolveArguments {
    enum class Request { Solve, Help, Version };
    Request request = Request::Solve;
    SolverSettings settings;
    bool shortest = false;
    bool showProgress = false;
    // Kept as given, so parseReplayArguments reads them and the script's "# args:" line can repeat
    // them.
    std::vector<std::string> roomArgs; // --rooms, --room and --test as given
    ReplayOptions room;                // the same, read
    std::string after;                 // --after: the script played first
};

// Reads the arguments in order; --help and --version end the reading. False
// with the message for the first argument that cannot be used.
bool readArguments(const std::vector<std::string>& args, SolveArguments& parsed,
                   std::string& error) {
    // Reading goes left to right, so a bad argument before --help fails first, and a later
    // --seconds or --budget replaces an earlier one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            parsed.request = SolveArguments::Request::Help;
            return true;
        }
        if (name == "--version") {
            parsed.request = SolveArguments::Request::Version;
            return true;
        }
        if (name == "--progress") {
            parsed.showProgress = true;
        } else if (name == "--shortest") {
            parsed.shortest = true;
        } else if (name == "--seconds" || name == "--budget") {
            if (i + 1 >= args.size()) {
                error = name + " needs a value (see --help)";
                return false;
            }
            const bool seconds = name == "--seconds";
            double amount = 0;
            if (!parseAmount(args[++i], seconds ? MaxSeconds : MaxBudget, amount)) {
                error = name + " takes " +
                        (seconds ? "a time in seconds" : "a number of million ticks") +
                        ", more than 0 and at most " +
                        std::to_string(int(seconds ? MaxSeconds : MaxBudget)) + ", not '" +
                        args[i] + "' (see --help)";
                return false;
            }
            if (seconds)
                parsed.settings.seconds = amount;
            else
                parsed.settings.tickBudget =
                    std::max<std::uint64_t>(1, std::llround(amount * TicksPerBudget));
        } else if (name == "--after") {
            if (i + 1 >= args.size()) {
                error = "--after needs a script (see --help)";
                return false;
            }
            parsed.after = args[++i];
            if (parsed.after.empty()) {
                error = "--after needs a script (see --help)";
                return false;
            }
        } else if (name == "--rooms" || name == "--room" || name == "--test") {
            parsed.roomArgs.push_back(name);
            // The next word is taken as the value whatever it is; a missing value is left for
            // parseReplayArguments to report.
            if (i + 1 < args.size()) parsed.roomArgs.push_back(args[++i]);
        } else {
            error = "unknown argument '" + name + "' (see --help)";
            return false;
        }
    }
    if (!parseReplayArguments(parsed.roomArgs, parsed.room, error)) {
        error += " (see --help)";
        return false;
    }
    // A room number of 0 means it was not given; --rooms alone names no room.
    if (!parsed.room.room && !parsed.room.testRoom) {
        error = "give the room to solve with --room N or --test N (see --help)";
        return false;
    }
    if (parsed.shortest && !parsed.after.empty()) {
        error = "--shortest shortens a way from the room's start, not one after --after (see "
                "--help)";
        return false;
    }
    return true;
}

// Solves the room the arguments name and prints its script. Returns the exit status.
int solve(const SolveArguments& args, std::ostream& out, std::ostream& err) {
    auto fail = [&err](int status, const std::string& message) {
        err << ProgramName << ": " << message << '\n';
        return status;
    };

    Replay replay(Drawing::Off);
    std::string error;
    // A bad room-set file or room number fails here, as bad input.
    if (!replay.start(args.room, error)) return fail(SolveBadInput, error);

    // The same reporter serves the first search, the shortening and the final line after the
    // script is printed.
    auto report = [&err](const SolverProgress& p) {
        char line[200];
        int length =
            std::snprintf(line, sizeof line,
                          "%s: %.0f s, %llu ticks played, %zu stepping stones, %d of %d apples",
                          ProgramName, p.seconds, static_cast<unsigned long long>(p.ticks),
                          p.stones, p.applesTaken, p.applesTotal);
        if (p.bestTicks > 0)
            std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                          ", the quickest way %d ticks", p.bestTicks);
        err << line << '\n' << std::flush;
    };
    SolveResult result =
        solveRoom(replay.game().state(), args.settings,
                  args.showProgress ? std::function<void(const SolverProgress&)>(report) : nullptr);
    const std::string room = args.room.testRoom ? "room " + std::to_string(args.room.testRoom)
                                                : "room " + std::to_string(args.room.room);
    switch (result.outcome) {
    case SolveOutcome::Impossible:
        return fail(SolveImpossible, room + " cannot be cleared: " + result.reason);
    case SolveOutcome::NotFound:
    // Cancelled is reported the same as a way not found in time.
    case SolveOutcome::Cancelled: {
        return fail(SolveNotFound,
                    "no way to clear " + room + " found in " + limits(args.settings) +
                        " (at most " + std::to_string(result.progress.applesTaken) + " of " +
                        std::to_string(result.progress.applesTotal) + " apples taken)");
    }
    case SolveOutcome::Solved:
        break;
    }

    std::string how;
    if (args.shortest) {
        // Shortening gets what the first search left. For example, 60 s with 12.5 s used leaves
        // 47.5 s. A budget of 2000000 ticks after 2500000 played is clamped to 0 by the min
        // instead of wrapping, and timeLeft then treats it as used up, since a budget was given.
        const SolverProgress first = result.progress;
        SolverSettings more = args.settings;
        more.seconds -= first.seconds;
        if (more.tickBudget) more.tickBudget -= std::min(more.tickBudget, first.ticks);
        const bool timeLeft = more.seconds > 0 && (!args.settings.tickBudget || more.tickBudget);
        if (timeLeft) {
            result = shortenSolution(
                replay.game().state(), result.ticks, more,
                args.showProgress ? std::function<void(const SolverProgress&)>(report) : nullptr);
            // The first search's seconds and ticks are added, so the final progress line counts
            // both; the stone count stays the first search's.
            result.progress.seconds += first.seconds;
            result.progress.ticks += first.ticks;
            result.progress.stones = first.stones;
        }
        char words[96];
        // The header names the tick budget when the ticks played reached it, and otherwise the
        // seconds. When no shortening ran, the first search's totals decide.
        if (args.settings.tickBudget && result.progress.ticks >= args.settings.tickBudget)
            std::snprintf(words, sizeof words, ", the quickest found in %g million ticks",
                          static_cast<double>(args.settings.tickBudget) / TicksPerBudget);
        else
            std::snprintf(words, sizeof words, ", the quickest found in %g s",
                          args.settings.seconds);
        how = words;
    }

    std::ostringstream script;
    script << "# args: " << describe(args.roomArgs) << "\n# " << ProgramName << ": " << room
           << " cleared in " << result.ticks.size() << " ticks with no life lost" << how << "\n"
           << solutionScript(result.ticks);
    // An empty prefix, so the check replays from the same start the search used.
    if (!replaysToTheClear(args.room, Script{}, script.str()))
        return fail(SolveNotFound, "the way found for " + room + " does not replay to its clear");
    out << script.str();
    out.flush();
    // The stream is checked after the flush, so a failed write gives status 2 even if part of the
    // script went out.
    if (!out) return fail(SolveBadInput, "cannot write the script to standard output");
    if (args.showProgress) report(result.progress);
    return SolveFound;
}

// Solves from where the keys of --after leave the room, through HINT's own
// search, and prints the keys that follow them. Returns the exit status.
int solveAfter(const SolveArguments& args, std::ostream& out, std::ostream& err) {
    auto fail = [&err](int status, const std::string& message) {
        err << ProgramName << ": " << message << '\n';
        return status;
    };
    Replay replay(Drawing::Off);
    std::string error;
    if (!replay.start(args.room, error)) return fail(SolveBadInput, error);
    Script before;
    // The script played first is read through readScript, which is given standard input as well as
    // the --after text.
    if (!readScript(args.after, std::cin, before, error)) return fail(SolveBadInput, error);
    for (std::int64_t t = 1; t <= before.ticks; ++t) replay.tick(before, t);

    const std::string room = args.room.testRoom ? "room " + std::to_string(args.room.testRoom)
                                                : "room " + std::to_string(args.room.room);
    const std::string where =
        room + " after the " + std::to_string(before.ticks) + " ticks of " + args.after;
    const Game& game = replay.game();
    // Only StatePlay can be searched from. The states from StateClearPause through StateClearWait
    // count as already cleared, which relies on those values being contiguous; any other state
    // means no room is in play.
    if (game.GameState != StatePlay) {
        const bool cleared = game.GameState >= StateClearPause && game.GameState <= StateClearWait;
        return fail(SolveBadInput, cleared ? where + " is cleared already"
                                           : "no room is being played after the " +
                                                 std::to_string(before.ticks) + " ticks of " +
                                                 args.after);
    }
    // The hint search takes the command line's seconds, seed and tick budget.
    HintSettings settings;
    settings.seconds = args.settings.seconds;
    settings.seed = args.settings.seed;
    settings.tickBudget = args.settings.tickBudget;
    settings.ghostTicks = 0;
    // The keys held after the prefix go to the search, and to solutionScript below, so the printed
    // keys start from the same held state.
    const Hint hint = findHint(game.state(), replay.held(), settings);
    switch (hint.outcome) {
    case HintOutcome::Lost:
    case HintOutcome::NotInPlay:
        return fail(SolveImpossible, where + " cannot be cleared: " + hint.reason);
    case HintOutcome::NotFound:
    case HintOutcome::Cancelled:
        return fail(SolveNotFound,
                    "no way on from " + where + " found in " + limits(args.settings));
    case HintOutcome::Found:
        break;
    }

    std::ostringstream script;
    script << "# args: " << describe(args.roomArgs) << " --after " << args.after << "\n# "
           << ProgramName << ": " << room << " cleared " << hint.ticks.size() << " ticks after the "
           << before.ticks << " of " << args.after << ", with no life lost after them\n"
           << solutionScript(hint.ticks, replay.held());
    // The prefix is played again first, so the check starts where the search did.
    if (!replaysToTheClear(args.room, before, script.str()))
        return fail(SolveNotFound, "the way found from " + where + " does not replay to its clear");
    out << script.str();
    out.flush();
    if (!out) return fail(SolveBadInput, "cannot write the script to standard output");
    if (args.showProgress) {
        char line[96];
        std::snprintf(line, sizeof line, "%s: a way on found in %.2f s\n", ProgramName,
                      hint.seconds);
        err << line << std::flush;
    }
    return SolveFound;
}

} // namespace

// Argument errors return 2 before any room is started. --help and --version write to `out` and
// return 0. --after selects solveAfter; otherwise solve runs.
int runSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SolveArguments parsed;
    std::string error;
    if (!readArguments(args, parsed, error)) {
        err << ProgramName << ": " << error << '\n';
        return SolveBadInput;
    }
    switch (parsed.request) {
    case SolveArguments::Request::Help:
        out << SolveUsage;
        return SolveFound;
    case SolveArguments::Request::Version:
        out << ProgramName << ' ' << ZOMMEL_VERSION << '\n';
        return SolveFound;
    case SolveArguments::Request::Solve:
        break;
    }
    if (!parsed.after.empty()) return solveAfter(parsed, out, err);
    return solve(parsed, out, err);
}
