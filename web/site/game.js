// The game itself: the engine compiled to WebAssembly (zommel.wasm, through
// emscripten's zommel.js), and what the page takes from it rather than
// writing it again: the frame's size, the default tick, the size of a room
// set, the virtual-key codes, the wave files and the room sets that come with
// the game.
import createZommel from './zommel.js';

// The module, once it is there; its functions are the zv_* of exports.cpp.
export let zommel = null;

// What the game says of itself.
export const facts = {
    frameWidth: 0, frameHeight: 0, defaultTickMs: 0, roomSetBytes: 0, startingHiScore: 0, soundFiles: [],
    // The game's own room sets, the built-in rooms first: {id, name, rooms:
    // [{title, stars}]} (the built-in rooms have no titles).
    shippedSets: [],
};
// The Windows virtual-key codes the engine takes, by name (Vk.Shift, ...).
export const Vk = {};

// What the screen on show waits for (zv_waits_for).
export const Wait = { Nothing: 0, Space: 1, AnyKey: 2, Reset: 3 };

export function withBytes(bytes, use) {
    const pointer = zommel._zv_alloc(bytes.length);
    zommel.HEAPU8.set(bytes, pointer);
    try {
        return use(pointer, bytes.length);
    } finally {
        zommel._zv_free(pointer);
    }
}

export const utf8 = new TextEncoder();
export const text = (pointer) => zommel.UTF8ToString(pointer);
// The reason the last call that could fail gave.
export const message = () => text(zommel._zv_message());
// `count` bytes of the module's memory from `pointer`, copied.
export const bytesAt = (pointer, count) => zommel.HEAPU8.slice(pointer, pointer + count);

// Makes the module from the WebAssembly that index.html began to compile as
// it downloaded. A server that does not call it application/wasm stops that
// compilation: the bytes are then fetched and compiled as they are.
// `host` answers the engine's calls (timer, sounds, caption).
export async function loadGame(host) {
    const early = window.zommelLoading.game || Promise.reject(new Error('no WebAssembly'));
    const compiled = early.catch(() => fetch('zommel.wasm')
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`zommel.wasm: ${r.status}`))))
        .then((bytes) => WebAssembly.compile(bytes)));
    zommel = await new Promise((resolve, reject) => {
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
    facts.frameWidth = zommel._zv_frame_width();
    facts.frameHeight = zommel._zv_frame_height();
    facts.defaultTickMs = zommel._zv_default_tick_ms();
    facts.roomSetBytes = zommel._zv_room_set_bytes();
    facts.startingHiScore = zommel._zv_starting_hi_score();
    for (let i = 0; i < zommel._zv_key_count(); ++i) Vk[text(zommel._zv_key_name(i))] = zommel._zv_key_code(i);
    for (let id = 0; id < zommel._zv_sound_count(); ++id) facts.soundFiles.push(text(zommel._zv_sound_file(id)));
    for (let set = 0; set < zommel._zv_shipped_set_count(); ++set) {
        const rooms = [];
        for (let room = 0; room < 10; ++room)
            rooms.push({ title: text(zommel._zv_shipped_room_title(set, room)),
                         stars: zommel._zv_shipped_room_stars(set, room) });
        facts.shippedSets.push({ id: text(zommel._zv_shipped_set_id(set)),
                                 name: text(zommel._zv_shipped_set_name(set)), rooms });
    }
    return zommel;
}

// The rooms of shipped set `set` (an index of facts.shippedSets), as a room-set file holds them.
export const shippedSetRooms = (set) => bytesAt(zommel._zv_shipped_set_rooms(set), facts.roomSetBytes);
