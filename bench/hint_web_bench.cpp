// HINT's time in WebAssembly, one search as the page's worker runs it, from
// positions along every built-in room's solution: HINT as it answers, and
// its search alone. Built only by the browser build; run it with node from
// the top of the tree:
//
//   node --no-experimental-fetch build-web/bench/hint_web_bench.js
//
// (without fetch, the module reads its .wasm from the file beside it).
//
// It prints one JSON line a measure.
#include "bench/hint_along.h"

#include <cstdio>

int main() {
    for (const bool follow : {true, false}) {
        const HintTimes t = hintAlongSolutions(1, follow);
        std::printf("{\"hint\":\"%s\",\"positions\":%d,\"found\":%d,\"under_1s\":%d,"
                    "\"median_s\":%.3f,\"worst_s\":%.3f}\n",
                    follow ? "as it answers" : "search alone", t.positions(), t.found, t.under(1),
                    t.median(), t.worst());
    }
}
