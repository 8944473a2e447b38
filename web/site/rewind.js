// REWIND, as on the desktop: while Backspace is held in a room in play (or
// on its GAME OVER), each tick of the timer goes back instead of forward,
// showing the frames the game showed; letting go plays on from there, with
// the arrows still held. Where there is nothing to go back to, Backspace is
// a key like any other. While the game is paused it waits for play.
import { zommel } from './game.js';

let held = false; // Backspace holds REWIND

// Whether the key event is REWIND's: Backspace pressed where the game can go
// back, and its repeats and release while held.
export function rewindTakesKey(event, down) {
    if (event.code !== 'Backspace') return false;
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

// Backspace let go, or the page no longer looking: play goes on.
export function letGoOfRewind() {
    if (!held) return;
    held = false;
    zommel._zv_rewind(0);
}
