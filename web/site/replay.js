// Recordings played back from a link: tick by tick with the timer, or at
// once ("fast"), a slice at a time so that the page keeps answering. The
// last frame stays on screen, paused, with its hash.
import { text, utf8, withBytes, zommel } from './game.js';
import { clock, setPaused } from './clock.js';
import { draw } from './screen.js';
import { say } from './notices.js';

// A fast replay plays this long at a time, then lets the page answer.
const FastSliceMs = 40;
const FastChunkTicks = 250;

let run = 0; // counts replays, so that a new start ends the one running
let whenFailed = () => {};

const replaying = () => !!zommel._zv_replaying();

// One firing of the timer: the recording's tick while one plays, else the game's.
export function playTick() {
    const wasReplaying = replaying();
    zommel._zv_tick();
    if (wasReplaying && !replaying()) endOfReplay();
}

// `show(title, text)` says why a recording cannot be played.
export function onReplayRefused(show) {
    whenFailed = show;
}

export function startReplay(script, fast) {
    const ok = withBytes(utf8.encode(script), (p, size) => zommel._zv_load_replay(p, size));
    if (!ok) {
        whenFailed('REPLAY', text(zommel._zv_message()));
        return;
    }
    if (!replaying()) {
        endOfReplay();
        return;
    }
    if (fast) {
        runFast(++run);
    } else {
        say('Playing the recording: your keys wait until it ends.', replaying);
    }
}

async function runFast(thisRun) {
    clock.held = true;
    const all = zommel._zv_replay_ticks();
    for (;;) {
        const until = performance.now() + FastSliceMs;
        let more;
        do {
            more = zommel._zv_replay_ahead(FastChunkTicks);
        } while (more && performance.now() < until);
        if (!more) break;
        say(`Playing the recording... ${Math.floor(100 * zommel._zv_replay_ticks_done() / all)}%`, replaying);
        await new Promise((resolve) => setTimeout(resolve, 0));
        if (thisRun !== run) return;
    }
    clock.held = false;
    endOfReplay();
}

// A new start ends the replay running.
export function stopReplay() {
    ++run;
    clock.held = false;
}

// The last frame of a recording stays on screen, paused, with its hash.
function endOfReplay() {
    draw(true);
    document.getElementById('frame-hash').textContent = text(zommel._zv_frame_hash());
    document.getElementById('hash-box').hidden = false;
    zommel._zv_end_replay();
    setPaused(true);
    say('The recording has ended. F4 plays on from here.', () => clock.paused);
}
