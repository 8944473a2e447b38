// What the solver's search costs: a tick played without pictures against one
// played with them (the ratio, in one run), and the solver on each built-in
// room: its time, the ticks it played and the stepping stones it kept.
//
// Run: build/bin/solver_bench   (the solver runs take a few seconds in all)
#include "bench/ratio_reporter.h"
#include "game/engine.h"
#include "game/pictures.h"
#include "solver/solver.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// Ticks of play with keys that change every few ticks, restarting the room
// whenever she leaves play, so every tick measured is a play tick.
void playTicks(benchmark::State& state, Drawing drawing) {
    Game game(nullptr, drawing);
    game.start(*builtInSpriteSheet());
    game.startGame(5);
    const int keys[] = {VkLeft, VkRight, VkUp, VkDown, VkShift};
    std::mt19937 random(1);
    int n = 0;
    for (auto _ : state) {
        if (++n % 8 == 0) {
            for (int k : keys) game.keyUp(k);
            game.keyDown(keys[random() % 5]);
        }
        if (game.GameState != StatePlay) game.startGame(5);
        game.tick();
    }
}

void BM_TickDrawn(benchmark::State& state) {
    playTicks(state, Drawing::On);
}
void BM_TickUndrawn(benchmark::State& state) {
    playTicks(state, Drawing::Off);
}

void BM_SolveBuiltInRoom(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    SolverProgress figures;
    for (auto _ : state) {
        Game game(nullptr, Drawing::Off);
        game.startGame(room - 1);
        SolverSettings settings;
        settings.seconds = 120;
        const SolveResult result = solveRoom(game.state(), settings);
        if (result.outcome != SolveOutcome::Solved) state.SkipWithError("not solved");
        figures = result.progress;
        state.counters["solution_ticks"] = static_cast<double>(result.ticks.size());
    }
    state.counters["ticks_played"] = static_cast<double>(figures.ticks);
    state.counters["stones"] = static_cast<double>(figures.stones);
}

BENCHMARK(BM_TickDrawn);
BENCHMARK(BM_TickUndrawn);
BENCHMARK(BM_SolveBuiltInRoom)
    ->DenseRange(1, RoomsPerSet)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto drawn = reporter.seconds.find("BM_TickDrawn");
    const auto undrawn = reporter.seconds.find("BM_TickUndrawn");
    if (drawn != reporter.seconds.end() && undrawn != reporter.seconds.end() && undrawn->second > 0)
        std::printf("\nA tick without pictures: %.2f us, with pictures: %.2f us, %.1f times "
                    "faster (%.0f ticks a second)\n",
                    undrawn->second * 1e6, drawn->second * 1e6, drawn->second / undrawn->second,
                    1 / undrawn->second);
    return 0;
}
