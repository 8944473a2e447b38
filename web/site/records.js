// RECORDS: each room's best clear and the ten best games of each set, kept by
// the game (web/page_records.cpp) and stored here in the page's storage as the
// desktop's file holds them, so EXPORT RECORDS and IMPORT RECORDS move the
// same file between the page and the desktop. Every record is proven by the
// game when it is read; a stored text with records refused is kept aside
// under another key, with a message.
import { facts, message, text, utf8, withBytes, zommel } from './game.js';
import { forgetPause, onTick } from './clock.js';
import { showMessage } from './dialogs.js';
import { releaseKeys } from './input.js';
import { refreshMenu } from './menu.js';
import { say } from './notices.js';
import { defineSetting, keepSetting, setting } from './settings.js';

const StorageKey = 'zommel-records';
const MaxNameLength = 16;
defineSetting('playerName', '', (v) => typeof v === 'string' && v.length <= MaxNameLength);

const $ = (id) => document.getElementById(id);

function stored() {
    try {
        return localStorage.getItem(StorageKey);
    } catch {
        return null; // storage refused: the records last as long as the page
    }
}

function store(records) {
    try {
        localStorage.setItem(StorageKey, records);
    } catch {
        return;
    }
    navigator.storage?.persist?.().catch(() => {});
}

const recordsText = () => text(zommel._zv_records_text());

function passName() {
    withBytes(utf8.encode(setting('playerName')), (p, n) => zommel._zv_records_player_name(p, n));
}

// The records kept by earlier visits, each proven by the game.
export function loadRecords() {
    passName();
    const kept = stored();
    if (!kept) return;
    withBytes(utf8.encode(kept), (p, n) => zommel._zv_records_load(p, n));
    const said = message();
    if (!said) return;
    const aside = `${StorageKey}-refused-${new Date().toISOString()}`;
    try {
        localStorage.setItem(aside, kept);
    } catch {
        // no room to keep it aside: the proven records are kept all the same
    }
    store(recordsText());
    showMessage('RECORDS', `${said}\nThe records as they were are kept aside as ${aside}.`);
}

export function connectRecords() {
    // A clear or a game kept: stored at once.
    onTick(() => {
        if (zommel._zv_records_changed()) store(recordsText());
    });
}

const ticksText = (ticks) => `${ticks} TICKS (${(ticks * facts.defaultTickMs / 1000).toFixed(2)} S)`;
const dateText = (date) => (date || '').replace('T', ' ').slice(0, 16);

function cell(row, content) {
    const td = document.createElement('td');
    if (content instanceof Node) td.append(content);
    else td.textContent = content;
    row.append(td);
}

// The sets to show: the game's own, then every other one the records know.
function setsShown(records) {
    const sets = facts.shippedSets.map((set, index) => ({ key: set.id, name: set.name, index }));
    const others = new Set([...records.rooms.map((r) => r.set), ...records.scores.map((e) => e.set)]);
    for (const key of [...others].sort())
        if (key && !sets.some((s) => s.key === key))
            sets.push({ key, name: `ROOM SET ${key.slice(4, 12).toUpperCase()}`, index: -1 });
    return sets;
}

export function openRecords() {
    releaseKeys();
    const records = JSON.parse(recordsText());
    const sets = setsShown(records);
    const playedKey = text(zommel._zv_played_set_key());
    const best = (room, assisted) => records.rooms.find((r) => r.room === room && r.assisted === assisted);
    const tabs = $('records-sets');
    tabs.replaceChildren(...sets.map((set, at) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = set.name;
        button.addEventListener('click', () => showSet(at));
        return button;
    }));
    function showSet(at) {
        [...tabs.children].forEach((tab, i) => tab.setAttribute('aria-pressed', String(i === at)));
        const set = sets[at];
        const rooms = set.index >= 0
            ? Array.from({ length: 10 }, (_, room) => ({
                number: room + 1,
                key: text(zommel._zv_room_key(set.index, room)),
                par: zommel._zv_room_par(set.index, room),
            }))
            : records.rooms.filter((r) => r.set === set.key && (!r.assisted || !best(r.room, false)))
                .map((r) => ({ number: r.number, key: r.room, par: 0 }))
                .sort((a, b) => a.number - b.number);
        $('records-rooms').replaceChildren(...rooms.map(({ number, key, par }) => {
            const clean = best(key, false);
            const helped = best(key, true);
            const row = document.createElement('tr');
            cell(row, String(number));
            cell(row, clean ? ticksText(clean.ticks) : '-');
            cell(row, clean ? String(clean.bombs) : '');
            cell(row, clean ? dateText(clean.date) : '');
            cell(row, par ? String(par) : '-');
            cell(row, helped ? ticksText(helped.ticks) : '');
            const watch = document.createElement('button');
            watch.type = 'button';
            watch.textContent = 'WATCH BEST';
            watch.disabled = !clean && !helped;
            watch.setAttribute('aria-label', `WATCH BEST OF ROOM ${number}`);
            watch.addEventListener('click', () => watchBest(key));
            cell(row, watch);
            return row;
        }));
        const table = records.scores.filter((e) => e.set === set.key);
        $('records-scores').replaceChildren(...table.map((e, place) => {
            const row = document.createElement('tr');
            [String(place + 1), e.name, String(e.score), String(e.rooms), dateText(e.date)]
                .forEach((c) => cell(row, c));
            return row;
        }));
    }
    $('records-name').value = setting('playerName');
    $('records-said').textContent = '';
    $('records-dialog').showModal();
    const first = sets.findIndex((s) => s.key === playedKey);
    showSet(first >= 0 ? first : 0);
}

function watchBest(key) {
    $('records-dialog').close();
    if (!withBytes(utf8.encode(key), (p, n) => zommel._zv_watch_best(p, n))) return;
    forgetPause();
    say('The best clear of the room. Any key but the game\'s ends it.',
        () => zommel._zv_demo_state() !== 0);
    refreshMenu();
}

function exportRecords() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([recordsText()], { type: 'application/json' }));
    link.download = 'zommel-records.json';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
    $('records-said').textContent = 'The records are saved as zommel-records.json.';
}

// IMPORT RECORDS: `content`, the text of a records file.
export function importRecords(content) {
    const taken = withBytes(utf8.encode(content), (p, n) => zommel._zv_records_import(p, n));
    const said = message();
    store(recordsText());
    return `${taken} of the records are new or better and are kept.${said ? `\n${said}` : ''}`;
}

export function connectRecordsDialog() {
    $('records-close').addEventListener('click', () => $('records-dialog').close());
    $('records-export').addEventListener('click', exportRecords);
    $('records-import').addEventListener('click', () => $('records-file').click());
    $('records-file').addEventListener('change', async () => {
        const file = $('records-file').files[0];
        $('records-file').value = '';
        if (!file) return;
        const said = importRecords(await file.text());
        openRecords();
        $('records-said').textContent = said;
    });
    $('records-name').addEventListener('change', () => {
        const name = $('records-name').value.trim().slice(0, MaxNameLength);
        keepSetting('playerName', name);
        passName();
    });
    window.zommelPage.records = { importRecords, text: recordsText }; // what the page's tests use
}
