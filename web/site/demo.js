// SHOW SOLUTION: the solution of the room in play (the built-in rooms or one
// of the game's room sets), from the room's start, as on the desktop. The
// demo plays the game's own keys while the player's wait; any other key ends
// it. Afterwards the room starts again as it began and waits for the player,
// who may still be watching: paused, the PAUSE mark on, until F4 or the first
// arrow key.
import { Vk, zommel } from './game.js';
import { clock, forgetPause, onTick, togglePause } from './clock.js';
import { say } from './notices.js';

// How long a demo's clear screen stays before the room starts again.
const DemoClearMs = 2000;
// zv_demo_state: no demo, a demo plays, it has cleared the room.
const Demo = { Off: 0, Playing: 1, Cleared: 2 };

const gameKeys = () => [Vk.Left, Vk.Up, Vk.Right, Vk.Down, Vk.Shift, Vk.Space];
const arrows = () => [Vk.Left, Vk.Up, Vk.Right, Vk.Down];

let clearScreenEnd = 0; // the timeout that ends a demo's clear screen

export const demoPlaying = () => !!zommel && zommel._zv_demo_state() !== Demo.Off;
export const solutionAvailable = () => demoPlaying() || !!zommel._zv_solution_available();

export function toggleSolution() {
    if (demoPlaying()) {
        endDemo();
        return;
    }
    if (!zommel._zv_show_solution()) return;
    // The demo plays even when the game was paused; it ends paused anyway.
    forgetPause();
    say('A way through the room. F7 or any key but the game\'s ends it.', demoPlaying);
}

export function endDemo() {
    clearTimeout(clearScreenEnd);
    clearScreenEnd = 0;
    zommel._zv_end_demo();
    clock.paused = true;
    clock.arrowPlaysOn = true;
    say('The room starts again as it began: an arrow key or F4 plays on.',
        () => clock.paused && clock.arrowPlaysOn);
}

// A new start (RESET, PLAY EDIT, START ROOM) ends a demo without going back
// to its room.
export function forgetDemo() {
    clearTimeout(clearScreenEnd);
    clearScreenEnd = 0;
    clock.arrowPlaysOn = false;
}

// What a key means while a demo plays or its room waits: true when the key
// is used up here and the game must not see it.
export function demoTakesKey(vk, down, repeat) {
    if (demoPlaying()) {
        if (down && !repeat && !gameKeys().includes(vk)) endDemo();
        return true;
    }
    if (down && clock.paused && clock.arrowPlaysOn && arrows().includes(vk)) togglePause();
    return false;
}

export function connectDemo() {
    onTick(() => {
        if (zommel._zv_demo_state() === Demo.Cleared && !clearScreenEnd)
            clearScreenEnd = setTimeout(endDemo, DemoClearMs);
    });
}
