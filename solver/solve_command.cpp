#include "solver/solve_command.h"

#include "session/replay.h"
#include "session/version.h"
#include "solver/solver.h"

#include <cstdio>
#include <ostream>
#include <sstream>

const char* const SolveUsage =
    "usage: zommel-solve [--rooms FILE] (--room N | --test N) [--seconds S] [--progress]\n"
    "\n"
    "Searches the game's rules for input that clears a room, every apple and then out\n"
    "at the top with no life lost, and prints it as a script for zommel-replay.\n"
    "\n"
    "  --rooms FILE     solve a room of this room-set file (default: the built-in rooms)\n"
    "  --room N         room N (1 to 10), played as a new game or PLAY EDIT plays it\n"
    "  --test N         room N (1 to 10) of the file, played as TEST PLAY plays it\n"
    "  --seconds S      give up after S seconds (default 60)\n"
    "  --progress       print how the search goes on standard error, once a second\n"
    "  --version        print the version and exit\n"
    "  --help           print this text and exit\n"
    "\n"
    "Exit status: 0 found, 1 not found in time, 2 bad input, 3 the room cannot be\n"
    "cleared (and why). More: man zommel-solve\n";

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

// Whether `script`, replayed from the start `options` give, clears the room
// with no life lost: what the search found must be what the game does.
bool replaysToTheClear(const ReplayOptions& options, const std::string& text) {
    Script script;
    ScriptError bad;
    if (!parseScript(text, script, bad)) return false;
    Replay replay(Drawing::Off);
    std::string error;
    if (!replay.start(options, error)) return false;
    const int lives = replay.game().Lives;
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        replay.tick(script, t);
        if (replay.game().deathTicks != 0 || replay.game().Lives != lives) return false;
    }
    return replay.game().GameState == StateClearPause;
}

std::string describe(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

} // namespace

int runSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto fail = [&err](int status, const std::string& message) {
        err << ProgramName << ": " << message << '\n';
        return status;
    };

    SolverSettings settings;
    bool showProgress = false;
    std::vector<std::string> roomArgs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            out << SolveUsage;
            return SolveFound;
        }
        if (name == "--version") {
            out << ProgramName << ' ' << ZOMMEL_VERSION << '\n';
            return SolveFound;
        }
        if (name == "--progress") {
            showProgress = true;
        } else if (name == "--seconds") {
            if (i + 1 >= args.size())
                return fail(SolveBadInput, "--seconds needs a value (see --help)");
            if (!parseSeconds(args[++i], settings.seconds)) {
                const std::string why =
                    "--seconds takes a time in seconds, more than 0 and at most " +
                    std::to_string(int(MaxSeconds)) + ", not '" + args[i] + "' (see --help)";
                return fail(SolveBadInput, why);
            }
        } else if (name == "--rooms" || name == "--room" || name == "--test") {
            roomArgs.push_back(name);
            if (i + 1 < args.size()) roomArgs.push_back(args[++i]);
        } else {
            return fail(SolveBadInput, "unknown argument '" + name + "' (see --help)");
        }
    }
    ReplayOptions options;
    std::string error;
    if (!parseReplayArguments(roomArgs, options, error))
        return fail(SolveBadInput, error + " (see --help)");
    if (!options.room && !options.testRoom)
        return fail(SolveBadInput, "give the room to solve with --room N or --test N (see --help)");

    Replay replay(Drawing::Off);
    if (!replay.start(options, error)) return fail(SolveBadInput, error);

    auto report = [&err](const SolverProgress& p) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "%s: %.0f s, %llu ticks played, %zu stepping stones, %d of %d apples\n",
                      ProgramName, p.seconds, static_cast<unsigned long long>(p.states), p.stones,
                      p.applesTaken, p.applesTotal);
        err << line << std::flush;
    };
    const SolveResult result =
        solveRoom(replay.game().state(), settings,
                  showProgress ? std::function<void(const SolverProgress&)>(report) : nullptr);
    const std::string room = options.testRoom ? "room " + std::to_string(options.testRoom)
                                              : "room " + std::to_string(options.room);
    switch (result.outcome) {
    case SolveOutcome::Impossible:
        return fail(SolveImpossible, room + " cannot be cleared: " + result.reason);
    case SolveOutcome::NotFound:
    case SolveOutcome::Cancelled: {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", settings.seconds);
        return fail(SolveNotFound,
                    "no way to clear " + room + " found in " + seconds + " s (at most " +
                        std::to_string(result.progress.applesTaken) + " of " +
                        std::to_string(result.progress.applesTotal) + " apples taken)");
    }
    case SolveOutcome::Solved:
        break;
    }

    std::ostringstream script;
    script << "# args: " << describe(roomArgs) << "\n# " << ProgramName << ": " << room
           << " cleared in " << result.ticks.size() << " ticks with no life lost\n"
           << solutionScript(result.ticks);
    if (!replaysToTheClear(options, script.str()))
        return fail(SolveNotFound, "the way found for " + room + " does not replay to its clear");
    out << script.str();
    out.flush();
    if (!out) return fail(SolveBadInput, "cannot write the script to standard output");
    if (showProgress) report(result.progress);
    return SolveFound;
}
