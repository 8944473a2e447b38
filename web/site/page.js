// The browser edition's host: it shows the game's frames, passes the keys on,
// runs the game's timer, plays its sounds and carries out the commands of the
// menu bar. The game itself is the engine compiled to WebAssembly (zommel.js).
import createZommel from './zommel.js';
import { makeFragment, readLink } from './link.js';
import { Sounds } from './sound.js';

// A timer this far behind (the page was hidden, the machine stalled) starts
// afresh instead of running every tick it missed.
const CatchUpLimitMs = 250;
// A fast replay plays this long at a time, then lets the page answer.
const FastSliceMs = 40;
const FastChunkTicks = 250;


const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const context = canvas.getContext('2d', { alpha: false });

let zommel = null;      // the module
// What the game says of itself once the module is there: the frame's size,
// the tick interval before WAIT sets another, the size of a room set, and
// the Windows virtual-key codes the engine takes, by name (Vk.Shift, ...).
const game = { frameWidth: 0, frameHeight: 0, defaultTickMs: 0, roomSetBytes: 0 };
const Vk = {};
let sounds = null;
let paused = false;     // the PAUSE mark: the pause state itself
const clock = { interval: 0, running: false, due: 0 };
let fastReplay = false; // a fast replay runs: the timer waits
let replayRun = 0;      // counts replays, so that RESET ends the one running
let titleShown = false;
const heldKeys = new Set();

// ---- the module's memory ----

function withBytes(bytes, use) {
    const pointer = zommel._zv_alloc(bytes.length);
    zommel.HEAPU8.set(bytes, pointer);
    try {
        return use(pointer, bytes.length);
    } finally {
        zommel._zv_free(pointer);
    }
}

const utf8 = new TextEncoder();
const text = (pointer) => zommel.UTF8ToString(pointer);
const message = () => text(zommel._zv_message());

// ---- what the engine asks of the page ----

const host = {
    timerEnabledChanged(enabled) {
        if (enabled && !clock.running) clock.due = performance.now() + clock.interval;
        clock.running = enabled;
    },
    playSound(id) {
        sounds.play(id);
    },
    setCaption(caption) {
        $('caption').textContent = caption;
        document.title = caption;
    },
};

// ---- showing the frame ----

function draw(force = false) {
    if (!force && !zommel._zv_changed()) return;
    const pointer = zommel._zv_frame();
    const { frameWidth: width, frameHeight: height } = game;
    const pixels = new Uint8ClampedArray(zommel.HEAPU8.buffer, pointer, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    if (!titleShown) {
        titleShown = true;
        performance.mark('zommel-title');
    }
}

// The largest whole number of device pixels per game pixel that fits, on
// whole device pixels: with a display scaled by 125 % or 150 % the centred
// canvas would otherwise start between two, and here and there a row of game
// pixels would come out one device pixel thinner and the next one thicker.
function fitCanvas() {
    if (!zommel) return; // the game's size is not known yet
    const { frameWidth: width, frameHeight: height } = game;
    const stage = $('stage');
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / width,
                                                  stage.clientHeight * ratio / height)));
    canvas.style.width = `${width * scale / ratio}px`;
    canvas.style.height = `${height * scale / ratio}px`;
    canvas.style.left = canvas.style.top = '0px';
    const at = canvas.getBoundingClientRect();
    const snap = (v) => (Math.round(v * ratio) - v * ratio) / ratio;
    canvas.style.left = `${snap(at.left)}px`;
    canvas.style.top = `${snap(at.top)}px`;
}

// ---- the timer: one tick per interval, on a steady schedule ----

function frame() {
    requestAnimationFrame(frame);
    if (clock.running && !fastReplay) {
        const now = performance.now();
        if (now - clock.due > CatchUpLimitMs) clock.due = now;
        while (clock.running && now >= clock.due) {
            clock.due += clock.interval;
            tick();
        }
    }
    draw();
}

