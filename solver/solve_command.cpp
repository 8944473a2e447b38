#include "solver/solve_command.h"

#include "session/replay.h"
#include "session/version.h"
#include "solver/hint.h"
#include "solver/solver.h"

#include <cstdio>
#include <iostream>
#include <ostream>
#include <sstream>

const char* const SolveUsage =
    "usage: zommel-solve [--rooms FILE] (--room N | --test N) [--after SCRIPT]\n"
    "                    [--seconds S] [--progress]\n"
    "\n"
    "Searches the game's rules for input that clears a room, every apple and then out\n"
    "at the top with no life lost, and prints it as a script for zommel-replay.\n"
    "\n"
    "  --rooms FILE     solve a room of this room-set file (default: the built-in rooms)\n"
    "  --room N         room N (1 to 10), played as a new game or PLAY EDIT plays it\n"
    "  --test N         room N (1 to 10) of the file, played as TEST PLAY plays it\n"
    "  --after SCRIPT   solve from where the keys of SCRIPT (a zommel-replay script)\n"
    "                   leave the room, and print only the keys that follow them\n"
    "  --seconds S      give up after S seconds (default 60)\n"
    "  --progress       print how the search goes on standard error, once a second\n"
    "  --version        print the version and exit\n"
    "  --help           print this text and exit\n"
    "\n"
    "Exit status: 0 found, 1 not found in time, 2 bad input, 3 the room (or the\n"
    "position after SCRIPT) cannot be cleared, and why. More: man zommel-solve\n";

namespace {

const char* const ProgramName = "zommel-solve";
constexpr double MaxSeconds = 24 * 3600;

bool parseSeconds(const std::string& text, double& seconds) {
    if (text.empty() || text.size() > 12) return false;
    std::size_t used = 0;
    try {
        seconds = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && seconds > 0 && seconds <= MaxSeconds;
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
    for (std::int64_t t = 1; t <= before.ticks; ++t) replay.tick(before, t);
    const int lives = replay.game().Lives;
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        replay.tick(script, t);
        if (replay.game().DyingCounter != 0 || replay.game().Lives != lives) return false;
    }
    return replay.game().GameState == StateClearPause;
}

std::string describe(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

// What the command line asks for.
struct SolveArguments {
    enum class Request { Solve, Help, Version };
    Request request = Request::Solve;
    SolverSettings settings;
    bool showProgress = false;
    std::vector<std::string> roomArgs; // --rooms, --room and --test as given
    ReplayOptions room;                // the same, read
    std::string after;                 // --after: the script played first
};

// Reads the arguments in order; --help and --version end the reading. False
// with the message for the first argument that cannot be used.
bool readArguments(const std::vector<std::string>& args, SolveArguments& parsed,
                   std::string& error) {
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
        } else if (name == "--seconds") {
            if (i + 1 >= args.size()) {
                error = "--seconds needs a value (see --help)";
                return false;
            }
            if (!parseSeconds(args[++i], parsed.settings.seconds)) {
                error = "--seconds takes a time in seconds, more than 0 and at most " +
                        std::to_string(int(MaxSeconds)) + ", not '" + args[i] + "' (see --help)";
                return false;
            }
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
    if (!parsed.room.room && !parsed.room.testRoom) {
        error = "give the room to solve with --room N or --test N (see --help)";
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
    if (!replay.start(args.room, error)) return fail(SolveBadInput, error);

    auto report = [&err](const SolverProgress& p) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "%s: %.0f s, %llu ticks played, %zu stepping stones, %d of %d apples\n",
                      ProgramName, p.seconds, static_cast<unsigned long long>(p.ticks), p.stones,
                      p.applesTaken, p.applesTotal);
        err << line << std::flush;
    };
    const SolveResult result =
        solveRoom(replay.game().state(), args.settings,
                  args.showProgress ? std::function<void(const SolverProgress&)>(report) : nullptr);
    const std::string room = args.room.testRoom ? "room " + std::to_string(args.room.testRoom)
                                                : "room " + std::to_string(args.room.room);
    switch (result.outcome) {
    case SolveOutcome::Impossible:
        return fail(SolveImpossible, room + " cannot be cleared: " + result.reason);
    case SolveOutcome::NotFound:
    case SolveOutcome::Cancelled: {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", args.settings.seconds);
        return fail(SolveNotFound,
                    "no way to clear " + room + " found in " + seconds + " s (at most " +
                        std::to_string(result.progress.applesTaken) + " of " +
                        std::to_string(result.progress.applesTotal) + " apples taken)");
    }
    case SolveOutcome::Solved:
        break;
    }

    std::ostringstream script;
    script << "# args: " << describe(args.roomArgs) << "\n# " << ProgramName << ": " << room
           << " cleared in " << result.ticks.size() << " ticks with no life lost\n"
           << solutionScript(result.ticks);
    if (!replaysToTheClear(args.room, Script{}, script.str()))
        return fail(SolveNotFound, "the way found for " + room + " does not replay to its clear");
    out << script.str();
    out.flush();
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
    if (!readScript(args.after, std::cin, before, error)) return fail(SolveBadInput, error);
    for (std::int64_t t = 1; t <= before.ticks; ++t) replay.tick(before, t);

    const std::string room = args.room.testRoom ? "room " + std::to_string(args.room.testRoom)
                                                : "room " + std::to_string(args.room.room);
    const std::string where =
        room + " after the " + std::to_string(before.ticks) + " ticks of " + args.after;
    const Game& game = replay.game();
    if (game.GameState != StatePlay) {
        const bool cleared = game.GameState >= StateClearPause && game.GameState <= StateClearWait;
        return fail(SolveBadInput, cleared ? where + " is cleared already"
                                           : "no room is being played after the " +
                                                 std::to_string(before.ticks) + " ticks of " +
                                                 args.after);
    }
    HintSettings settings;
    settings.seconds = args.settings.seconds;
    settings.seed = args.settings.seed;
    settings.ghostTicks = 0;
    const Hint hint = findHint(game.state(), replay.held(), settings);
    switch (hint.outcome) {
    case HintOutcome::Lost:
    case HintOutcome::NotInPlay:
        return fail(SolveImpossible, where + " cannot be cleared: " + hint.reason);
    case HintOutcome::NotFound:
    case HintOutcome::Cancelled:
        return fail(SolveNotFound, "no way on from " + where + " found in " +
                                       std::to_string(int(settings.seconds + 0.5)) + " s");
    case HintOutcome::Found:
        break;
    }

    std::ostringstream script;
    script << "# args: " << describe(args.roomArgs) << " --after " << args.after << "\n# "
           << ProgramName << ": " << room << " cleared " << hint.ticks.size() << " ticks after the "
           << before.ticks << " of " << args.after << ", with no life lost after them\n"
           << solutionScript(hint.ticks, replay.held());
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
