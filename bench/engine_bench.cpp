// What the engine's work costs, and what the window's search for the changed
// parts of a frame costs, measured against the physical floor: one plain
// 512 x 384 surface copy, the least a frame can cost.
//
// Run: build/bin/engine_bench   (the ratio table follows Google Benchmark's own)
#include "bench/busy_state.h"
#include "bench/ratio_reporter.h"
#include "game/engine.h"
#include "game/pictures.h"
#include "session/shown_frame.h"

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

// What the window's change finder costs a tick: comparing the new frame with
// the one shown and taking the changed blocks as shown. Two frames take
// turns, so that each look finds the difference of one tick.
void lookForChanges(benchmark::State& state, const Surface& first, const Surface& second) {
    ShownFrame shown(first.width(), first.height());
    shown.noteShown(first, {0, 0, first.width(), first.height()});
    const Surface* frames[2] = {&second, &first};
    int area = 0, looks = 0;
    for (auto _ : state) {
        const Surface& now = *frames[looks++ & 1];
        for (const PixelRect& r : shown.changes(now)) {
            shown.noteShown(now, r);
            area += r.width * r.height;
        }
    }
    state.counters["changed"] =
        looks ? double(area) / looks / (first.width() * first.height()) : 0.0;
}

// Two frames of room 1, a tick apart, the heroine walking and the enemies on
// their way; or of the busy state.
std::pair<Surface, Surface> twoFrames(bool busy) {
    auto game = startedGame();
    game->startGame(busy ? 5 : 0);
    game->keyDown(VkRight);
    for (int t = 0; t < 6; ++t) {
        if (busy) makeBusy(*game);
        game->tick();
    }
    Surface first = game->playfield;
    if (busy) makeBusy(*game);
    game->tick();
    return {first, game->playfield};
}

void BM_ChangesNone(benchmark::State& state) {
    const auto [first, second] = twoFrames(false);
    lookForChanges(state, first, first);
}

void BM_ChangesPlayTick(benchmark::State& state) {
    const auto [first, second] = twoFrames(false);
    lookForChanges(state, first, second);
}

void BM_ChangesBusyTick(benchmark::State& state) {
    const auto [first, second] = twoFrames(true);
    lookForChanges(state, first, second);
}

BENCHMARK(BM_FloorCopy);
BENCHMARK(BM_BusyPlayTick);
BENCHMARK(BM_TitleTick);
BENCHMARK(BM_ClearWaitTick);
BENCHMARK(BM_RoomStart);
BENCHMARK(BM_WipeIn);
BENCHMARK(BM_ChangesNone);
BENCHMARK(BM_ChangesPlayTick);
BENCHMARK(BM_ChangesBusyTick);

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