function tick() {
    const replaying = zommel._zv_replaying();
    zommel._zv_tick();
    if (replaying && !zommel._zv_replaying()) endOfReplay();
}

// ---- keys ----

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

const commands = {
    F1: () => reset(),
    F3: () => $('file').click(),
    F4: () => togglePause(),
    F5: () => openWait(),
    F6: () => toggleSound(),
    F9: () => openRoomSets(),
};

function modalOpen() {
    return $('message-box').open || $('link-box').open || $('sets-dialog').open;
}

function onKey(event, down) {
    if (!zommel || modalOpen()) return; // a message box takes every key
    const command = commands[event.code];
    // Esc and F2 (QUIT and EDIT MODE on the desktop) do nothing here.
    if (event.code === 'Escape' || event.code === 'F2') {
        event.preventDefault();
        return;
    }
    if (command && down) {
        event.preventDefault();
        command();
        return;
    }
    if ($('wait-dialog').contains(event.target)) return; // typing a number
    if (down) sounds.unlock();
    const browserKey = ((event.ctrlKey || event.metaKey) && !command) ||
                       event.code === 'F11' || event.code === 'F12';
    if (!browserKey) event.preventDefault(); // no scrolling, no button presses
    const vk = virtualKeyOf(event);
    if (down) {
        heldKeys.add(vk);
    } else {
        heldKeys.delete(vk);
    }
    // Held keys send one key-down after another, as on the desktop; the
    // key-up of a menu key reaches the game too.
    zommel._zv_key(vk, down ? 1 : 0);
}

// Keys let go while the page was not looking are let go in the game too.
function releaseKeys() {
    if (!zommel) return;
    for (const vk of heldKeys) zommel._zv_key(vk, 0);
    heldKeys.clear();
}

// ---- the menu ----

function reset() {
    replayRun++;
    fastReplay = false;
    zommel._zv_reset();
    setCommandsEnabled();
    $('hash-box').hidden = true;
    showNotice('');
}

async function playEditFile(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = utf8.encode(file.name);
    const ok = withBytes(bytes, (b, size) =>
        withBytes(name, (n, nameSize) => zommel._zv_play_edit(b, size, n, nameSize)));
    if (!ok) {
        showMessage('PLAY EDIT', message());
        return;
    }
    replayRun++;
    fastReplay = false;
    setCommandsEnabled();
    $('hash-box').hidden = true;
    showNotice(`${file.name}: room 1`);
}

function togglePause() {
    const wasPaused = paused;
    paused = !wasPaused;
    $('pause').setAttribute('aria-pressed', String(paused));
    zommel._zv_set_timer_enabled(wasPaused ? 1 : 0);
}

function toggleSound() {
    zommel._zv_toggle_sound();
    $('sound').setAttribute('aria-pressed', String(!!zommel._zv_sound_on()));
}

// WAIT: the tick interval, with the desktop's checks.
function openWait() {
    releaseKeys(); // the dialog takes the keys, their key-ups too
    const dialog = $('wait-dialog');
    $('wait-value').value = String(clock.interval);
    if (!dialog.open) dialog.show();
    $('wait-value').focus();
    $('wait-value').select();
}

// The number a text begins with, as the desktop reads it: blanks, one sign,
// digits up to the first other character; 0 without digits.
function parseInterval(textValue) {
    const m = /^[ \t\n\v\f\r]*([+-]?)([0-9]*)/.exec(textValue);
    const value = m[2] === '' ? 0 : Number(m[2]);
    return m[1] === '-' ? -value : value;
}

function applyWait() {
    const value = parseInterval($('wait-value').value);
    if (value > 0) {
        clock.interval = Math.min(value, 0x7FFFFFFF);
        if (clock.running) clock.due = performance.now() + clock.interval;
        $('wait-dialog').close();
        return;
    }
    showMessage('WAIT', 'error!');
}

// ---- ROOM SETS ----

