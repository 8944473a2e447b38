// What REWIND, HINT and the room-lost watch cost.
//
//   BM_PlayTick*          a tick of play drawn as the desktop draws it: alone,
//                         with REWIND's history noted around it, and with the
//                         room-lost watch looking after it as well
//   BM_RewindStep         one step back, the frame drawn exactly
//   BM_HistoryAfter/H     REWIND's memory after H hours in one room
//   BM_HintAlongSolutions/S/F HINT from positions along every built-in
//                         room's solution (every tenth of it), S searches side
//                         by side, F 1 as HINT answers and 0 its search alone:
//                         median and worst seconds, on the clock and of
//                         processor time
//
// Run: build/bin/assist_bench
#include "bench/hint_along.h"
#include "game/engine.h"
#include "game/pictures.h"
#include "session/replay.h"
#include "session/rewind.h"
#include "solver/hint.h"
#include "solver/lost_watch.h"
#include "solver/solutions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr int TicksPerHour = 3600 * 1000 / DefaultTickMs;

// Play with keys that change every few ticks; the room starts again
// whenever she leaves play, so that every tick measured is one of play.
class BusyPlay {
  public:
    explicit BusyPlay(Drawing drawing) : game(nullptr, drawing) {
        game.start(*builtInSpriteSheet());
        game.startGame(5);
    }
    // Before a tick: new keys now and then. True when a room has started anew.
    bool keys() {
        if (++n_ % 8 == 0) {
            for (int k : Keys) game.keyUp(k);
            game.keyDown(Keys[random_() % 5]);
        }
        if (game.GameState == StatePlay) return false;
        game.startGame(5);
        return true;
    }
    Game game;

  private:
    static constexpr int Keys[] = {VkLeft, VkRight, VkUp, VkDown, VkShift};
    std::mt19937 random_{1};
    long n_ = 0;
};

void BM_PlayTick(benchmark::State& state) {
    BusyPlay play(Drawing::On);
    for (auto _ : state) {
        play.keys();
        play.game.tick();
    }
}

void BM_PlayTickWithRewind(benchmark::State& state) {
    BusyPlay play(Drawing::On);
    Rewind rewind;
    rewind.restarted(play.game);
    for (auto _ : state) {
        if (play.keys()) rewind.restarted(play.game);
        rewind.beforeTick(play.game);
        play.game.tick();
        rewind.afterTick(play.game);
    }
}

void BM_PlayTickWithRewindAndWatch(benchmark::State& state) {
    BusyPlay play(Drawing::On);
    Rewind rewind;
    LostWatch watch;
    rewind.restarted(play.game);
    for (auto _ : state) {
        if (play.keys()) rewind.restarted(play.game);
        rewind.beforeTick(play.game);
        play.game.tick();
        rewind.afterTick(play.game);
        watch.look(play.game);
    }
    state.counters["checks_per_tick"] =
        static_cast<double>(watch.checksRun()) / static_cast<double>(state.iterations());
}

void BM_RewindStep(benchmark::State& state) {
    BusyPlay play(Drawing::On);
    Rewind rewind;
    rewind.restarted(play.game);
    for (int t = 0; t < 3000; ++t) {
        if (play.keys()) rewind.restarted(play.game);
        rewind.beforeTick(play.game);
        play.game.tick();
        rewind.afterTick(play.game);
    }
    for (auto _ : state) {
        if (!rewind.stepBack(play.game)) {
            state.PauseTiming();
            rewind.resume(play.game, {});
            for (int t = 0; t < 3000; ++t) {
                if (play.keys()) rewind.restarted(play.game);
                rewind.beforeTick(play.game);
                play.game.tick();
                rewind.afterTick(play.game);
            }
            state.ResumeTiming();
        }
    }
}

// One room played for hours on end, never left: she stays alive on a
// ledge of an empty room, walking to and fro and dropping bombs.
void BM_HistoryAfter(benchmark::State& state) {
    const std::int64_t ticks = state.range(0) * TicksPerHour;
    for (auto _ : state) {
        RoomSet set = emptyRoomSet();
        set[10 * RoomColumns + 5] = CodeHeroine;
        set[10 * RoomColumns + 9] = CodeApple;
        Game game(nullptr, Drawing::Off);
        game.start(Surface(0, 0));
        game.startLoadedSet(set);
        RoomHistory history;
        history.begin(game.state());
        std::mt19937 random(3);
        for (std::int64_t t = 0; t < ticks; ++t) {
            if (t % 16 == 0) {
                game.keyUp(VkLeft);
                game.keyUp(VkRight);
                game.keyDown(random() % 2 ? VkLeft : VkRight);
            }
            history.noteTick(game.state());
            game.tick();
        }
        state.counters["MB"] = static_cast<double>(history.bytes()) / (1024.0 * 1024.0);
        state.counters["key_frames"] = static_cast<double>(history.frameCount());
        state.counters["still_in_play"] = game.GameState == StatePlay ? 1 : 0;
    }
}

void BM_HintAlongSolutions(benchmark::State& state) {
    HintTimes times;
    for (auto _ : state)
        times = hintAlongSolutions(static_cast<int>(state.range(0)), state.range(1) != 0);
    state.counters["positions"] = times.positions();
    state.counters["found"] = times.found;
    state.counters["median_s"] = times.median();
    state.counters["worst_s"] = times.worst();
    state.counters["median_cpu_s"] = times.medianCpu();
    state.counters["worst_cpu_s"] = times.worstCpu();
    state.counters["under_1s"] = times.under(1);
}

} // namespace

BENCHMARK(BM_PlayTick);
BENCHMARK(BM_PlayTickWithRewind);
BENCHMARK(BM_PlayTickWithRewindAndWatch);
BENCHMARK(BM_RewindStep);
BENCHMARK(BM_HistoryAfter)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
// One search as in the browser's worker, two side by side as on the desktop;
// HINT as it answers (the room's own solution first where it passes through
// the position, 1), and its search alone (0).
BENCHMARK(BM_HintAlongSolutions)
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
