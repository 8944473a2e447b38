// The controls of a touch screen: a direction pad and a BOMB button beside
// the game (never over the room), and taps on the game itself, which press
// SPACE: on the title that starts a game, and after a clear, a lost life or
// game over it goes on, as any key does.
//
// They are shown on a device whose main pointer is a finger, and on any
// device once it is touched; a key pressed hides them until the next touch.
//
// A control held holds its key, as a key held on the keyboard does: one
// key-down, then, after half a second, one more every tick, as a key
// repeats (a room that starts again forgets the keys held, and the repeat
// finds her again). A tap shorter than a tick still reaches the game: the
// key is let go only after a tick has seen it.
import { Vk } from './game.js';
import { clock, onTick } from './clock.js';
import { letGo, onKeyboardUse, pressKey } from './input.js';
import { menuIsOpen } from './menu.js';
import { sounds } from './sound.js';

const RepeatAfterTicks = 10;
// The middle of the pad, this part of its half width across, holds no direction.
const DeadZone = 0.25;

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const pad = $('pad');
const bomb = $('bomb');
const stage = $('stage');

const holding = new Map(); // pointer id -> { vk, since: clock.ticks }
let changed = () => {};

export const touchShown = () => root.classList.contains('touch');

function show(on) {
    if (on === touchShown()) return;
    root.classList.toggle('touch', on);
    changed();
}

// Another way of playing was taken up (a key, a game pad): the controls go.
export function hideTouchControls() {
    for (const id of [...holding.keys()]) hold(id, null);
    show(false);
}

const heldAnywhere = (vk) => [...holding.values()].some((h) => h.vk === vk);

// Pointer `id` now holds `vk` (null: nothing).
function hold(id, vk) {
    const was = holding.get(id);
    if (was?.vk === vk) return;
    holding.delete(id);
    if (was && !heldAnywhere(was.vk)) letGo(was.vk);
    if (vk !== null) {
        holding.set(id, { vk, since: clock.ticks });
        pressKey(vk);
    }
    for (const button of pad.querySelectorAll('button'))
        button.classList.toggle('held', heldAnywhere(Vk[button.dataset.key]));
    bomb.classList.toggle('held', heldAnywhere(Vk.Shift));
}

// The direction of the pad under a finger, by where it lies from the
// middle: the pad's buttons are its four quarters, and a finger that slides
// from one to the next turns her.
function directionAt(event) {
    const box = pad.getBoundingClientRect();
    const dx = (event.clientX - (box.left + box.width / 2)) / (box.width / 2);
    const dy = (event.clientY - (box.top + box.height / 2)) / (box.height / 2);
    if (Math.hypot(dx, dy) < DeadZone) return null;
    if (Math.abs(dx) > Math.abs(dy)) return dx < 0 ? Vk.Left : Vk.Right;
    return dy < 0 ? Vk.Up : Vk.Down;
}

// `element` takes fingers: `keyAt(event)` is the key a finger holds there.
function takeFingers(element, keyAt, when = () => true) {
    element.addEventListener('pointerdown', (e) => {
        if (!when()) return;
        e.preventDefault();
        sounds.unlock();
        element.setPointerCapture(e.pointerId);
        hold(e.pointerId, keyAt(e));
    });
    element.addEventListener('pointermove', (e) => {
        if (holding.has(e.pointerId)) hold(e.pointerId, keyAt(e));
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
        element.addEventListener(type, (e) => hold(e.pointerId, null));
    element.addEventListener('contextmenu', (e) => e.preventDefault());
}

// A control used without a pointer (a screen reader's click): one tap.
function tapWithout(button, vk) {
    button.addEventListener('click', (e) => {
        if (e.detail !== 0) return;
        pressKey(vk());
        letGo(vk());
    });
}

// `whenChanged` runs when the controls come or go.
export function connectTouch(whenChanged) {
    changed = whenChanged;
    takeFingers(pad, directionAt);
    takeFingers(bomb, () => Vk.Shift);
    // A tap that closes the menu is not a tap on the game.
    takeFingers(stage, () => Vk.Space, () => !menuIsOpen());
    for (const button of pad.querySelectorAll('button')) tapWithout(button, () => Vk[button.dataset.key]);
    tapWithout(bomb, () => Vk.Shift);

    onTick(() => {
        for (const h of holding.values())
            if (h.vk !== Vk.Shift && h.vk !== Vk.Space && clock.ticks - h.since >= RepeatAfterTicks) pressKey(h.vk);
    });
    document.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') show(true); }, true);
    onKeyboardUse(hideTouchControls);
    if (matchMedia('(pointer: coarse)').matches) show(true);
}