// The sets that come with the game, the built-in rooms first: {id, name,
// rooms: [{title, stars}]}.
let shippedSetList = null;
let packPlayed = -1; // the index of the set the link named, if it named one
function shippedSets() {
    if (shippedSetList) return shippedSetList;
    shippedSetList = [];
    for (let i = 0; i < zommel._zv_shipped_set_count(); ++i) {
        const rooms = [];
        for (let r = 0; r < 10; ++r)
            rooms.push({ title: text(zommel._zv_shipped_room_title(i, r)),
                         stars: zommel._zv_shipped_room_stars(i, r) });
        shippedSetList.push({ id: text(zommel._zv_shipped_set_id(i)),
                              name: text(zommel._zv_shipped_set_name(i)), rooms });
    }
    return shippedSetList;
}

const starsText = (n) => '\u2605'.repeat(n) + '\u2606'.repeat(5 - n);

function showSetRooms() {
    const set = shippedSets()[Number($('sets-set').value)];
    const rooms = $('sets-room');
    rooms.replaceChildren(...set.rooms.map((room, i) => {
        const option = document.createElement('option');
        option.value = String(i + 1);
        option.textContent = `ROOM ${String(i + 1).padStart(2, '\u2007')}  ${starsText(room.stars)}  ${room.title}`;
        return option;
    }));
    rooms.value = '1';
}

function openRoomSets() {
    releaseKeys(); // the dialog takes the keys, their key-ups too
    const sets = $('sets-set');
    if (!sets.options.length) {
        sets.replaceChildren(...shippedSets().map((set, i) => {
            const option = document.createElement('option');
            option.value = String(i);
            const stars = set.rooms.map((r) => r.stars);
            const [low, high] = [Math.min(...stars), Math.max(...stars)];
            option.textContent = `${set.name}  ${starsText(low)}${low === high ? '' : ' TO ' + starsText(high)}`;
            return option;
        }));
        // The set the link named, or the first graded one.
        sets.value = String(packPlayed >= 0 ? packPlayed : 1);
        showSetRooms();
    }
    const dialog = $('sets-dialog');
    if (!dialog.open) dialog.showModal();
    sets.focus();
}

// A set and room chosen: the page starts again from their link.
function playChosenSet() {
    const set = shippedSets()[Number($('sets-set').value)];
    $('sets-dialog').close();
    location.hash = `#pack=${encodeURIComponent(set.id)}&room=${$('sets-room').value}`;
}

// ---- messages ----

function showMessage(title, textValue) {
    releaseKeys(); // the box takes the keys, their key-ups too
    $('message-title').textContent = title;
    $('message-text').textContent = textValue;
    const box = $('message-box');
    if (!box.open) box.showModal();
}

function showNotice(textValue) {
    $('notice').textContent = textValue;
}

// ---- sharing ----

