// The page's dialogs: a message box, the box that shows a link the
// clipboard refused, WAIT with the desktop's checks, START ROOM and ROOM SETS.
import { clock, setTickInterval } from './clock.js';
import { facts } from './game.js';
import { releaseKeys } from './input.js';
import { defineSetting, isWholeNumber, keepSetting, setting } from './settings.js';

const $ = (id) => document.getElementById(id);

// ---- messages ----

export function showMessage(title, text) {
    releaseKeys(); // the box takes the keys, their key-ups too
    $('message-title').textContent = title;
    $('message-text').textContent = text;
    const box = $('message-box');
    if (!box.open) box.showModal();
}

export function showLink(link) {
    releaseKeys();
    $('link-text').value = link;
    $('link-box').showModal();
    $('link-text').select();
}

// ---- WAIT: the tick interval, kept for the next visit ----

const MaxInterval = 0x7FFFFFFF;
defineSetting('wait', 0, isWholeNumber(1, MaxInterval));

// The interval kept from an earlier visit, or the game's own.
export function keptInterval() {
    return setting('wait') || facts.defaultTickMs;
}

export function openWait() {
    releaseKeys(); // the dialog takes the keys, their key-ups too
    const dialog = $('wait-dialog');
    $('wait-value').value = String(clock.interval);
    if (!dialog.open) dialog.show();
    $('wait-value').focus();
    $('wait-value').select();
}

// The number a text begins with, as the desktop reads it: blanks, one sign,
// digits up to the first other character; 0 without digits.
function parseInterval(text) {
    const m = /^[ \t\n\v\f\r]*([+-]?)([0-9]*)/.exec(text);
    const value = m[2] === '' ? 0 : Number(m[2]);
    return m[1] === '-' ? -value : value;
}

function applyWait() {
    const value = parseInterval($('wait-value').value);
    if (value > 0) {
        const interval = Math.min(value, MaxInterval);
        setTickInterval(interval);
        keepSetting('wait', interval);
        $('wait-dialog').close();
        return;
    }
    showMessage('WAIT', 'error!');
}

// ---- START ROOM: a new game from any room reached ----

// `highest` rooms to choose from; `start(room)` starts one.
export function openStartRoom(highest, start) {
    releaseKeys();
    const list = $('room-list');
    list.replaceChildren();
    for (let room = 1; room <= highest; ++room) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = `ROOM ${room}`;
        button.addEventListener('click', () => {
            $('start-room-dialog').close();
            start(room);
        });
        list.append(button);
    }
    $('start-room-dialog').showModal();
    list.lastElementChild.focus(); // the highest, as the desktop chooses at first
}

// Arrow keys move between the buttons of a grid `columns` wide; Enter
// presses the one chosen.
const moveInGrid = (columns) => (event) => {
    const buttons = [...event.currentTarget.children];
    const at = buttons.indexOf(document.activeElement);
    const step = { ArrowRight: 1, ArrowDown: columns, ArrowLeft: -1, ArrowUp: -columns }[event.key];
    if (at < 0 || !step) return;
    event.preventDefault();
    buttons[Math.max(0, Math.min(buttons.length - 1, at + step))].focus();
};

// ---- ROOM SETS: a set that comes with the game, from any of its rooms ----

const starsText = (n) => '\u2605'.repeat(n) + '\u2606'.repeat(5 - n);

// A set's stars, from its easiest room to its hardest: "★☆☆☆☆ TO ★★★☆☆".
function starRange(set) {
    const stars = set.rooms.map((room) => room.stars);
    const [low, high] = [Math.min(...stars), Math.max(...stars)];
    return starsText(low) + (low === high ? '' : ` TO ${starsText(high)}`);
}

// `sets` as facts.shippedSets has them; the set `shown` (an index) is shown
// first, with room `room` (1 to 10) chosen; `start(set, room)` starts one.
export function openRoomSets(sets, shown, room, start) {
    releaseKeys();
    const tabs = $('set-tabs');
    tabs.replaceChildren(...sets.map((set, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = `${set.name} ${starRange(set)}`;
        button.setAttribute('aria-pressed', 'false');
        button.addEventListener('click', () => showSet(index, 1));
        return button;
    }));
    function showSet(index, chosen) {
        [...tabs.children].forEach((tab, i) => tab.setAttribute('aria-pressed', String(i === index)));
        const list = $('set-rooms');
        list.setAttribute('aria-label', `${sets[index].name}: A NEW GAME FROM ROOM`);
        list.replaceChildren(...sets[index].rooms.map(({ title, stars }, at) => {
            const button = document.createElement('button');
            button.type = 'button';
            const number = document.createElement('span');
            number.className = 'room-number';
            number.textContent = String(at + 1);
            const shownStars = document.createElement('span');
            shownStars.className = 'stars';
            shownStars.textContent = starsText(stars);
            shownStars.setAttribute('aria-label', `${stars} OF 5 STARS`);
            button.append(number, shownStars, title || `ROOM ${at + 1}`);
            button.addEventListener('click', () => {
                $('room-sets-dialog').close();
                start(index, at + 1);
            });
            return button;
        }));
        list.children[chosen - 1].focus();
    }
    $('room-sets-dialog').showModal();
    showSet(shown, room);
}


export function connectDialogs() {
    $('wait-form').addEventListener('submit', (e) => {
        e.preventDefault();
        applyWait();
    });
    $('wait-cancel').addEventListener('click', () => $('wait-dialog').close());
    // Back from a message box, the keys go where they went before.
    $('message-box').addEventListener('close', () => {
        if ($('wait-dialog').open) $('wait-value').focus();
    });
    $('room-list').addEventListener('keydown', moveInGrid(5));
    $('start-room-cancel').addEventListener('click', () => $('start-room-dialog').close());
    $('set-rooms').addEventListener('keydown', moveInGrid(2));
    $('set-tabs').addEventListener('keydown', moveInGrid(1));
    $('room-sets-cancel').addEventListener('click', () => $('room-sets-dialog').close());
}

export const waitDialog = () => $('wait-dialog');
