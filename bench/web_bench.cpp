// The engine's costs in the browser, measured against the same floor as
// engine_bench: one plain 512 x 384 surface copy in the same run. Built only
// by the browser build; bench/web_cost.js runs it in headless Chromium.
//
// It prints one JSON line: the median over rounds of each time per iteration
// in microseconds, and the busy tick and the room start as multiples of the floor.
#include "bench/busy_state.h"
#include "game/engine.h"
#include "game/pictures.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 9;
constexpr double RoundMs = 150;

// Microseconds per call of `step`, run for about RoundMs.
template <class Step> double timePerCall(Step step) {
    int n = 0;
    const double start = emscripten_get_now();
    double now = start;
    while (now - start < RoundMs) {
        for (int i = 0; i < 16; ++i) step();
        n += 16;
        now = emscripten_get_now();
    }
    return (now - start) * 1000.0 / n;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    Surface a(PlayfieldWidth, PlayfieldHeight), b(PlayfieldWidth, PlayfieldHeight);
    auto busy = std::make_unique<Game>();
    busy->start(*builtInSpriteSheet());
    busy->startGame(5);
    auto rooms = std::make_unique<Game>();
    rooms->start(*builtInSpriteSheet());
    rooms->startGame(5);

    std::vector<double> floor, tick, roomStart, tickRatio, roomRatio;
    for (int r = 0; r < Rounds; ++r) {
        const double f = timePerCall([&] {
            a.blit(0, 0, PlayfieldWidth, PlayfieldHeight, b, 0, 0, Rop::Copy);
            b.set(0, 0, a.at(1, 1)); // keep the copies from being optimised away
        });
        const double t = timePerCall([&] {
            makeBusy(*busy);
            busy->tick();
        });
        const double s = timePerCall([&] { rooms->startRoom(); });
        floor.push_back(f);
        tick.push_back(t);
        roomStart.push_back(s);
        tickRatio.push_back(t / f);
        roomRatio.push_back(s / f);
    }
    std::printf("{\"floor_us\":%.3f,\"busy_tick_us\":%.3f,\"room_start_us\":%.3f,"
                "\"busy_tick_x_floor\":%.3f,\"room_start_x_floor\":%.3f}\n",
                median(floor), median(tick), median(roomStart), median(tickRatio),
                median(roomRatio));
    return 0;
}