function pageAddress() {
    return location.href.replace(/#.*$/, '');
}

async function copyLink(fragment, what) {
    const link = pageAddress() + fragment;
    try {
        await navigator.clipboard.writeText(link);
        showNotice(`${what} copied to the clipboard (${link.length} characters).`);
    } catch {
        releaseKeys();
        $('link-text').value = link;
        $('link-box').showModal();
        $('link-text').select();
    }
}

async function copySetLink() {
    const pointer = zommel._zv_opened_set();
    if (!pointer) return;
    const set = zommel.HEAPU8.slice(pointer, pointer + game.roomSetBytes);
    await copyLink(await makeFragment({ set }), 'A link to the room set');
}

async function copyReplayLink() {
    if (!zommel._zv_recording()) return;
    const script = text(zommel._zv_recording_script());
    let set = null;
    if (zommel._zv_recording_has_set()) {
        const pointer = zommel._zv_recording_set();
        set = zommel.HEAPU8.slice(pointer, pointer + zommel._zv_recording_set_size());
    }
    const fragment = await makeFragment({ set, room: zommel._zv_recording_room(),
                                          test: zommel._zv_recording_test(), replay: script });
    await copyLink(fragment, 'A link to your game');
}

function setCommandsEnabled() {
    $('copy-link').disabled = !zommel._zv_opened_set();
    const recording = !!zommel._zv_recording();
    $('copy-replay').disabled = !recording;
    $('copy-replay').title = recording
        ? 'A link that plays back your game so far'
        : 'A recording starts with the page: open the page afresh to record again';
}

// ---- recordings ----

function startReplay(script, fast) {
    const ok = withBytes(utf8.encode(script), (p, size) => zommel._zv_load_replay(p, size));
    if (!ok) {
        showMessage('REPLAY', message());
        return;
    }
    if (!zommel._zv_replaying()) {
        endOfReplay();
        return;
    }
    showNotice(fast ? 'Playing the recording...' : 'Playing the recording: your keys wait until it ends.');
    if (fast) runFast(++replayRun);
}

async function runFast(run) {
    fastReplay = true;
    const all = zommel._zv_replay_ticks();
    for (;;) {
        const until = performance.now() + FastSliceMs;
        let more;
        do {
            more = zommel._zv_replay_ahead(FastChunkTicks);
        } while (more && performance.now() < until);
        if (!more) break;
        showNotice(`Playing the recording... ${Math.floor(100 * zommel._zv_replay_ticks_done() / all)}%`);
        await new Promise((resolve) => setTimeout(resolve, 0));
        if (run !== replayRun) return;
    }
    fastReplay = false;
    endOfReplay();
}

// The last frame of a recording stays on screen, paused, with its hash.
function endOfReplay() {
    draw(true);
    $('frame-hash').textContent = text(zommel._zv_frame_hash());
    $('hash-box').hidden = false;
    zommel._zv_end_replay();
    if (!paused) togglePause();
    showNotice('The recording has ended. F4 plays on from here.');
}

// ---- start ----

// The game's module, from the WebAssembly that index.html began to compile.
// A server that does not call it application/wasm stops that compilation:
// the bytes are then fetched and compiled as they are.
function makeGame() {
    const early = window.zommelLoading.game || Promise.reject(new Error('no WebAssembly'));
    const compiled = early.catch(() => fetch('zommel.wasm')
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`zommel.wasm: ${r.status}`))))
        .then((bytes) => WebAssembly.compile(bytes)));
    return new Promise((resolve, reject) => {
        createZommel({
            zommelHost: host,
            instantiateWasm(imports, receive) {
                compiled.then((module) => WebAssembly.instantiate(module, imports))
                    .then((instance) => receive(instance))
                    .catch(reject);
                return {};
            },
        }).then(resolve, reject);
    });
}

function learnTheGame() {
    game.frameWidth = zommel._zv_frame_width();
    game.frameHeight = zommel._zv_frame_height();
    game.defaultTickMs = zommel._zv_default_tick_ms();
    game.roomSetBytes = zommel._zv_room_set_bytes();
    for (let i = 0; i < zommel._zv_key_count(); ++i) Vk[text(zommel._zv_key_name(i))] = zommel._zv_key_code(i);
    clock.interval = game.defaultTickMs;
    canvas.width = game.frameWidth;
    canvas.height = game.frameHeight;
}

