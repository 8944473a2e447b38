#!/usr/bin/env bash
# ROOM SETS in a real X server, under a window manager: F9 opens the chooser,
# the keys choose TRAINING and its room 1, and the game shows that room
# exactly as the headless runner plays training.zom; she walks to the wall
# taking two apples. The program ends, and the next run offers TRAINING
# first: Enter alone starts its room 1 again.
#
#   desktop_room_sets.sh ZOMMEL ZOMMEL_REPLAY TRAINING_ZOM WORK_DIR
set -u

game=$1
replay=$2
rooms=$3
work=$4
window_manager=openbox

here=${BASH_SOURCE[0]%/*}
source "$here/x_session.sh" || {
    echo "FAIL: cannot read $here/x_session.sh" >&2
    exit 1
}

# The frame hashes of room 1 of the set, tick by tick, with the keys of $1.
room_frames() {
    printf '%s\n' "$1" >"$work/keys.txt"
    "$replay" --rooms "$rooms" --room 1 --script "$work/keys.txt" --trace | trace_frames
}
room_frames '-*40' >"$work/still-frames"
room_frames $'R*40\n-*20' >"$work/walk-frames"
[ -s "$work/still-frames" ] && [ -s "$work/walk-frames" ] || fail "zommel-replay cannot play $rooms"
walked=$(tail -n1 "$work/walk-frames")

shows_room_1() { stands_still && grep -qx "$still" "$work/still-frames"; }
shows_walked() { stands_still && [ "$still" = "$walked" ]; }

start_game() {
    "$game" >>"$work/game.log" 2>&1 &
    game_pid=$!
    within 30 shown 'ZOMMEL & VRIX' || fail "no window \"ZOMMEL & VRIX\""
    main=$(window_named 'ZOMMEL & VRIX')
    focus "$main"
}
open_chooser() {
    xdotool key F9
    within 10 shown 'ROOM SETS' || fail "F9 did not open ROOM SETS"
    focus "$(window_named 'ROOM SETS')"
}

# ---- the first run: TRAINING, room 1 ----
start_game
open_chooser
# To the list of sets, the second one, on to its rooms, and PLAY.
xdotool key alt+s Home Down Return Return
within 10 hidden 'ROOM SETS' || fail "Enter did not take the set and room"
within 10 shown 'ZOMMEL & VRIX - TRAINING' || fail "the window does not name TRAINING"
main_title='ZOMMEL & VRIX - TRAINING'
main=$(window_named "$main_title")
within 10 shows_room_1 || fail "the screen ($still) is not room 1 of TRAINING as the runner shows it"
step "TRAINING room 1, the runner's frame exactly"

focus "$main"
xdotool keydown Right
sleep 2
xdotool keyup Right
within 10 shows_walked || fail "after walking right the screen ($still) is not the runner's"
step "she walked to the wall and took two apples"

xdotool key Escape
ends_with_status_0
grep -q '^lastSet=training$' "$XDG_CONFIG_HOME/zommel/zommel.conf" ||
    fail "the settings do not keep TRAINING: $(cat "$XDG_CONFIG_HOME/zommel/zommel.conf")"

# ---- the next run: TRAINING is offered first ----
main_title=
start_game
open_chooser
xdotool key Return
within 10 hidden 'ROOM SETS' || fail "Enter did not take the set and room"
within 10 shown 'ZOMMEL & VRIX - TRAINING' || fail "the next run did not offer TRAINING first"
main_title='ZOMMEL & VRIX - TRAINING'
within 10 shows_room_1 || fail "the screen ($still) is not room 1 of TRAINING"
step "the next run offers TRAINING first"

focus "$(window_named 'ZOMMEL & VRIX - TRAINING')"
xdotool key Escape
ends_with_status_0
exit 0
