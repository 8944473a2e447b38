#!/usr/bin/env bash
# Keys of the player's choice in a real X server: CONTROLS... (Ctrl+K) binds
# LEFT to A and BOMB to Z with the keyboard alone, refuses A for BOMB once A
# is LEFT's, and the game then walks and bombs with A and Z. The recording
# holds the game's own keys. The next run has the same bindings.
#
#   desktop_controls.sh ZOMMEL ZOMMEL_REPLAY WORK_DIR
set -u

game=$1
replay=$2
work=$3

here=${BASH_SOURCE[0]%/*}
source "$here/x_session.sh" || {
    echo "FAIL: cannot read $here/x_session.sh" >&2
    exit 1
}
conf=$XDG_CONFIG_HOME/zommel/zommel.conf

press() { # holds key $1 for $2 seconds
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Starts the game recording into $1, starts a game, walks with A and drops
# a bomb with Z, and quits.
play_with_a_and_z() {
    "$game" --record "$1" >>"$work/game.log" 2>&1 &
    game_pid=$!
    within 30 shown 'ZOMMEL & VRIX' || fail "no window \"ZOMMEL & VRIX\""
    focus "$(window_named 'ZOMMEL & VRIX')"
    press space 0.2
    sleep 0.3
    press a 0.6
    press z 0.2
    sleep 0.3
    xdotool key Escape
    ends_with_status_0
}

# The keys a recording holds, from its words and events, comments left out.
keys_recorded() { grep -v '^#' "$1" | tr -d -c 'UDLRSPKs\n' | tr s S | fold -w1 | sort -u | tr -d '\n'; }

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
within 30 shown 'ZOMMEL & VRIX' || fail "no window \"ZOMMEL & VRIX\""
focus "$(window_named 'ZOMMEL & VRIX')"
xdotool key ctrl+k
within 10 shown 'CONTROLS' || fail "Ctrl+K opened no window \"CONTROLS\""
focus "$(window_named 'CONTROLS')"
# The first button is LEFT's: Space waits for a key, A becomes LEFT. Four
# tabs on is BOMB's: Z. Then A for BOMB too, which is refused.
xdotool key space a Tab Tab Tab Tab space z space a
sleep 0.3
xdotool key Return # OK
within 10 hidden 'CONTROLS' || fail "OK did not close CONTROLS"
step "CONTROLS: LEFT on A, BOMB on Z, A refused for BOMB"
xdotool key Escape
ends_with_status_0
grep -qx 'left=A' "$conf" && grep -qx 'bomb=Z' "$conf" ||
    fail "the bindings are not kept: $(cat "$conf")"

play_with_a_and_z "$work/first.txt"
keys=$(keys_recorded "$work/first.txt")
[ "$keys" = LPS ] || fail "A and Z did not play LEFT and BOMB: the recording holds $keys"
step "A walked her left and Z dropped a bomb; the recording holds the game's keys ($keys)"

play_with_a_and_z "$work/second.txt"
keys=$(keys_recorded "$work/second.txt")
[ "$keys" = LPS ] || fail "the next run lost the bindings: the recording holds $keys"
"$replay" --script "$work/second.txt" >/dev/null || fail "the recording does not replay"
step "the next run plays with A and Z too"
exit 0
