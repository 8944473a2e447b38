#!/usr/bin/env bash
# What the running game costs, in its own Xvfb, driven with xdotool:
#
# - start-up: from the launch until the window is viewable, the median of
#   several starts, and the same for KGoldrunner in the same X server, taken
#   in turn with the game's, when it is installed (apt-get install
#   kgoldrunner): the game's start-up as a share of the peer's;
# - CPU on the title screen and the peak resident memory (one run at 1x);
# - CPU while playing at 1x, 2x and 4x (--scale): the heroine walking left
#   and right in room 1 while the enemies move (and now and then catch her),
#   for 15 s; the game's CPU and the X server's, each run in an X server of
#   its own with room for 4x, three runs of each scale taken in turn, and
#   the medians. The game, its X server and xdotool share the first core,
#   and every other core runs a busy loop meanwhile, as a desktop rarely
#   idles; how idle the machine was besides tells whether anything else ran.
#
#   bench/game_cost.sh [build-dir]        (default: build)
#
# ZOMMEL_COST_SECONDS (15), ZOMMEL_COST_RUNS (3) and ZOMMEL_COST_SCALES
# ("1 2 4") change the length of a run, the number of runs (0: no play) and
# the scales;
# ZOMMEL_COST_STARTS (9) the number of starts of each program, and
# ZOMMEL_COST_PEER (kgoldrunner) the peer (none: "").
# Takes about three and a half minutes; run it on a machine doing nothing
# else.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
game="$build/bin/zommel"
seconds=${ZOMMEL_COST_SECONDS:-15}
runs=${ZOMMEL_COST_RUNS:-3}
scales=${ZOMMEL_COST_SCALES:-1 2 4}
starts=${ZOMMEL_COST_STARTS:-9}
peer=${ZOMMEL_COST_PEER-kgoldrunner}
cores=$(getconf _NPROCESSORS_ONLN)
source "$root/scripts/common.sh"
zommel_need_packages xvfb xauth xdotool x11-utils time dbus-daemon
[ -x "$game" ] || { echo "build the game first: ./play.sh or cmake --build build" >&2; exit 2; }

xvfb=
game_pid=
bus_pid=
sound_pid=
busy=()
work=$(mktemp -d)
cleanup() {
    set +e
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "${xev_pid:-}" ] && kill "$xev_pid" 2>/dev/null
    [ -n "$sound_pid" ] && kill "$sound_pid" 2>/dev/null
    for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Settings of its own: the user's are left alone.
export XDG_CONFIG_HOME=$work/config
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR

