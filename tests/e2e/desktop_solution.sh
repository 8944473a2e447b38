#!/usr/bin/env bash
# SHOW SOLUTION in a real X server: F7 during room 1 plays its solution frame
# for frame as the headless runner plays it, and after the demo room 1 starts
# again as it began. WAIT shortens the tick so the demo runs quickly, and F7
# follows SPACE at once: standing still, she is caught after 98 ticks, and no
# solution is shown while she dies.
#
# Every look is at a screen that stands still, so no frame can pass between
# two looks: PAUSE (F4) holds the demo, the test waits until two screenshots
# agree, finds that frame among the runner's, and lets the demo go on. The
# frames seen must be the runner's in order, and the first still screen that
# is none of them must be room 1 again.
#
#   desktop_solution.sh ZOMMEL ZOMMEL_REPLAY SOLUTION WORK_DIR
set -u

game=$1
replay=$2
solution=$3
work=$4

here=${BASH_SOURCE[0]%/*}
source "$here/x_session.sh" || {
    echo "FAIL: cannot read $here/x_session.sh" >&2
    exit 1
}

# ---- what the headless runner shows ----
# Each tick's frame hash and tick, from the runner's trace: the demo, and
# room 1 from its start with no key held (her death and the enemies' rounds
# after it included).
"$replay" --room 1 --script "$solution" --trace | trace_frames ticks >"$work/demo-frames"
[ -s "$work/demo-frames" ] || fail "zommel-replay cannot play the solution"
clear_tick=$(tail -n1 "$work/demo-frames" | cut -d' ' -f2)
"$replay" --room 1 --ticks 3000 --trace | trace_frames ticks >"$work/room1-frames"
[ -s "$work/room1-frames" ] || fail "zommel-replay cannot play room 1"
# The demo's first ticks hold no key: their frames are room 1's too.
idle_ticks=$(paste -d' ' "$work/demo-frames" "$work/room1-frames" |
    awk '$1 != $3 { print $2 - 1; exit }')
[ -n "$idle_ticks" ] || fail "the demo's frames are those of no key held"

# The first tick from $3 on whose frame in $1 has the hash $2; nothing if none.
tick_of() {
    awk -v hash="$2" -v from="$3" '$1 == hash && $2 >= from { print $2; exit }' "$1"
}

# ---- the game ----
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
within 30 shown 'ZOMMEL & VRIX' || fail "no window \"ZOMMEL & VRIX\""
main=$(window_named 'ZOMMEL & VRIX')

focus "$main"
xdotool key F5
within 5 shown 'WAIT' || fail "F5 did not open WAIT"
wait_box=$(window_named 'WAIT')
focus "$wait_box"
xdotool key ctrl+a BackSpace
xdotool type 20
xdotool key Return
within 5 shown 'ZOMMEL & VRIX' || fail "the main window is gone"
step "a tick of 20 ms"

focus "$main"
xdotool keydown space
sleep 0.2
xdotool keyup space
xdotool key F7

seen=0  # the latest tick of the demo seen
moved=0 # whether a frame of the demo after its idle ticks was seen
again=  # the tick of room 1 started again whose frame was seen
sleep 0.5
for _ in $(seq 20); do
    hold_still || fail "the game does not stand still under PAUSE"
    tick=$(tick_of "$work/demo-frames" "$still" "$seen")
    if [ -z "$tick" ]; then
        again=$(tick_of "$work/room1-frames" "$still" 0)
        [ -n "$again" ] ||
            fail "the screen ($still) is neither the runner's demo from tick $seen on nor room 1"
        [ "$moved" = 1 ] || fail "room 1 started again, but no frame of the demo was seen"
        step "room 1 starts again as it began: its frame at tick $again with no key held"
        break
    fi
    seen=$tick
    step "the demo at tick $tick of $clear_tick, the runner's frame exactly"
    # Let it go on: a little while it is in its idle ticks, else for the rest
    # of it at 20 ms a tick and the 2 s its clear screen stays.
    go_on=0.5
    if [ "$tick" -gt "$idle_ticks" ]; then
        moved=1
        go_on=$(((clear_tick - tick) * 20 / 1000 + 3))
    fi
    xdotool key F4
    sleep "$go_on"
done
[ -n "$again" ] || fail "room 1 never started again"

focus "$main"
xdotool key Escape
ends_with_status_0
exit 0
