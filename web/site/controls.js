// CONTROLS...: the keys of play of the player's choice, as on the desktop.
// The controls, their default keys, the refusals and what a key sends are
// the game's own (session/controls.h through zv_controls_*); the page shows
// them, reads the key pressed, and keeps the keys chosen in its storage.
import { text, utf8, withBytes, zommel } from './game.js';
import { keyNameOf, releaseKeys } from './input.js';
import { defineSetting, keepSetting, setting } from './settings.js';

const $ = (id) => document.getElementById(id);

// Kept as { left: 'A', bomb: 'Z', ... }, every control named.
defineSetting('controls', null, (v) => !!v && typeof v === 'object' && !Array.isArray(v) &&
    Object.values(v).every((key) => typeof key === 'string'));

const count = () => zommel._zv_control_count();
const idOf = (c) => text(zommel._zv_control_id(c));
const nameOf = (c) => text(zommel._zv_control_name(c));
const keyOf = (shown, c) => text(zommel._zv_control_key(shown, c));
const withText = (s, use) => withBytes(utf8.encode(`${s}\0`), use);
const labelOf = (key) => withText(key, (p) => text(zommel._zv_key_label(p)));

// What the title's notice says of the keys when the player chose others; null
// with the game's own keys.
export let chosenKeysHint = null;

function noteChosenKeys() {
    const keys = [];
    let chosen = false;
    for (let c = 0; c < count(); ++c) {
        keys.push(labelOf(keyOf(0, c)));
        chosen ||= keyOf(0, c) !== keyOf(2, c);
    }
    const [left, right, up, down, bomb, start] = keys;
    chosenKeysHint = chosen
        ? `${left}, ${right}, ${up} and ${down} walk and climb, ${bomb} drops a bomb, ${start} starts a game.`
        : null;
}

let awaited = -1;     // the control whose new key is awaited
let taken = null;     // the code of the key just taken: its key-up is swallowed too

// The keys kept from an earlier visit, when they can all be bound; a control
// added since keeps its default key.
export function restoreControls() {
    const kept = setting('controls');
    if (!kept) return;
    const lines = [];
    for (let c = 0; c < count(); ++c) lines.push(kept[idOf(c)] ?? keyOf(2, c));
    withText(lines.join('\n'), (p) => zommel._zv_controls_use_kept(p));
    noteChosenKeys();
}

function showKeys() {
    for (let c = 0; c < count(); ++c) {
        const button = $(`key-${idOf(c)}`);
        button.textContent = c === awaited ? 'PRESS A KEY...' : labelOf(keyOf(1, c));
        button.setAttribute('aria-pressed', String(c === awaited));
    }
}

const say = (words) => { $('controls-message').textContent = words; };

export function openControls() {
    releaseKeys(); // the dialog takes the keys, their key-ups too
    zommel._zv_controls_begin();
    awaited = -1;
    const list = $('control-list');
    if (!list.children.length) {
        for (let c = 0; c < count(); ++c) {
            const label = document.createElement('label');
            const button = document.createElement('button');
            button.type = 'button';
            button.id = `key-${idOf(c)}`;
            label.htmlFor = button.id;
            label.textContent = nameOf(c);
            button.addEventListener('click', () => {
                awaited = c;
                say(`Press the new key for ${nameOf(c)}.`);
                showKeys();
            });
            list.append(label, button);
        }
    }
    say('Click a control, then press its new key.');
    showKeys();
    $('controls-dialog').showModal();
    list.firstElementChild.nextElementSibling.focus();
}

// While a key is awaited the next one pressed is taken, Esc and Enter included.
function takeKey(event) {
    if (awaited < 0) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.repeat) return;
    const control = awaited;
    awaited = -1;
    taken = event.code;
    const key = keyNameOf(event);
    if (withText(key, (p) => zommel._zv_controls_bind(control, p)))
        say(`${nameOf(control)} is now ${labelOf(key)}.`);
    else
        say(text(zommel._zv_message()));
    showKeys();
}

function close(keep) {
    zommel._zv_controls_end(keep ? 1 : 0);
    if (keep) {
        const keys = {};
        for (let c = 0; c < count(); ++c) keys[idOf(c)] = keyOf(0, c);
        keepSetting('controls', keys);
        noteChosenKeys();
    }
    awaited = -1;
    $('controls-dialog').close();
}

export function connectControls() {
    const dialog = $('controls-dialog');
    dialog.addEventListener('keydown', takeKey, true);
    // A key-up never clicks a button while a key is awaited or just taken.
    dialog.addEventListener('keyup', (e) => {
        if (awaited < 0 && e.code !== taken) return;
        e.preventDefault();
        e.stopPropagation();
        if (e.code === taken) taken = null;
    }, true);
    dialog.addEventListener('cancel', (e) => {
        e.preventDefault(); // Esc: refused for a key awaited, else CANCEL
        if (awaited < 0) close(false);
    });
    $('controls-restore').addEventListener('click', () => {
        zommel._zv_controls_restore_defaults();
        awaited = -1;
        say("The game's own keys are back.");
        showKeys();
    });
    $('controls-ok').addEventListener('click', () => close(true));
    $('controls-cancel').addEventListener('click', () => close(false));
}
