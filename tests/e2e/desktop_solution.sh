#!/usr/bin/env bash
# SHOW SOLUTION in a real X server: F7 during room 1 plays its solution to
# the clear screen, frame for frame the headless runner's, and then room 1
# starts again as it began. WAIT shortens the tick so the demo runs quickly,
# and F7 follows SPACE at once: standing still, she is caught after 98 ticks,
# and no solution is shown while she dies.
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
"$replay" --room 1 --script "$solution" --png "$work/clear.png" ||
    fail "zommel-replay cannot play the solution"
clear_hash=$("$replay" --hash-png "$work/clear.png") || fail "no hash of the clear screen"
printf 'P\n' | "$replay" --script - --png "$work/room1.png" || fail "no room 1 start"
convert "$work/room1.png" -crop 512x32+0+384 +repage "$work/room1-status.png" ||
    fail "cannot crop the status bar"

status_is_room1_start() {
    game_area "$work/area.png" || return 1
    convert "$work/area.png" -crop 512x32+0+384 +repage "$work/area-status.png" &&
        [ "$(compare -metric AE "$work/area-status.png" "$work/room1-status.png" null: 2>&1)" = 0 ]
}
status_has_changed() { ! status_is_room1_start; }
shows_the_clear() { [ "$(area_hash)" = "$clear_hash" ]; }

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
within 20 status_has_changed || fail "F7 showed no solution: the score never changed"
step "F7 plays the solution: apples are being taken"
within 30 shows_the_clear || fail "the demo's clear screen is not the runner's ($clear_hash)"
step "the demo reached the clear screen, the runner's frame exactly"
within 10 status_is_room1_start || fail "room 1 did not start again after the demo"
step "room 1 starts again as it began"

focus "$main"
xdotool key Escape
ends_with_status_0
exit 0
