/*
 * Measures how long findHint takes from positions spread along each built-in room's shipped
 * solution. For each room that has a solution, it replays the script undrawn to 0%, 10%, … 90% of
 * its ticks and runs one hint from there. It records the hint's own reported seconds and the
 * process time per search into a HintTimes. The helpers above turn those samples into a median, a
 * worst value and a count under a threshold, and each gives 0 when there are no samples.
 */
#include "bench/hint_along.h"

#include "session/replay.h"
#include "solver/hint.h"
#include "solver/solutions.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

constexpr double MeasuredSeconds = 10;

double processSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Upper median: with an even count it takes the later middle value, so for 4 sorted samples it
    // returns index 2.
    return v.empty() ? 0 : v[v.size() / 2];
}

double worstOf(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace

double HintTimes::median() const {
    return medianOf(wall);
}
double HintTimes::worst() const {
    return worstOf(wall);
}
double HintTimes::medianCpu() const {
    return medianOf(cpu);
}
double HintTimes::worstCpu() const {
    return worstOf(cpu);
}
int HintTimes::under(double seconds) const {
    // Only the wall times are counted, and only when strictly below the threshold, so a position
    // taking exactly 1 s is left out.
    return static_cast<int>(
        std::count_if(wall.begin(), wall.end(), [seconds](double s) { return s < seconds; }));
}

HintTimes hintAlongSolutions(int searches, bool followShippedSolution) {
    HintTimes times;
    for (int room = 1; room <= RoomsPerSet; ++room) {
        Script script;
        // Rooms without a shipped solution add no positions, so positions() can fall short of ten
        // per room.
        if (!builtInSolution(room - 1, script)) continue;
        // tenth stops at 9, so the room's start is measured but the position after the whole
        // solution never is.
        for (int tenth = 0; tenth <= 9; ++tenth) {
            Replay replay(Drawing::Off);
            ReplayOptions options;
            options.room = room;
            std::string error;
            if (!replay.start(options, error)) continue;
            // For example, a 1234-tick script at tenth 3 plays 3702 / 10 = 370 ticks, numbered
            // from 1.
            const std::int64_t ticks = script.ticks * tenth / 10;
            for (std::int64_t t = 1; t <= ticks; ++t) replay.tick(script, t);
            HintSettings settings;
            settings.seconds = MeasuredSeconds;
            settings.searches = searches;
            settings.followShippedSolution = followShippedSolution;
            const double began = processSeconds();
            const Hint hint = findHint(replay.game().state(), replay.held(), settings);
            // Process time is divided by `searches`, so with 4 side-by-side searches the figure is
            // the cost of one of them.
            times.cpu.push_back((processSeconds() - began) / searches);
            times.wall.push_back(hint.seconds);
            times.found += hint.outcome == HintOutcome::Found;
        }
    }
    return times;
}