// The link is read while the game compiles; the title is drawn as soon as
// the game is there, and the wave files are fetched once it is on screen.
async function boot() {
    const [linkRead, moduleMade] = await Promise.allSettled([readLink(location.hash), makeGame()]);
    if (moduleMade.status === 'rejected') {
        showNotice('This browser cannot run the game: it needs WebAssembly with vector instructions.');
        throw moduleMade.reason;
    }
    zommel = moduleMade.value;
    performance.mark('zommel-module');
    learnTheGame();
    let link = { set: null, pack: null, room: 0, test: 0, replay: null, fast: false };
    let linkError = '';
    if (linkRead.status === 'fulfilled') link = linkRead.value;
    else linkError = linkRead.reason.message;
    if (link.pack !== null) {
        // One of the game's own sets: its bytes, as if the link held them.
        const index = shippedSets().findIndex((s) => s.id === link.pack);
        if (index < 0) {
            const known = shippedSets().map((s) => s.id).join(', ');
            linkError = `The link's room set "${link.pack}" is not one of the game's: ${known}.`;
            link = { set: null, pack: null, room: 0, test: 0, replay: null, fast: false };
        } else {
            packPlayed = index;
            if (index > 0) {
                const pointer = zommel._zv_shipped_set_rooms(index);
                link.set = zommel.HEAPU8.slice(pointer, pointer + game.roomSetBytes);
            }
        }
    }
    const fileNames = [];
    for (let id = 0; id < zommel._zv_sound_count(); ++id) fileNames.push(text(zommel._zv_sound_file(id)));
    sounds = new Sounds(fileNames);
    window.zommelPage = { sounds }; // what the page's tests look at

    const started = withBytes(link.set || new Uint8Array(0), (p, size) =>
        zommel._zv_start(link.set ? 1 : 0, p, size, link.room, link.test));
    if (!started) linkError = message();
    else if (packPlayed > 0) host.setCaption(`ZOMMEL & VRIX - ${shippedSets()[packPlayed].name}`);
    fitCanvas();
    draw(true);
    requestAnimationFrame(frame);
    requestAnimationFrame(() => setTimeout(() => sounds.fetchFiles()));
    setCommandsEnabled();

    if (linkError) showMessage('LINK', linkError);
    else if (link.replay !== null) startReplay(link.replay, link.fast);
    document.documentElement.dataset.ready = 'true';
}

function connect() {
    addEventListener('keydown', (e) => onKey(e, true), true);
    addEventListener('keyup', (e) => onKey(e, false), true);
    addEventListener('blur', releaseKeys);
    document.addEventListener('visibilitychange', () => { if (document.hidden) releaseKeys(); });
    addEventListener('resize', fitCanvas);
    new ResizeObserver(fitCanvas).observe($('stage')); // also when the bar above changes
    // A new link in the address bar starts the page afresh.
    addEventListener('hashchange', () => location.reload());

    // The buttons act on a click and never keep the focus: keys are the game's.
    for (const button of document.querySelectorAll('#menu button')) {
        button.addEventListener('mousedown', (e) => e.preventDefault());
        button.tabIndex = -1;
    }
    const click = (id, action) => $(id).addEventListener('click', () => {
        if (zommel) {
            sounds.unlock();
            action();
        }
    });
    click('reset', reset);
    click('play-edit', () => $('file').click());
    click('pause', togglePause);
    click('wait', openWait);
    click('sound', toggleSound);
    click('room-sets', openRoomSets);
    click('copy-link', copySetLink);
    click('copy-replay', copyReplayLink);

    $('file').addEventListener('change', () => {
        const file = $('file').files[0];
        $('file').value = ''; // the same file can be chosen again
        playEditFile(file);
    });
    const stage = document.body;
    stage.addEventListener('dragover', (e) => {
        e.preventDefault();
        $('stage').classList.add('dropping');
    });
    stage.addEventListener('dragleave', () => $('stage').classList.remove('dropping'));
    stage.addEventListener('drop', (e) => {
        e.preventDefault();
        $('stage').classList.remove('dropping');
        if (zommel && e.dataTransfer.files.length) playEditFile(e.dataTransfer.files[0]);
    });

    $('wait-form').addEventListener('submit', (e) => {
        e.preventDefault();
        applyWait();
    });
    $('wait-cancel').addEventListener('click', () => $('wait-dialog').close());
    $('sets-set').addEventListener('change', showSetRooms);
    $('sets-form').addEventListener('submit', (e) => {
        e.preventDefault();
        playChosenSet();
    });
    $('sets-cancel').addEventListener('click', () => $('sets-dialog').close());
    // Back from a message box, the keys go to the game again.
    $('message-box').addEventListener('close', () => {
        if ($('wait-dialog').open) $('wait-value').focus();
    });
}

connect();
boot();
