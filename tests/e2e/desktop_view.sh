#!/usr/bin/env bash
# The player's view of the game in a real X server with a window manager
# (openbox), driven with xdotool keys: Ctrl++ doubles the window and a
# restart keeps the size (--scale overrides it for one run); F11 fills the
# screen with the game centred on black and leaves it again, and so does
# Esc; F12 opens KEYS AND RULES, which stays in front of the game, and Esc
# closes it; START ROOM in the OPTION
# menu starts the chosen room; WAIT takes a typed value over the old one.
#
#   desktop_view.sh ZOMMEL ZOMMEL_REPLAY WORK_DIR
set -u

game=$1
replay=$2
work=$3

here=${BASH_SOURCE[0]%/*}
window_manager=openbox
source "$here/x_session.sh" || {
    echo "FAIL: cannot read $here/x_session.sh" >&2
    exit 1
}

# ---- what the headless runner shows ----
"$replay" --ticks 0 --png "$work/title.png" || fail "zommel-replay cannot draw the title"
title_hash=$("$replay" --hash-png "$work/title.png") || fail "no hash of the title"
"$replay" --room 2 --ticks 0 --png "$work/room2.png" || fail "zommel-replay cannot draw room 2"
convert "$work/room2.png" -crop 512x32+0+384 +repage "$work/room2-status.png" ||
    fail "cannot crop the status bar"

start_game() {
    "$game" "$@" >>"$work/game.log" 2>&1 &
    game_pid=$!
    within 30 shown 'ZOMMEL & VRIX' || fail "no window \"ZOMMEL & VRIX\" (zommel $*)"
    main=$(window_named 'ZOMMEL & VRIX')
    focus "$main"
}
window_width() {
    local X Y WIDTH HEIGHT
    eval "$(client_geometry "$main")"
    echo "$WIDTH"
}
is_width() { [ "$(window_width)" = "$1" ]; }
shows_the_title_at() { [ "$(area_hash "$1")" = "$title_hash" ]; }
quit_game() {
    focus "$main"
    xdotool key Escape
    ends_with_status_0
}

# ---- the zoom, remembered ----
start_game
within 5 shows_the_title_at 1 || fail "the game does not open at 1x with nothing remembered"
xdotool key ctrl+plus
within 5 is_width 1024 || fail "Ctrl++ made the window $(window_width) pixels wide, not 1024"
within 5 shows_the_title_at 2 || fail "the title at 2x is not the runner's, every pixel 2 x 2"
step "Ctrl++ doubled the window"
quit_game

start_game
within 5 is_width 1024 || fail "a restart opened the window $(window_width) pixels wide, not 1024"
within 5 shows_the_title_at 2 || fail "the restarted game does not show the title at 2x"
quit_game
start_game --scale 1
within 5 shows_the_title_at 1 || fail "--scale 1 did not open the game at 1x"
quit_game
step "a restart keeps the size; --scale 1 overrides it for one run"

# ---- full screen ----
start_game
within 5 is_width 1024 || fail "--scale 1 changed the zoom remembered"
windowed=$(client_geometry "$main")

# The screen is 1280 x 1024: the game at 2x in its middle, black around it.
fills_the_screen() {
    local X Y WIDTH HEIGHT
    eval "$(client_geometry "$main")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1280,1024" ] || return 1
    import -window root "$work/full.png" 2>/dev/null || return 1
    convert "$work/full.png" -crop 1024x832+128+96 +repage -sample 512x416! "$work/full-area.png" &&
        [ "$("$replay" --hash-png "$work/full-area.png")" = "$title_hash" ] &&
        convert "$work/full.png" -fill black -draw 'rectangle 128,96 1151,927' "$work/full-rim.png" &&
        [ "$(convert "$work/full-rim.png" -format '%[fx:maxima]' info:)" = 0 ]
}
back_in_the_window() {
    [ "$(client_geometry "$main")" = "$windowed" ] &&
        shows_the_title_at 2
}
game_runs() { kill -0 "$game_pid" 2>/dev/null; }

xdotool key F11
within 5 fills_the_screen || fail "F11 did not fill the screen with the title at 2x on black"
step "F11 filled the screen, the game centred on black"
xdotool key F11
within 5 back_in_the_window || fail "F11 again did not bring back the window as it was"
step "F11 again left full screen"
xdotool key F11
within 5 fills_the_screen || fail "F11 did not fill the screen the second time"
xdotool key Escape
within 5 back_in_the_window || fail "Esc did not leave full screen"
sleep 0.3
game_runs || fail "Esc in full screen ended the program"
step "Esc left full screen, and only that"

# ---- help ----
focus "$main"
xdotool key F12
within 5 shown 'KEYS AND RULES' || fail "F12 did not open KEYS AND RULES"
help=$(window_named 'KEYS AND RULES')
# The help stays in front of the game when the game has the keys, also in
# full screen.
help_in_front() {
    local order at=0 help_at=-1 main_at=-1 id
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g') || return 1
    for id in $order; do
        [ "$((id))" = "$help" ] && help_at=$at
        [ "$((id))" = "$main" ] && main_at=$at
        at=$((at + 1))
    done
    [ "$main_at" -ge 0 ] && [ "$help_at" -gt "$main_at" ]
}
full_screen() {
    local X Y WIDTH HEIGHT
    eval "$(client_geometry "$main")"
    [ "$X,$Y,$WIDTH,$HEIGHT" = "0,0,1280,1024" ]
}
windowed() { [ "$(client_geometry "$main")" = "$windowed" ]; }
xdotool windowactivate --sync "$main"
within 5 help_in_front || fail "the help fell behind the game"
xdotool key F11
within 5 full_screen || fail "F11 with the help open did not fill the screen"
xdotool windowactivate --sync "$main"
within 5 help_in_front || fail "the help fell behind the game in full screen"
xdotool key F11
within 5 windowed || fail "F11 with the help open did not leave full screen"
step "the help stayed in front of the game, in a window and in full screen"
focus "$help"
xdotool key Right
xdotool key Escape
within 5 hidden 'KEYS AND RULES' || fail "Esc did not close KEYS AND RULES"
sleep 0.3
game_runs || fail "Esc in the help window ended the program"
focus "$main"
xdotool key alt+h Return # the first item of the HELP menu
within 5 shown 'KEYS AND RULES' || fail "HELP > KEYS AND RULES did not open the help"
step "F12 and the HELP menu opened KEYS AND RULES; Esc closed it"
quit_game

# ---- START ROOM and WAIT ----
printf '[progress]\nhighestRoom=3\n' >>"$XDG_CONFIG_HOME/zommel/zommel.conf"
start_game --scale 1
xdotool key alt+o Down Return # OPTION, then its second item
within 5 shown 'START ROOM' || fail "OPTION > START ROOM... did not open its dialog"
focus "$(window_named 'START ROOM')"
xdotool key Up Return # from room 3, the highest reached, up to room 2
shows_room2_status() {
    game_area "$work/area.png" || return 1
    convert "$work/area.png" -crop 512x32+0+384 +repage "$work/area-status.png" &&
        [ "$(compare -metric AE "$work/area-status.png" "$work/room2-status.png" null: 2>&1)" = 0 ]
}
within 5 shows_room2_status || fail "START ROOM did not start room 2 with score 0 and five lives"
step "START ROOM started room 2"

focus "$main"
xdotool key F5
within 5 shown 'WAIT' || fail "F5 did not open WAIT"
focus "$(window_named 'WAIT')"
xdotool type --delay 50 100 # over the 50 shown
xdotool key Return
within 5 hidden 'WAIT' || fail "WAIT did not take 100"
# A tick every 100 ms moves the enemies within a second; "5010" would not.
before=$(area_hash) || fail "no screenshot"
sleep 1
[ "$(area_hash)" != "$before" ] || fail "the game stood still for a second after WAIT 100"
step "WAIT took 100 typed over the 50 shown"
quit_game
exit 0
