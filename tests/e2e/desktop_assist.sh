#!/usr/bin/env bash
# HINT and REWIND in a real X server, as a player tries them. Room 1 from the
# title, and at once F8 asks for a hint: with no key held the game shows only
# the runner's frames of room 1, so a still screen that is none of them shows
# what the window drew over the game (her ghost walking the way). Then she
# walks right, and Backspace held runs the room back until the screen stands
# still on the room's first frame, the runner's exactly; let go, play goes on.
#
# Every look is at a screen that stands still: REWIND at the room's start,
# and PAUSE.
#
#   desktop_assist.sh ZOMMEL ZOMMEL_REPLAY WORK_DIR
set -u

game=$1
replay=$2
work=$3
window_manager=openbox

here=${BASH_SOURCE[0]%/*}
source "$here/x_session.sh" || {
    echo "FAIL: cannot read $here/x_session.sh" >&2
    exit 1
}

# Room 1 as the runner draws it with no key held: its first frames, and all
# of them for the first 20 s (her death and what follows included).
"$replay" --room 1 --ticks 400 --trace | trace_frames >"$work/room1-frames"
[ -s "$work/room1-frames" ] || fail "zommel-replay cannot play room 1"
head -n3 "$work/room1-frames" >"$work/start-frames"

hold() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
}

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
within 30 shown 'ZOMMEL & VRIX' || fail "no window \"ZOMMEL & VRIX\""
main=$(window_named 'ZOMMEL & VRIX')
focus "$main"
hold space
# From the room's start with no key held, every still screen is one of the
# runner's frames of room 1, until HINT's ghost is drawn over it. HINT holds
# the game while it looks (a bar says so) and lets it go on once it has an
# answer; the ghost then walks the way while she stands. PAUSE during the
# search gives it up, so each look that finds no ghost asks again.
hold_still 0.4 || fail "PAUSE did not hold the game"
grep -qx "$still" "$work/room1-frames" || fail "room 1 is not the runner's"
xdotool key F4
ghost=
for n in $(seq 10); do
    xdotool key F8
    runs() { ! stands_still 0.4; }
    within 10 runs || fail "the game never went on after HINT"
    hold_still 0.4 || fail "PAUSE did not hold the game"
    cp "$work/area.png" "$work/look-$n.png"
    grep -qx "$still" "$work/room1-frames" || {
        ghost=$still
        break
    }
    xdotool key F4
done
[ -n "$ghost" ] || fail "HINT drew nothing over the game"
step "HINT: her ghost over the game"
xdotool key F4

xdotool keydown Right
sleep 0.6
xdotool keyup Right
step "room 1: she walked right"

xdotool keydown BackSpace
within 20 stands_still 0.4 || fail "REWIND held never came to rest"
grep -qx "$still" "$work/start-frames" || fail "REWIND came to rest on $still, not on room 1's start"
xdotool keyup BackSpace
step "REWIND held: back at room 1's start, the runner's frame"
sleep 0.5
moved() { ! grep -qx "$(area_hash)" "$work/start-frames"; }
within 5 moved || fail "play did not go on after REWIND"
step "let go: play goes on"

focus "$main"
xdotool key Escape
ends_with_status_0
exit 0
