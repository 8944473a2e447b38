// The page's dialogs: a message box, the box that shows a link the
// clipboard refused, WAIT with the desktop's checks, and START ROOM.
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

// Arrow keys move between the rooms; Enter starts the one chosen.
function moveAmongRooms(event) {
    const rooms = [...$('room-list').children];
    const at = rooms.indexOf(document.activeElement);
    const step = { ArrowRight: 1, ArrowDown: 5, ArrowLeft: -1, ArrowUp: -5 }[event.key];
    if (at < 0 || !step) return;
    event.preventDefault();
    rooms[Math.max(0, Math.min(rooms.length - 1, at + step))].focus();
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
    $('room-list').addEventListener('keydown', moveAmongRooms);
    $('start-room-cancel').addEventListener('click', () => $('start-room-dialog').close());
}

export const waitDialog = () => $('wait-dialog');
