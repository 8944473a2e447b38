// HINT's time from positions along every built-in room's solution (every
// tenth of it), measured the same way on the desktop (assist_bench) and in
// WebAssembly (hint_web_bench).
#pragma once

#include <vector>

struct HintTimes {
    std::vector<double> wall; // seconds on the clock, one a position
    std::vector<double> cpu;  // processor seconds, per search
    int found = 0;
    int positions() const { return static_cast<int>(wall.size()); }
    double median() const;
    double worst() const;
    double medianCpu() const;
    double worstCpu() const;
    int under(double seconds) const;
};

// `searches` side by side; `followShippedSolution` as HintSettings has it.
// Each search is given 10 s, well past the second HINT gives it.
HintTimes hintAlongSolutions(int searches, bool followShippedSolution);
