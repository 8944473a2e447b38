// The game's timer: one tick per interval on a steady schedule, checked at
// every animation frame, and PAUSE, which switches the game's own timer off.
import { zommel } from './game.js';

// A timer this far behind (the page was hidden, the machine stalled) starts
// afresh instead of running every tick it missed.
const CatchUpLimitMs = 250;

export const clock = {
    interval: 0,    // ms a tick; WAIT sets it
    running: false, // the game's timer is on
    due: 0,         // when the next tick is due
    held: false,    // something else runs the ticks (a fast replay)
    ticks: 0,       // ticks run since the page opened
    frames: 0,      // animation frames since the page opened
    paused: false,  // the PAUSE mark
    arrowPlaysOn: false, // paused after a demo: the first arrow key plays on
};

const beforeTick = [];
const afterTick = [];
const everyFrame = [];

// `hook` runs before every tick of the timer.
export function onTickDue(hook) {
    beforeTick.push(hook);
}

// `hook` runs after every tick of the timer.
export function onTick(hook) {
    afterTick.push(hook);
}

// `hook` runs at every animation frame, after the ticks that were due.
export function onFrame(hook) {
    everyFrame.push(hook);
}

// The engine switches its timer on and off.
export function timerEnabledChanged(enabled) {
    if (enabled && !clock.running) clock.due = performance.now() + clock.interval;
    clock.running = enabled;
}

export function setTickInterval(ms) {
    clock.interval = ms;
    if (clock.running) clock.due = performance.now() + clock.interval;
}

// Starts the schedule: `tick` runs the game's tick.
export function runClock(tick) {
    const frame = () => {
        requestAnimationFrame(frame);
        if (clock.running && !clock.held) {
            const now = performance.now();
            if (now - clock.due > CatchUpLimitMs) clock.due = now;
            while (clock.running && !clock.held && now >= clock.due) {
                clock.due += clock.interval;
                for (const hook of beforeTick) hook();
                tick();
                ++clock.ticks;
                for (const hook of afterTick) hook();
            }
        }
        for (const hook of everyFrame) hook();
        ++clock.frames;
    };
    requestAnimationFrame(frame);
}

// PAUSE: the game's timer off, or on again.
export function togglePause() {
    const wasPaused = clock.paused;
    clock.paused = !wasPaused;
    clock.arrowPlaysOn = false;
    zommel._zv_set_timer_enabled(wasPaused ? 1 : 0);
}

export function setPaused(paused) {
    if (paused !== clock.paused) togglePause();
}

// A new start runs at once: the mark goes, whatever the game's timer was.
export function forgetPause() {
    clock.paused = false;
    clock.arrowPlaysOn = false;
}
