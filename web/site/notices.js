// The line of notices under the game. It says what the screen on show waits
// for (SPACE on the title, any key after a clear or a lost life), that the
// game is paused, and what a command has just done; each notice goes as soon
// as it stops being true.
import { Wait, zommel } from './game.js';
import { clock } from './clock.js';
import { chosenKeysHint } from './controls.js';

const line = document.getElementById('notice');

// A notice that says what just happened lasts this long, unless it says how
// long it holds.
const NoticeMs = 6000;

let notice = null; // { text, holds() } or { text, until }
let touchScreen = () => false;

// The notice `text`, shown while `holds()` is true, or for a few seconds.
export function say(text, holds = null) {
    notice = holds ? { text, holds } : { text, until: performance.now() + NoticeMs };
    showNotice();
}

// `shown()` says whether the on-screen controls are shown: the hints speak of taps.
export function hintsForTouch(shown) {
    touchScreen = shown;
}

function hint() {
    const touch = touchScreen();
    if (zommel._zv_replaying()) return '';
    if (clock.paused) return touch ? 'PAUSE: tap PAUSE to play on.' : 'PAUSE: F4 plays on.';
    switch (zommel._zv_waits_for()) {
    case Wait.Space:
        return touch ? 'Tap the game to start: the pad walks and climbs, BOMB drops a bomb.'
                     : chosenKeysHint ?? 'Arrow keys walk and climb, SHIFT drops a bomb, SPACE starts a game.';
    case Wait.AnyKey:
        return touch ? 'Tap the game to go on.' : 'Press any key to go on.';
    case Wait.Reset:
        return 'The end. RESET goes back to the title.';
    default:
        return '';
    }
}

// Brings the line up to date; cheap enough for every frame.
export function showNotice() {
    if (notice && !(notice.holds ? notice.holds() : performance.now() < notice.until)) notice = null;
    const text = notice ? notice.text : (zommel ? hint() : line.textContent);
    if (line.textContent !== text) line.textContent = text;
}
