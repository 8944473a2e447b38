// Game pads through the browser's Gamepad API, read on the game's tick (and
// at every frame while the game's timer is off, so that BACK can end PAUSE).
// They work the controls of play as on the desktop: the D-pad and the left
// stick move, the south face button drops a bomb, START starts a game or
// goes on, the left shoulder button holds REWIND, BACK is PAUSE. Buttons
// are read in the browser's standard layout; every pad counts. Taking up a pad hides the on-screen controls.
import { text, zommel } from './game.js';
import { clock, onFrame, onTickDue } from './clock.js';
import { demoPlaying } from './demo.js';
import { padKey } from './input.js';
import { rewindControl } from './rewind.js';
import { commandById, runCommand } from './menu.js';

// The standard layout's buttons and how far the stick must lean.
const Button = { South: 0, LeftShoulder: 4, Back: 8, Start: 9, Up: 12, Down: 13, Left: 14, Right: 15 };
const StickLean = 0.5;

const pressed = (pad, b) => !!pad.buttons[b]?.pressed;
// Whether `pad` holds the control named `id` (session/controls.h).
const holds = {
    left: (pad) => pressed(pad, Button.Left) || (pad.axes[0] ?? 0) <= -StickLean,
    right: (pad) => pressed(pad, Button.Right) || (pad.axes[0] ?? 0) >= StickLean,
    up: (pad) => pressed(pad, Button.Up) || (pad.axes[1] ?? 0) <= -StickLean,
    down: (pad) => pressed(pad, Button.Down) || (pad.axes[1] ?? 0) >= StickLean,
    bomb: (pad) => pressed(pad, Button.South),
    start: (pad) => pressed(pad, Button.Start),
    rewind: (pad) => pressed(pad, Button.LeftShoulder),
};

let controls = [];  // { id, vk, held } for every control of play
let backHeld = false;

const dialogOpen = () => !!document.querySelector('dialog[open]');

export function readPads() {
    const pads = [...(navigator.getGamepads?.() ?? [])].filter((pad) => pad?.connected);
    // With a dialog open the pads hold nothing, as the keys go to the dialog;
    // nor while a replay or a demo plays the game's keys.
    const listening = !dialogOpen() && !zommel._zv_replaying() && !demoPlaying();
    for (const control of controls) {
        const held = listening && pads.some((pad) => holds[control.id]?.(pad));
        if (held === control.held) continue;
        control.held = held;
        if (control.id === 'rewind' && rewindControl(held)) continue;
        padKey(control.vk, held);
    }
    const back = pads.some((pad) => pressed(pad, Button.Back));
    if (back && !backHeld && listening) runCommand(commandById('pause'));
    backHeld = back;
}

export function connectPads() {
    if (!navigator.getGamepads) return;
    for (let c = 0; c < zommel._zv_control_count(); ++c)
        controls.push({ id: text(zommel._zv_control_id(c)), vk: zommel._zv_control_game_key(c), held: false });
    onTickDue(readPads);
    onFrame(() => { if (!clock.running || clock.held) readPads(); });
}
