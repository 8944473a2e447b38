#!/usr/bin/env bash
# The game in a real X server, driven as a player drives it: its own Xvfb,
# no window manager, keys from xdotool, pictures from ImageMagick.
#
#   desktop_run.sh ZOMMEL ZOMMEL_REPLAY WORK_DIR
#
# The title in the window is the headless runner's title frame, pixel for
# pixel (the same frame hash); SPACE starts room 1; F2 opens the editor; Esc
# and Yes in "Quit?" bring back the title. In the editor again: a fast drag
# paints a row without gaps, Ctrl+Z and Ctrl+Y undo and redo it, Ctrl+C,
# Alt+2 and Ctrl+V copy room 1 into room 2, Esc offers to save the changes
# and saves them. Esc ends the program with exit status 0. Exit status 77 (skipped) when Xvfb, xdotool or ImageMagick is
# missing.
set -u

game=$1
replay=$2
work=$3

here=${BASH_SOURCE[0]%/*}
source "$here/x_session.sh" || {
    echo "FAIL: cannot read $here/x_session.sh" >&2
    exit 1
}

# ---- what the headless runner shows ----
"$replay" --ticks 0 --png "$work/title.png" || fail "zommel-replay cannot draw the title"
title_hash=$("$replay" --hash-png "$work/title.png") || fail "no hash of the title"
printf 'P\n-\n' | "$replay" --script - --png "$work/room1.png" ||
    fail "zommel-replay cannot draw room 1"
convert "$work/room1.png" -crop 512x32+0+384 +repage "$work/room1-status.png" ||
    fail "cannot crop the status bar"

two_edit_mode_windows() {
    [ "$(xdotool search --onlyvisible --name '^EDIT MODE$' 2>/dev/null | wc -l)" -ge 2 ]
}
# The editor, marked as changed, and a box over it.
two_edit_mode_windows_or_more() {
    [ -n "$(window_named 'EDIT MODE \*')" ] && [ -n "$(window_named 'EDIT MODE')" ]
}
shows_the_title() { [ "$(area_hash)" = "$title_hash" ]; }
shows_room1_status() {
    game_area "$work/area.png" || return 1
    convert "$work/area.png" -crop 512x32+0+384 +repage "$work/area-status.png" &&
        [ "$(compare -metric AE "$work/area-status.png" "$work/room1-status.png" null: 2>&1)" = 0 ]
}

# ---- the game ----
"$game" >"$work/game.log" 2>&1 &
game_pid=$!
within 30 shown 'ZOMMEL & VRIX' || fail "no window \"ZOMMEL & VRIX\""
step "the window is up"
within 5 shows_the_title ||
    fail "the window's title frame is not the runner's ($(area_hash) against $title_hash)"
step "the title frame is the runner's: $title_hash"

main=$(window_named 'ZOMMEL & VRIX')
focus "$main"
# Held over a few ticks: a press and release between two ticks is never seen.
xdotool keydown space
sleep 0.2
xdotool keyup space
within 5 shows_room1_status || fail "SPACE did not start room 1"
[ "$(area_hash)" != "$title_hash" ] || fail "the frame is still the title"
step "SPACE started room 1"

focus "$main"
xdotool key F2
within 5 shown 'EDIT MODE' || fail "F2 did not open the \"EDIT MODE\" window"
within 5 hidden 'ZOMMEL & VRIX' || fail "the main window stayed open beside the editor"
editor=$(window_named 'EDIT MODE')
step "F2 opened the editor"

focus "$editor"
xdotool key Escape
within 5 two_edit_mode_windows || fail "Esc in the editor did not ask \"Quit?\""
box=$(xdotool search --onlyvisible --name '^EDIT MODE$' | grep -vx "$editor" | head -n1)
[ -n "$box" ] || fail "cannot find the \"Quit?\" box"
focus "$box"
xdotool key Return # Yes is the default button
within 5 shown 'ZOMMEL & VRIX' || fail "Return (Yes) did not bring back the main window"
shown 'EDIT MODE' && fail "the editor is still open"
within 5 shows_the_title || fail "the title is not back after leaving the editor"
step "Esc and Yes brought back the title"

# ---- a level designer's round: paint, undo, redo, copy, paste, quit ----
focus "$main"
xdotool key F2
within 5 shown 'EDIT MODE' || fail "F2 did not open the editor again"
editor=$(window_named 'EDIT MODE')
eval "$(xdotool getwindowgeometry --shell "$editor")"
bar=$((HEIGHT - 416)) # the menu bar above the room
# The room view, 512 x 384, as the screen shows it.
room_view() {
    import -window root "$work/screen.png" 2>/dev/null &&
        convert "$work/screen.png" -crop "512x384+$X+$((Y + bar))" +repage "$1"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
shows() { room_view "$work/view.png" && same_picture "$work/view.png" "$1"; }
room_view "$work/empty.png" || fail "no screenshot of the editor"

xdotool mousemove --window "$editor" $((3 * 32 + 16)) $((bar + 384 + 16)) click 1 # the brick
xdotool mousemove --window "$editor" 48 $((bar + 48)) mousedown 1
xdotool mousemove --window "$editor" 400 $((bar + 48)) # one fast move across the room
xdotool mouseup 1
within 5 shown 'EDIT MODE \*' || fail "painting did not mark the rooms as changed"
room_view "$work/painted.png"
same_picture "$work/painted.png" "$work/empty.png" && fail "the drag painted nothing"
# Columns 1 to 12 of row 1 are twelve bricks in a row.
convert "$work/painted.png" -crop 32x32+32+32 +repage -duplicate 11 +append "$work/bricks.png" &&
    convert "$work/painted.png" -crop 384x32+32+32 +repage "$work/row.png" ||
    fail "cannot crop row 1"
same_picture "$work/row.png" "$work/bricks.png" || fail "the fast drag left gaps in row 1"
step "a fast drag painted a row of bricks without gaps"

focus "$editor"
xdotool key ctrl+z
within 5 shows "$work/empty.png" || fail "Ctrl+Z did not undo the stroke"
within 5 shown 'EDIT MODE' || fail "after Ctrl+Z the rooms are still marked as changed"
xdotool key ctrl+y
within 5 shows "$work/painted.png" || fail "Ctrl+Y did not redo the stroke"
xdotool key ctrl+c alt+2
within 5 shows "$work/empty.png" || fail "Alt+2 did not show the empty room 2"
xdotool key ctrl+v
within 5 shows "$work/painted.png" || fail "Ctrl+V did not paste room 1 into room 2"
step "Ctrl+Z, Ctrl+Y, Ctrl+C, Alt+2 and Ctrl+V"

# QUIT with unsaved changes offers to save them (Return: Save); the
# empty rooms bring SAVE's warning first (Return: Save Anyway).
xdotool key Escape
within 5 two_edit_mode_windows_or_more || fail "Esc did not ask about the unsaved changes"
xdotool key Return
within 5 shown SAVE || fail "Save did not lead to SAVE's warning"
warning=$(window_named SAVE)
xdotool key Return
other_save_window() { [ -n "$(window_named SAVE)" ] && [ "$(window_named SAVE)" != "$warning" ]; }
within 5 other_save_window || fail "Save Anyway did not open the SAVE dialog"
focus "$(window_named SAVE)"
xdotool type --delay 10 "$work/castle"
xdotool key Return
within 5 shown 'ZOMMEL & VRIX' || fail "saving did not leave the editor"
within 5 shows_the_title || fail "the title is not back after saving and leaving the editor"
[ "$(stat -c %s "$work/castle.zom")" = 1920 ] || fail "castle.zom is not 1920 bytes"
cmp -s -n 192 -i 0:192 "$work/castle.zom" "$work/castle.zom" ||
    fail "room 2 of castle.zom is not the room copied from room 1"
[ "$(od -An -tu1 -j 17 -N 12 "$work/castle.zom" | tr -s ' ')" = " 3 3 3 3 3 3 3 3 3 3 3 3" ] ||
    fail "castle.zom does not hold the bricks painted: $(od -An -tu1 -N 32 "$work/castle.zom")"
step "Esc asked to save, and castle.zom holds the rooms"

main=$(window_named 'ZOMMEL & VRIX')
focus "$main"
xdotool key Escape
ends_with_status_0
step "Esc ended the program with exit status 0"
exit 0