# Nanoseconds of CPU that process $1 has used, all its threads together.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'
}
# Percent of one core between two readings of cpu_ns over $3 seconds.
percent() {
    awk -v a="$1" -v b="$2" -v s="$3" 'BEGIN { printf "%.2f", (b - a) / 1e7 / s }'
}
median() {
    tr ' ' '\n' <<<"$*" | sort -g | awk '{ v[NR] = $1 } END {
        printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# An X server of its own, large enough for the game at 4x, on a display
# number no other X server holds. (Without -noreset it starts afresh when
# its last client leaves, and turns the game away meanwhile.)
start_x() {
    local n
    for n in $(shuf -i 300-899 -n 20); do
        Xvfb ":$n" -screen 0 2560x1800x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb=$!
        export DISPLAY=":$n"
        for _ in $(seq 200); do
            kill -0 "$xvfb" 2>/dev/null || break # the number was taken
            xdotool getmouselocation >/dev/null 2>&1 && return
            sleep 0.05
        done
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    done
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
}
stop_x() {
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
}
# Polls often for the mapped main window: xdotool's own --sync waits 0.5 s.
# With an argument: any viewable window of that X11 class instead.
wait_window() {
    local deadline=$(($(date +%s) + 20)) find=(--name '^ZOMMEL & VRIX$')
    [ $# -gt 0 ] && find=(--class "$1")
    until window=$(xdotool search --onlyvisible "${find[@]}" 2>/dev/null | head -n 1) &&
        [ -n "$window" ]; do
        if [ "$(date +%s)" -gt "$deadline" ] || ! kill -0 "$game_pid" 2>/dev/null; then
            echo "the game's window did not appear:" >&2
            cat "$work/game.log" >&2
            exit 1
        fi
        sleep 0.005
    done
}
focus_window() {
    for _ in $(seq 100); do
        xdotool windowfocus "$window" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return
        sleep 0.05
    done
    echo "the game's window never had the focus" >&2
    exit 1
}
end_game() {
    focus_window # the peer may have moved the pointer off the game
    xdotool key Escape
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"

# ---- start-up ----
start_x
# A session bus of its own, as every desktop has one: KGoldrunner does not
# start without one. And a sound server, when PulseAudio is installed, that
# plays into nothing: both programs find their audio as on a desktop.
dbus-daemon --session --fork --address="unix:path=$work/bus" --print-pid=1 >"$work/bus.pid"
bus_pid=$(cat "$work/bus.pid")
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
runtime_dir=${XDG_RUNTIME_DIR-}
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
if command -v pulseaudio >/dev/null; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --load=module-native-protocol-unix \
        --load="module-null-sink sink_name=nowhere" >"$work/sound.log" 2>&1 &
    sound_pid=$!
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.05; done
else
    echo "(no PulseAudio: both programs start without a sound server)"
fi
# Every window mapped on the screen, and when: with no window manager a
# window is viewable the moment it is mapped. Looking for the window with
# xdotool takes a process each time, which on a busy machine comes late.
(
    stdbuf -oL xev -root -event substructure 2>/dev/null &
    echo $! >"$work/xev.pid"
    wait
) | while IFS= read -r line; do
    case $line in MapNotify*) IFS= read -r line && echo "$EPOCHREALTIME $line" ;; esac
done >"$work/maps" &
xev_pid=
for _ in $(seq 100); do [ -s "$work/xev.pid" ] && break; sleep 0.05; done
xev_pid=$(cat "$work/xev.pid")
# Milliseconds from the launch of "$@" until its window is viewable; the
# program is ended again. $class names the peer's window, empty for ours.
start_once() {
    local start mapped
    start=$EPOCHREALTIME
    "$@" >"$work/game.log" 2>&1 &
    game_pid=$!
    if [ -n "$class" ]; then wait_window "$class"; else wait_window; fi
    sleep 0.5 # what comes up after the window, before the next start
    # (An X server hands a later client the numbers of an earlier one's windows.)
    mapped=$(awk -v w="window $(printf '0x%x' "$window")," -v from="$start" \
        '$1 >= from && index($0, w) { print $1; exit }' "$work/maps")
    [ -n "$mapped" ] || { echo "no map of window $window was seen" >&2; exit 1; }
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    awk -v a="$start" -v b="$mapped" 'BEGIN { printf "%d", (b - a) * 1000 }'
}
peer_path=
[ -n "$peer" ] && peer_path=$(PATH=$PATH:/usr/games command -v "$peer" || true)
[ -n "$peer" ] && [ -z "$peer_path" ] && echo "($peer is not installed: the game alone)"
game_ms=() peer_ms=()
# One start of each first warms the caches and writes their settings.
for run in $(seq 0 "$starts"); do
    class=
    ms=$(start_once "$game" --scale 1)
    [ "$run" -gt 0 ] && game_ms+=("$ms")
    if [ -n "$peer_path" ]; then
        class=$peer
        ms=$(start_once "$peer_path")
        [ "$run" -gt 0 ] && peer_ms+=("$ms")
    fi
done
echo "start-up until the window is viewable, median of $starts: $(median "${game_ms[*]}") ms" \
    "(${game_ms[*]})"
if [ -n "$peer_path" ]; then
    echo "the same for $peer, taken in turn: $(median "${peer_ms[*]}") ms (${peer_ms[*]})"
    awk -v g="$(median "${game_ms[*]}")" -v p="$(median "${peer_ms[*]}")" -v n="$peer" \
        'BEGIN { printf "the game takes %.2f of the time %s takes\n", g / p, n }'
    # Each start of the game beside the peer's that followed it: on a machine
    # whose load comes and goes, the pairs see about the same load.
    pairs=()
    for i in "${!game_ms[@]}"; do
        pairs+=("$(awk -v g="${game_ms[$i]}" -v p="${peer_ms[$i]}" 'BEGIN { printf "%.3f", g / p }')")
    done
    echo "the median of the ratios start by start: $(median "${pairs[*]}") (${pairs[*]})"
fi

kill "$bus_pid" "$xev_pid" 2>/dev/null || true
bus_pid= xev_pid=
unset DBUS_SESSION_BUS_ADDRESS
if [ -n "$sound_pid" ]; then
    kill "$sound_pid" 2>/dev/null || true
    wait "$sound_pid" 2>/dev/null || true
    sound_pid=
fi
if [ -n "$runtime_dir" ]; then export XDG_RUNTIME_DIR=$runtime_dir; else unset XDG_RUNTIME_DIR; fi

# ---- the title, memory ----
log=$work/time.log
/usr/bin/time -v -o "$log" "$game" --scale 1 >"$work/game.log" 2>&1 &
game_pid=$!
wait_window
pid=$(pgrep -P "$game_pid" -x zommel)
sleep 1
a=$(cpu_ns "$pid")
sleep 10
b=$(cpu_ns "$pid")
echo "title screen: $(percent "$a" "$b" 10)% of one core over 10 s"
end_game
echo "peak resident memory: $(awk -F': ' '/Maximum resident/ { printf "%.1f MB", $2 / 1024 }' "$log")"
stop_x

[ "$runs" -gt 0 ] || exit 0

# ---- play at each scale ----
# The game, its X server and xdotool share the first core; each other core
# runs a busy loop.
taskset -cp 0 $$ >/dev/null
for cpu in $(seq $((cores - 1))); do
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    busy+=($!)
done
# Walks her left and right along her floor of room 1 until $1 (date +%s%N).
walk_until() {
    local keys=(Right Left) i=0
    while [ "$(date +%s%N)" -lt "$1" ]; do
        xdotool keydown "${keys[$((i % 2))]}"
        sleep 0.6
        xdotool keyup "${keys[$((i % 2))]}"
        i=$((i + 1))
    done
}
declare -A game_cpu x_cpu
idle_ticks() { awk '/^cpu / { print $5 }' /proc/stat; }
idle_before=$(idle_ticks)
play_start=$(date +%s%N)
for run in $(seq "$runs"); do
    for scale in $scales; do
        start_x
        "$game" --scale "$scale" >"$work/game.log" 2>&1 &
        game_pid=$!
        wait_window
        focus_window
        # SPACE, held over a few ticks, starts a game on the title and does
        # nothing in play: twice, in case the first came too early.
        for _ in 1 2; do
            xdotool keydown space
            sleep 0.2
            xdotool keyup space
            sleep 0.8
        done
        a=$(cpu_ns "$game_pid")
        xa=$(cpu_ns "$xvfb")
        t0=$(date +%s%N)
        walk_until $((t0 + seconds * 1000000000))
        b=$(cpu_ns "$game_pid")
        xb=$(cpu_ns "$xvfb")
        t1=$(date +%s%N)
        s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
        game_cpu[$scale]+="$(percent "$a" "$b" "$s") "
        x_cpu[$scale]+="$(percent "$xa" "$xb" "$s") "
        end_game
        stop_x
    done
done
idle=$(awk -v a="$idle_before" -v b="$(idle_ticks)" -v t0="$play_start" -v t1="$(date +%s%N)" \
    -v hz="$(getconf CLK_TCK)" -v n="$cores" 'BEGIN {
    printf "%.0f", (b - a) / hz / ((t1 - t0) / 1e9 * n) * 100 }')
for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
busy=()

echo "play, ${seconds} s per run, $runs runs per scale, $((cores - 1)) other core(s) busy," \
    "the machine idle $idle% of the time:"
printf '%-6s %-12s %-12s %s\n' scale game X\ server "runs (game / X server)"
for scale in $scales; do
    printf '%-6s %-12s %-12s %s / %s\n' "${scale}x" "$(median ${game_cpu[$scale]})%" \
        "$(median ${x_cpu[$scale]})%" "${game_cpu[$scale]% }" "${x_cpu[$scale]% }"
done
first=${scales%% *}
for scale in $scales; do
    [ "$scale" = "$first" ] && continue
    awk -v s="$scale" -v f="$first" -v g1="$(median ${game_cpu[$first]})" \
        -v g="$(median ${game_cpu[$scale]})" -v x1="$(median ${x_cpu[$first]})" \
        -v x="$(median ${x_cpu[$scale]})" 'BEGIN {
        printf "%sx against %sx: the game %.2f times, the X server %.2f times\n", s, f,
            (g1 > 0 ? g / g1 : 0), (x1 > 0 ? x / x1 : 0) }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
