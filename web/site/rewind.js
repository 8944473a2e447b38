// REWIND, as on the desktop: while its key (Backspace unless the player bound
// another) or a pad's left shoulder button is held in a room in play (or on
// its GAME OVER), each tick of the timer goes back instead of forward,
// showing the frames the game showed; letting go plays on from there, with
// the arrows still held. Where there is nothing to go back to, its key is a
// key like any other. While the game is paused it waits for play.
import { text, zommel } from './game.js';

let held = false; // REWIND is held

// REWIND taken up or let go: whether it took the press or the release.
export function rewindControl(down) {
    if (!down) {
        if (!held) return false;
        letGoOfRewind();
        return true;
    }
    if (held) return true; // a repeat
    if (!zommel._zv_rewinding() && !zommel._zv_rewind_available()) return false;
    held = true;
    zommel._zv_rewind(1);
    return true;
}

// Whether the key named `keyName` (session/controls.h's names) works REWIND.
export function isRewindKey(keyName) {
    for (let c = 0; c < zommel._zv_control_count(); ++c)
        if (text(zommel._zv_control_id(c)) === 'rewind') return text(zommel._zv_control_key(0, c)) === keyName;
    return false;
}

// REWIND's key let go, or the page no longer looking: play goes on.
export function letGoOfRewind() {
    if (!held) return;
    held = false;
    zommel._zv_rewind(0);
}
