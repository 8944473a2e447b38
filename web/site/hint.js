// HINT, as on the desktop: the solver looks for a way to clear the room from
// the game exactly as it stands, in a Web Worker (hint_worker.js) so that the
// page never waits on it. The game stands still while it looks and the line
// under the game says so. A way found shows as a ghost of her, drawn by the
// page on a canvas of its own over the game (never into the game's frames),
// walking the next stretch of the way from where she stands, resting at its
// end and walking it again, until she has followed it there or gone
// elsewhere; then HINT again solves from where she is. A room proved lost,
// or no way found in time, is said plainly.
//
// The room-lost warning goes on the same line: after every tick the game's
// checks may prove the room can no longer be cleared, and the line says
// what was lost and where, and how to get out (REWIND's key, or F1).
import { facts, text, zommel } from './game.js';
import { clock, onTick } from './clock.js';
import { say } from './notices.js';

// The time the search is given, in seconds: an answer within a second.
const SearchSeconds = 0.9;
// If the worker never answers (it could not start), the game goes on after this.
const GiveUpMs = 5000;
// How much of the ghost shows through: enough to follow, never mistaken for her.
const GhostOpacity = 0.45;
// Ghost steps within a cell of her count as her following it; it rests this
// many ticks at the stretch's end before walking it again.
const GhostNear = 16;
const GhostRest = 15;
const Cell = 32;

const canvas = document.getElementById('ghost');
const context = canvas.getContext('2d');
let worker = null;
let asked = 0;          // the number of the last search asked for
let searching = null;   // { number, wasHeld, timer } while a search runs
let ghost = null;       // { steps: [[x, y, frame, bomb], ...], tick }
let lostShown = '';     // the room-lost warning on the line
const pictures = new Map(); // her frames, as the ghost draws them

export const hintSearching = () => !!searching;
export const hintAvailable = () => !!zommel && !searching && !!zommel._zv_hint_available();

// The label of the key that works REWIND now.
function rewindKeyLabel() {
    for (let c = 0; c < zommel._zv_control_count(); ++c)
        if (text(zommel._zv_control_id(c)) === 'rewind') return text(zommel._zv_key_label(zommel._zv_control_key(0, c)));
    return 'BACKSPACE';
}

function startWorker() {
    worker = new Worker('hint_worker.js', { type: 'module' });
    worker.onmessage = (event) => answered(event.data);
    worker.onerror = () => {
        worker = null;
        if (searching) finish(searching.number, { outcome: 'notfound', reason: '' }, 'HINT: the search could not start.');
    };
}

// HINT: asks the worker for a way on from the game as it stands.
export function askHint() {
    if (!hintAvailable()) {
        say('HINT works while a room is played.');
        return;
    }
    dropGhost();
    const pointer = zommel._zv_hint_position(); // first: it makes the bytes that the size counts
    const position = zommel.HEAPU8.slice(pointer, pointer + zommel._zv_hint_position_size());
    if (!worker) startWorker();
    const number = ++asked;
    searching = { number, wasHeld: clock.held };
    searching.timer = setTimeout(() => finish(number, { outcome: 'notfound' }), GiveUpMs);
    clock.held = true; // the position must not move under the search
    say('HINT: looking for the way on...', () => searching?.number === number);
    worker.postMessage({ number, position, seconds: SearchSeconds });
}

function answered(answer) {
    if (!searching || answer.number !== searching.number) return; // given up since
    finish(answer.number, answer);
}

function finish(number, answer, words = null) {
    if (!searching || searching.number !== number) return;
    clearTimeout(searching.timer);
    clock.held = searching.wasHeld;
    searching = null;
    if (words) {
        say(words);
        return;
    }
    switch (answer.outcome) {
    case 'found':
        if (!zommel._zv_hint_available()) return; // the room was left meanwhile
        ghost = { steps: answer.ghost, tick: 0 };
        moveGhost();
        break;
    case 'lost':
        say(`HINT: this room can no longer be cleared: ${answer.reason}.`);
        break;
    case 'notfound':
        say('HINT: no way on found within a second.');
        break;
    default:
        break;
    }
}

// Her frame `frame` with the black around her left out, from the game's sheet.
function pictureOf(frame) {
    if (!pictures.has(frame)) {
        const pointer = zommel._zv_ghost_picture(frame);
        const pixels = new Uint8ClampedArray(zommel.HEAPU8.slice(pointer, pointer + Cell * Cell * 4).buffer);
        const picture = document.createElement('canvas');
        picture.width = picture.height = Cell;
        picture.getContext('2d').putImageData(new ImageData(pixels, Cell, Cell), 0, 0);
        pictures.set(frame, picture);
    }
    return pictures.get(frame);
}

function drawGhost(step) {
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (!step) return;
    context.globalAlpha = GhostOpacity;
    context.drawImage(pictureOf(step[2]), step[0], step[1]);
    context.globalAlpha = 1;
}

export function dropGhost() {
    if (!ghost) return;
    ghost = null;
    drawGhost(null);
}

// One tick of the ghost: it walks the stretch, rests a moment at its end
// and walks it again; once she stands on its last step, or far from every
// step of it, or the room is no longer played as it was, it goes.
function moveGhost() {
    if (!ghost) return;
    const steps = ghost.steps;
    if (!steps.length || !zommel._zv_hint_available()) {
        dropGhost();
        return;
    }
    const [x, y] = [zommel._zv_heroine_x(), zommel._zv_heroine_y()];
    const last = steps[steps.length - 1];
    const near = steps.some(([gx, gy]) => Math.abs(gx - x) <= GhostNear && Math.abs(gy - y) <= GhostNear);
    if ((x === last[0] && y === last[1]) || !near) {
        dropGhost();
        return;
    }
    drawGhost(steps[Math.min(ghost.tick, steps.length - 1)]);
    ghost.tick = (ghost.tick + 1) % (steps.length + GhostRest);
}

export const ghostShown = () => !!ghost;

// The room-lost warning, on the line while the room stays lost.
function showLost() {
    const lost = text(zommel._zv_lost_message());
    if (lost === lostShown) return;
    lostShown = lost;
    if (!lost) return;
    say(`${lost} Hold ${rewindKeyLabel()} to rewind, or F1 to reset.`, () => lostShown === lost);
}

export function connectHint() {
    canvas.width = facts.frameWidth;
    canvas.height = facts.frameHeight;
    onTick(() => {
        moveGhost();
        showLost();
    });
}
