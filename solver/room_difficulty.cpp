/*
 * Turns a room's measured figures into difficulty points and stars, and writes and reads the stars
 * table. measureSolution replays a committed script, counting the bombs it drops and failing on
 * any lost life. measureSearch reruns the solver, and countRoomContents counts what the room
 * holds. difficultyPoints weighs all those figures together. starsTableLine and readStarsTableLine
 * use one field order, and starOrderProblems and starMedian judge a whole set's stars.
 */
#include "solver/room_difficulty.h"

#include "session/replay.h"
#include "solver/solver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

constexpr double TicksPerPoint = 200;
constexpr double BombsPerPoint = 20;
constexpr double SearchTicksForNoPoint = 16384; // a search this short costs nothing
constexpr double PointsPerApple = 0.15;
constexpr double PointsPerAppleInBrick = 0.5;
constexpr double PointsPerEnemy = 1.5;

} // namespace

// The columns are named in the order starsTableLine writes them and readStarsTableLine reads them.
const char* const StarsTableHeading =
    "# set\troom\tstars\tsolution_ticks\tbombs\tsearch_ticks\tapples\tapples_in_bricks\tenemies";

double difficultyPoints(const RoomFigures& f) {
    // The term is floored at zero, so a short search costs nothing: 65536 search ticks give
    // log2(4) = 2 points, 8192 give 0 rather than -1, and 0 ticks (log2 of zero) also give 0.
    const double search = std::max(0.0, std::log2(double(f.searchTicks) / SearchTicksForNoPoint));
    // For example, 600 ticks, 10 bombs and 3 loose apples give 3 + 0.5 + 0.45 = 3.95 points.
    return double(f.solutionTicks) / TicksPerPoint + f.bombs / BombsPerPoint + search +
           PointsPerApple * f.apples + PointsPerAppleInBrick * f.applesInBricks +
           PointsPerEnemy * f.enemies;
}

int difficultyStars(const RoomFigures& figures) {
    const double points = difficultyPoints(figures);
    int stars = MinStars;
    // Each threshold reached adds one: 8 points pass 4 and 7 only, giving MinStars plus two.
    for (const double reached : StarPoints) stars += points >= reached;
    return stars;
}

void countRoomContents(const std::uint8_t* room, RoomFigures& figures) {
    // Only the content counts are reset; the solution and search figures already in `figures` are
    // kept.
    figures.apples = figures.applesInBricks = figures.enemies = 0;
    bool heroine = false;
    for (int i = 0; i < RoomBytes; ++i) {
        switch (room[i]) {
        case CodeApple:
            ++figures.apples;
            break;
        case CodeAppleInBrick:
            ++figures.apples;
            ++figures.applesInBricks;
            break;
        case CodeEnemy:
            ++figures.enemies;
            break;
        case CodeHeroine:
            // The first start is hers; every later one is an enemy's.
            figures.enemies += heroine;
            heroine = true;
            break;
        default:
            break;
        }
    }
}

bool measureSolution(const ReplayOptions& start, const Script& script, RoomFigures& figures,
                     std::string& why) {
    Replay replay(Drawing::Off);
    if (!replay.start(start, why)) return false;
    const Game& game = replay.game();
    const int lives = game.Lives;
    figures.solutionTicks = script.ticks;
    figures.bombs = 0;
    for (std::int64_t t = 1; t <= script.ticks; ++t) {
        // The table is copied before the tick so that each slot's fuse can be compared with its
        // value afterwards.
        const BombTableRecord before = game.BombTable;
        replay.tick(script, t);
        // A fuse only counts up, so a slot whose count is new or lower holds a new bomb.
        for (int i = 0; i < BombSlots; ++i) {
            const int now = game.BombTable.timer[i];
            figures.bombs += now != 0 && (before.timer[i] == 0 || now <= before.timer[i]);
        }
        // Any death or lost life ends the measure at once, naming the tick.
        if (game.DyingCounter != 0 || game.Lives != lives) {
            why = "she loses a life in tick " + std::to_string(t);
            return false;
        }
    }
    // After the script's last tick the game must stand in the clear pause; a script that stops
    // short of it fails.
    if (game.GameState != StateClearPause) {
        why = "the room is not cleared at the end";
        return false;
    }
    return true;
}

bool measureSearch(const ReplayOptions& start, double seconds, RoomFigures& figures,
                   std::string& why) {
    Replay replay(Drawing::Off);
    if (!replay.start(start, why)) return false;
    SolverSettings settings;
    settings.seconds = seconds;
    // Apart from the time limit, the solver runs with default settings, so each run searches the
    // same way.
    const SolveResult result = solveRoom(replay.game().state(), settings);
    if (result.outcome != SolveOutcome::Solved) {
        why = result.reason.empty() ? "no solution found in time" : result.reason;
        return false;
    }
    figures.searchTicks = result.progress.ticks;
    return true;
}

std::string starsTableLine(const std::string& set, int room, const RoomFigures& f) {
    std::ostringstream line;
    line << set << '\t' << room << '\t' << difficultyStars(f) << '\t' << f.solutionTicks << '\t'
         << f.bombs << '\t' << f.searchTicks << '\t' << f.apples << '\t' << f.applesInBricks << '\t'
         << f.enemies;
    return line.str();
}

bool readStarsTableLine(const std::string& line, std::string& set, int& room, int& stars,
                        RoomFigures& f) {
    std::istringstream fields(line);
    // Empty lines and '#' lines are refused before parsing. Fields are read whitespace-separated
    // in the order starsTableLine writes them, and a short or malformed line fails the stream.
    return !line.empty() && line[0] != '#' &&
           bool(fields >> set >> room >> stars >> f.solutionTicks >> f.bombs >> f.searchTicks >>
                f.apples >> f.applesInBricks >> f.enemies);
}

std::vector<std::string> starOrderProblems(const ShippedSet& set) {
    std::vector<std::string> problems;
    // Only a fall by more than one is a fault: 4 then 3 passes, 4 then 2 fails, and rises always
    // pass. Rooms are named from 1.
    for (int i = 1; i < RoomsPerSet; ++i)
        if (set.stars[i] < set.stars[i - 1] - 1)
            problems.push_back(set.name + ": room " + std::to_string(i + 1) + " has " +
                               std::to_string(set.stars[i]) + " stars after room " +
                               std::to_string(i) + "'s " + std::to_string(set.stars[i - 1]));
    return problems;
}

double starMedian(const ShippedSet& set) {
    std::array<int, RoomsPerSet> stars = set.stars;
    std::sort(stars.begin(), stars.end());
    // Takes the two sorted values on either side of the middle; for example, 2 and 3 give 2.5.
    return (stars[RoomsPerSet / 2 - 1] + stars[RoomsPerSet / 2]) / 2.0;
}
