// What the engine's work costs, measured against the physical floor: one
// plain 512 x 384 surface copy, the least a frame can cost.
//
// Run: build/bin/engine_bench   (the ratio table follows Google Benchmark's own)
#include "bench/busy_state.h"
#include "game/engine.h"
#include "game/pictures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const Surface& sheet() {
    return *builtInSpriteSheet();
}

std::unique_ptr<Game> startedGame() {
    auto game = std::make_unique<Game>();
    game->start(sheet());
    return game;
}

void BM_FloorCopy(benchmark::State& state) {
    Surface a(PlayfieldWidth, PlayfieldHeight), b(PlayfieldWidth, PlayfieldHeight);
    for (auto _ : state) {
        a.blit(0, 0, PlayfieldWidth, PlayfieldHeight, b, 0, 0, Rop::Copy);
        benchmark::DoNotOptimize(a.data());
    }
}

void BM_BusyPlayTick(benchmark::State& state) {
    auto game = startedGame();
    game->startGame(5);
    for (auto _ : state) {
        makeBusy(*game);
        game->tick();
        benchmark::DoNotOptimize(game->playfield.data());
    }
}

void BM_TitleTick(benchmark::State& state) {
    auto game = startedGame();
    for (auto _ : state) game->tick();
}

void BM_ClearWaitTick(benchmark::State& state) {
    auto game = startedGame();
    game->startGame(0);
    game->GameState = StateClearWait;
    for (auto _ : state) game->tick();
}

void BM_RoomStart(benchmark::State& state) {
    auto game = startedGame();
    game->startGame(5);
    for (auto _ : state) {
        game->startRoom();
        benchmark::DoNotOptimize(game->playfield.data());
    }
}

void BM_WipeIn(benchmark::State& state) {
    auto game = startedGame();
    for (auto _ : state) {
        game->wipeIn();
        benchmark::DoNotOptimize(game->playfield.data());
    }
}

BENCHMARK(BM_FloorCopy);
BENCHMARK(BM_BusyPlayTick);
BENCHMARK(BM_TitleTick);
BENCHMARK(BM_ClearWaitTick);
BENCHMARK(BM_RoomStart);
BENCHMARK(BM_WipeIn);

// Keeps each benchmark's time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto floor = reporter.seconds.find("BM_FloorCopy");
    if (floor == reporter.seconds.end() || floor->second <= 0) return 0;
    std::printf("\n%-20s %12s %10s\n", "benchmark", "time (us)", "x floor");
    for (const auto& [name, s] : reporter.seconds)
        std::printf("%-20s %12.3f %10.3f\n", name.c_str(), s * 1e6, s / floor->second);
    std::printf("Budget: a busy play tick at most 3 floor copies, startRoom at most 5.\n");
    return 0;
}
