# Shared by the tests in a real X server; sourced, not run. Needs `work` (a
# directory it empties) and `replay` (zommel-replay) to be set.
#
# Starts its own Xvfb on a display it picks itself, 1280 x 1024 unless
# `screen_size` asks for another size, without a window manager unless
# `window_manager` names one to start (openbox), and ends them (and the game,
# once `game_pid` is set) on every way out. The server is kept up between
# clients (-noreset): a check that connects and leaves never makes it start
# afresh while the game is on its way in. The game's settings go to
# $work/config, never to the user's; a failure shows the end of
# $work/game.log, where the tests send what the game writes. Exit status 77 (skipped) when Xvfb,
# xdotool, ImageMagick or the window manager asked for is missing.

for tool in Xvfb xdotool xwininfo import convert compare ${window_manager:-}; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

rm -rf "$work" && mkdir -p "$work" || {
    echo "FAIL: cannot make the directory $work" >&2
    exit 1
}
started=$SECONDS
xvfb_pid=
wm_pid=
game_pid=
export XDG_CONFIG_HOME=$work/config
export XDG_DATA_HOME=$work/data
# A runtime directory of its own too: tests running side by side share
# nothing the game or its audio library keeps there.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus here, and none to start: without an address D-Bus would fork
# a launcher from the running game, and under the sanitizers that child can
# hang for good on a lock another thread held at the fork.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/runtime/no-bus

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# Fails the test, with what the game wrote (its audio warnings left out).
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/game.log" ]; then
        echo "the game wrote:" >&2
        grep -v 'No audio device detected' "$work/game.log" | tail -n 20 >&2
    fi
    exit 1
}
step() {
    echo "[$((SECONDS - started)) s] $*"
}

# Polls `$@` every 0.1 s for up to `budget` seconds; true once it succeeds.
within() {
    local budget=$1
    shift
    local tries=$((budget * 10))
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x1024}x24" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_chosen() { [ -s "$work/display" ]; }
within 10 display_chosen || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
step "Xvfb on $DISPLAY"

if [ -n "${window_manager:-}" ]; then
    "$window_manager" >"$work/$window_manager.log" 2>&1 &
    wm_pid=$!
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    within 10 wm_running || fail "$window_manager did not start: $(cat "$work/$window_manager.log")"
    step "$window_manager is the window manager"
fi

# The one visible window named exactly $1; empty while there is none.
window_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
shown() { [ -n "$(window_named "$1")" ]; }
hidden() { [ -z "$(window_named "$1")" ]; }

# Where window $1 is on the screen, as X, Y, WIDTH and HEIGHT of its client
# area. (xdotool counts a window manager's frame twice; xwininfo does not.)
client_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { if (w == "") exit 1; printf "X=%s\nY=%s\nWIDTH=%s\nHEIGHT=%s\n", x, y, w, h }'
}

# Screenshot of the screen cropped to the main window's game area, the bottom
# 416 x scale rows of the window under its menu bar, brought back to 512 x 416
# by taking every scale-th pixel: $1 the picture, $2 the scale (1 by default).
# The main window is the one named $main_title ("ZOMMEL & VRIX" unless set).
game_area() {
    local scale=${2:-1} window X Y WIDTH HEIGHT geometry
    window=$(window_named "${main_title:-ZOMMEL & VRIX}")
    [ -n "$window" ] || return 1
    geometry=$(client_geometry "$window") || return 1
    eval "$geometry"
    import -window root \
        -crop "$((512 * scale))x$((416 * scale))+$X+$((Y + HEIGHT - 416 * scale))" +repage \
        "$work/area-scaled.png" 2>/dev/null || return 1
    if [ "$scale" = 1 ]; then
        cp "$work/area-scaled.png" "$1"
    else
        convert "$work/area-scaled.png" -sample "512x416!" "$1"
    fi
}
area_hash() {
    game_area "$work/area.png" "${1:-1}" && "$replay" --hash-png "$work/area.png"
}
# The frame hashes of a zommel-replay trace read from standard input, one a
# line; with `ticks`, each followed by its tick.
trace_frames() {
    local fields='\2'
    [ "${1:-}" = ticks ] && fields='\2 \1'
    sed -nE "s/^\\{\"tick\":([0-9]+),.*\"frame\":\"([0-9a-f]{16})\"\\}\$/$fields/p"
}
# Two looks $1 seconds apart (0.3 unless given) that agree: the hash of the
# frame in $still.
stands_still() {
    local first
    first=$(area_hash) || return 1
    sleep "${1:-0.3}"
    still=$(area_hash) || return 1
    [ "$first" = "$still" ]
}
# PAUSE on, and the screen once it stands still ($1 as for stands_still). A
# screen that still moves after two looks means the key was missed, or PAUSE
# was on already and the key let the game go on: it is pressed again.
hold_still() {
    local _
    for _ in 1 2 3 4 5; do
        xdotool key F4
        { stands_still "${1:-}" || stands_still "${1:-}"; } && return 0
    done
    return 1
}
focus() {
    xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
}
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Waits for the game to end by itself and checks its exit status is 0.
ends_with_status_0() {
    within 5 game_ended || fail "the program did not end"
    wait "$game_pid"
    local status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the program ended with exit status $status"
}
