// What proving records costs: each built-in room's committed solution kept
// as a record and replayed undrawn, and a records file of all ten read and
// proven, as the game does at start-up and on IMPORT RECORDS.
#include "session/records_file.h"
#include "session/replay.h"
#include "solver/solutions.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Room `room` (0-based) cleared by its solution, as the game would keep it.
RoomRecord solutionRecord(int room) {
    ReplayOptions options;
    std::string error;
    if (!parseReplayArguments({"--room", std::to_string(room + 1)}, options, error)) std::abort();
    Script script;
    if (!builtInSolution(room, script)) std::abort();
    Replay replay(Drawing::Off);
    replay.keepRecords();
    if (!replay.start(options, error)) std::abort();
    for (std::int64_t t = 1; t <= script.ticks; ++t) replay.tick(script, t);
    if (replay.clearsKept().size() != 1) std::abort();
    return replay.clearsKept()[0];
}

void BM_ProveRecord(benchmark::State& state) {
    const RoomRecord record = solutionRecord(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string why = proveRecord(record);
        if (!why.empty()) state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(why);
    }
    state.counters["ticks"] = static_cast<double>(record.ticks);
}

void BM_ReadTenRecords(benchmark::State& state) {
    Records records;
    for (int room = 0; room < RoomsPerSet; ++room) addRecord(records, solutionRecord(room));
    const std::string text = writeRecords(records);
    for (auto _ : state) {
        Records read;
        const RecordsReport report = readRecords(text, read);
        if (report.outcome != RecordsReadOutcome::Whole) state.SkipWithError("refused");
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

} // namespace

BENCHMARK(BM_ProveRecord)->DenseRange(0, RoomsPerSet - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTenRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
