// The game's own commands on the page: RESET, PLAY EDIT (a file chosen or
// dropped), START ROOM with the rooms reached, ROOM SETS, and SOUND, kept for
// the next visit.
import { facts, message, utf8, withBytes, zommel } from './game.js';
import { forgetPause } from './clock.js';
import { forgetDemo } from './demo.js';
import { openRoomSets, openStartRoom, showMessage } from './dialogs.js';
import { stopReplay } from './replay.js';
import { defineSetting, isBoolean, isWholeNumber, keepSetting, setting } from './settings.js';
import { refreshMenu } from './menu.js';

const RoomsPerSet = 10;
defineSetting('sound', true, isBoolean);
defineSetting('highestRoom', 1, isWholeNumber(1, RoomsPerSet));

const $ = (id) => document.getElementById(id);

// What a new start does on the page besides the game's own: a replay
// running ends, and the new game runs.
function newStart() {
    stopReplay();
    forgetDemo();
    forgetPause();
    $('hash-box').hidden = true;
}

export function reset() {
    newStart();
    zommel._zv_reset();
}

export async function playEditFile(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = utf8.encode(file.name);
    const ok = withBytes(bytes, (b, size) =>
        withBytes(name, (n, nameSize) => zommel._zv_play_edit(b, size, n, nameSize)));
    if (!ok) {
        showMessage('PLAY EDIT', message());
        return;
    }
    newStart();
    refreshMenu();
}

export const choosePlayEditFile = () => $('file').click();

// ---- START ROOM ----

// The highest room reached, on this page or on an earlier visit; a room newly
// reached is kept at once.
export function highestRoom() {
    const kept = setting('highestRoom');
    const here = zommel._zv_highest_room_reached();
    if (here > kept) keepSetting('highestRoom', here);
    return Math.max(kept, here);
}

let noted = 1;
// Called every frame: keeps a room as soon as it is reached.
export function noteRoomsReached() {
    const here = zommel._zv_highest_room_reached();
    if (here > noted) {
        noted = here;
        highestRoom();
    }
}

export function chooseStartRoom() {
    openStartRoom(highestRoom(), (room) => {
        newStart();
        zommel._zv_start_room(room);
        refreshMenu();
    });
}

// ---- ROOM SETS ----

// The game's own sets, every room of each offered: the page opens the link
// of the one chosen (#pack=ID&room=N), so that the address names it. The set
// in play is shown first, at the room in play; else TRAINING.
const FirstGradedSet = 1;
export function chooseRoomSet() {
    const played = zommel._zv_played_shipped_set();
    const [set, room] = played >= 0 ? [played, zommel._zv_room_in_play() + 1] : [FirstGradedSet, 1];
    openRoomSets(facts.shippedSets, set, room, async (index, chosen) => {
        const { makeFragment } = await import('./link.js');
        const hash = await makeFragment({ pack: facts.shippedSets[index].id, room: chosen });
        if (location.hash === hash) location.reload(); // the same link: start it again
        else location.hash = hash; // a new link starts the page afresh
    });
}

// ---- SOUND ----

export const soundOn = () => !!zommel._zv_sound_on();

export function toggleSound() {
    zommel._zv_toggle_sound();
    keepSetting('sound', soundOn());
}

// SOUND as the last visit left it.
export function restoreSound() {
    if (setting('sound') !== soundOn()) zommel._zv_toggle_sound();
}

export function connectFiles() {
    $('file').addEventListener('change', () => {
        const file = $('file').files[0];
        $('file').value = ''; // the same file can be chosen again
        playEditFile(file);
    });
    const stage = $('stage');
    document.body.addEventListener('dragover', (e) => {
        e.preventDefault();
        stage.classList.add('dropping');
    });
    document.body.addEventListener('dragleave', () => stage.classList.remove('dropping'));
    document.body.addEventListener('drop', (e) => {
        e.preventDefault();
        stage.classList.remove('dropping');
        if (zommel && e.dataTransfer.files.length) playEditFile(e.dataTransfer.files[0]);
    });
}
