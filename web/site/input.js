// Keys into the game, from the keyboard and from the on-screen controls,
// read on key-down and key-up as the desktop reads them: a held key repeats
// its key-down, and the key-up of a menu key reaches the game too. The
// menu's keys run their commands. A key the player bound to a control of
// play (CONTROLS...) reaches the game as that control's own game key.
import { Vk, utf8, withBytes, zommel } from './game.js';
import { clock, onTick } from './clock.js';
import { closeMenu, commandFor, runCommand } from './menu.js';
import { demoTakesKey } from './demo.js';
import { isRewindKey, letGoOfRewind, rewindControl } from './rewind.js';

const held = new Set();        // virtual keys the player holds
const pressedAt = new Map();   // virtual key -> clock.ticks when pressed on screen
const lettingGo = new Set();   // on-screen keys let go before a tick saw them
const keyboardHooks = [];
let waitField = null;          // the WAIT dialog, where keys type a number

function virtualKeyOf(event) {
    switch (event.code) {
    case 'ShiftLeft': case 'ShiftRight': return Vk.Shift;
    case 'ControlLeft': case 'ControlRight': return Vk.Control;
    case 'AltLeft': case 'AltRight': return Vk.Alt;
    case 'Space': return Vk.Space;
    case 'ArrowLeft': return Vk.Left;
    case 'ArrowUp': return Vk.Up;
    case 'ArrowRight': return Vk.Right;
    case 'ArrowDown': return Vk.Down;
    case 'Enter': case 'NumpadEnter': return Vk.Return;
    default: break;
    }
    const f = /^F([0-9]{1,2})$/.exec(event.code);
    if (f && Number(f[1]) >= 1 && Number(f[1]) <= 24) return Vk.F1 + Number(f[1]) - 1;
    // Letters and digits keep their codes; any other key is still "a key".
    if (event.key.length === 1 && /[a-z0-9]/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    return Vk.Other;
}

// The name of the key of `event` in the game's names of keys
// (session/controls.h): 'Left', 'Shift', 'Space', 'A', 'F5', 'Esc', ','.
export function keyNameOf(event) {
    const named = {
        ShiftLeft: 'Shift', ShiftRight: 'Shift', ControlLeft: 'Ctrl', ControlRight: 'Ctrl',
        AltLeft: 'Alt', AltRight: 'Alt', Space: 'Space', ArrowLeft: 'Left', ArrowUp: 'Up',
        ArrowRight: 'Right', ArrowDown: 'Down', Enter: 'Return', NumpadEnter: 'Return',
        Escape: 'Esc', Backspace: 'Backspace', Tab: 'Tab',
    }[event.code];
    if (named) return named;
    if (/^F[0-9]{1,2}$/.test(event.code)) return event.code;
    if (event.key.length === 1) return event.key.toUpperCase();
    return event.key === 'Unidentified' ? '' : event.key;
}

// The game key of `event`: its control's, when the player bound it to one.
function gameKeyOf(event) {
    return withBytes(utf8.encode(`${keyNameOf(event)}\0`),
                     (name) => zommel._zv_game_key_of(name, virtualKeyOf(event)));
}

function send(vk, down) {
    if (down) held.add(vk);
    else held.delete(vk);
    zommel._zv_key(vk, down ? 1 : 0);
}

// `hook` runs whenever the keyboard is used (the on-screen controls hide).
export function onKeyboardUse(hook) {
    keyboardHooks.push(hook);
}

// A dialog that takes keys of its own (every one while it is modal).
const dialogTakesKeys = () => !!document.querySelector('dialog[open]:modal');

function onKey(event, down) {
    if (!zommel || dialogTakesKeys()) return;
    if (down) {
        closeMenu();
        for (const hook of keyboardHooks) hook(event);
    }
    // Esc and F2 (QUIT and EDIT MODE on the desktop) do nothing here.
    if (event.code === 'Escape' || event.code === 'F2') {
        event.preventDefault();
        return;
    }
    const command = commandFor(event);
    if (command && down) {
        event.preventDefault();
        runCommand(command);
        return;
    }
    if (waitField?.contains(event.target)) return; // typing a number
    const browserKey = ((event.ctrlKey || event.metaKey) && !command) || event.code === 'F12';
    if (!browserKey) event.preventDefault(); // no scrolling, no button presses
    // Held keys send one key-down after another, as on the desktop; the
    // key-up of a menu key reaches the game too.
    // A key bound to a control is that control's game key from here on: the
    // demo and the pause after it see the game's keys.
    const vk = gameKeyOf(event);
    if (demoTakesKey(vk, down, event.repeat)) return;
    if (isRewindKey(keyNameOf(event)) && rewindControl(down)) return;
    send(vk, down);
}

// A key of the on-screen controls: pressed now, and let go no sooner than
// after the next tick, so that a tap quicker than a tick still counts.
export function pressKey(vk) {
    if (demoTakesKey(vk, true, false)) return;
    lettingGo.delete(vk);
    pressedAt.set(vk, clock.ticks);
    send(vk, true);
}

export function letGo(vk) {
    if (!held.has(vk)) return;
    if (pressedAt.get(vk) === clock.ticks && clock.running) {
        lettingGo.add(vk);
        return;
    }
    send(vk, false);
}

// A control of play on a game pad: its game key down or up, as the keyboard
// sends it (gamepad.js), a direction ending the pause after a demo as an
// arrow key does. While a demo plays the pads hold nothing.
export function padKey(vk, down) {
    if (down === held.has(vk)) return;
    if (down) for (const hook of keyboardHooks) hook(null);
    if (down && demoTakesKey(vk, true, false)) return;
    send(vk, down);
}

// Keys let go while the page was not looking are let go in the game too.
export function releaseKeys() {
    if (!zommel) return;
    letGoOfRewind();
    for (const vk of held) zommel._zv_key(vk, 0);
    held.clear();
    lettingGo.clear();
}

export function connectKeys(waitDialog) {
    waitField = waitDialog;
    addEventListener('keydown', (e) => onKey(e, true), true);
    addEventListener('keyup', (e) => onKey(e, false), true);
    addEventListener('blur', releaseKeys);
    document.addEventListener('visibilitychange', () => { if (document.hidden) releaseKeys(); });
    onTick(() => {
        for (const vk of lettingGo) send(vk, false);
        lettingGo.clear();
    });
}
