#!/usr/bin/env bash
# Builds the fuzz targets in a configured fuzz build ($1) and runs each for
# $2 seconds from its seed corpus, as many at a time as there are cores (each
# target is one process). New inputs go to a scratch folder, so the committed
# corpus stays as it is; each target's output is in fuzz-work/<target>.log.
set -euo pipefail
build=$1
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(play_fuzz roomfile_fuzz roomtext_fuzz script_fuzz)
cmake --build "$build" --target "${targets[@]}"
fuzz() {
    local target=$1 work="$build/fuzz-work/$1"
    mkdir -p "$work"
    ASAN_OPTIONS=detect_leaks=0 "$build/bin/$target" -max_total_time="$seconds" \
        -print_final_stats=0 -artifact_prefix="$build/fuzz-work/$target-" \
        "$work" "$root/tests/fuzz/corpus/${target%_fuzz}" >"$work.log" 2>&1
}
at_once=$(nproc)
status=0
for ((first = 0; first < ${#targets[@]}; first += at_once)); do
    batch=("${targets[@]:first:at_once}")
    pids=()
    for target in "${batch[@]}"; do
        fuzz "$target" &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        echo "-- ${batch[i]} for ${seconds}s"
        wait "${pids[i]}" || status=1
        tail -n 3 "$build/fuzz-work/${batch[i]}.log"
    done
done
exit $status
