// Links that start the page: what follows the # of its address.
//
// The fragment is key=value pairs joined by &, each value percent-encoded as
// encodeURIComponent does. Keys:
//   set     a room set: its bytes compressed with deflate-raw, then base64url
//           without padding
//   pack    instead of set, one of the room sets that come with the game, by
//           its id: training, easy, medium, hard (original: the built-in rooms)
//   room    1 to 10: the built-in rooms from that room, or with set or pack
//           the set from that room as PLAY EDIT plays it
//   test    1 to 10, with set: that room of the set as test play
//   hiscore the high score the game starts with, in points (a multiple of
//           100), as the page that made the link had it; without it, the
//           game's own
//   replay  a recording (an input script of zommel-replay) to play back
//   fast    (no value) play the recording at once, silently, and show the
//           hash of its last frame
// Nothing in a link is sent anywhere: the fragment never leaves the browser.

// Compressed sets and texts larger than this are refused, not unpacked.
const MaxUnpackedBytes = 1 << 20;
// The highest high score a link gives, in points: that many hundreds still
// fit the game's counter.
const MaxHiScorePoints = 99999999900;

export function base64UrlEncode(bytes) {
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export function base64UrlDecode(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1)
        throw new Error('it is not base64url');
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function pipeBytes(bytes, stream, limit = Infinity) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > limit) {
            await reader.cancel();
            throw new Error(`it unpacks to more than ${limit} bytes`);
        }
        chunks.push(value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const c of chunks) {
        out.set(c, at);
        at += c.length;
    }
    return out;
}

export async function packSet(bytes) {
    return base64UrlEncode(await pipeBytes(bytes, new CompressionStream('deflate-raw')));
}

export async function unpackSet(text) {
    return pipeBytes(base64UrlDecode(text), new DecompressionStream('deflate-raw'),
                     MaxUnpackedBytes);
}

// Reads a fragment ("#a=1&b" or "a=1&b") into a map of its keys; a key
// without a value maps to "". Throws for a value that is not percent-encoded.
export function parseFragment(fragment) {
    const fields = new Map();
    for (const pair of fragment.replace(/^#/, '').split('&')) {
        if (pair === '') continue;
        const eq = pair.indexOf('=');
        const key = eq < 0 ? pair : pair.slice(0, eq);
        const value = eq < 0 ? '' : pair.slice(eq + 1);
        try {
            fields.set(decodeURIComponent(key), decodeURIComponent(value));
        } catch {
            throw new Error(`The link's ${key} is not percent-encoded.`);
        }
    }
    return fields;
}

// What a link asks for, read from its fragment: {set (bytes or null), pack
// (an id or null), room, test (numbers, 0 when not given), hiScore (in
// hundreds, -1 when not given), replay (text or null), fast}. Throws with the
// reason for a link that cannot be read.
export async function readLink(fragment) {
    const fields = parseFragment(fragment);
    const number = (key) => {
        if (!fields.has(key)) return 0;
        const text = fields.get(key);
        // Out of range (0 too), or no number at all: the game says which
        // rooms there are.
        return /^[0-9]{1,3}$/.test(text) && Number(text) > 0 ? Number(text) : -1;
    };
    const link = {
        set: null,
        pack: fields.has('pack') ? fields.get('pack') : null,
        room: number('room'),
        test: number('test'),
        hiScore: -1,
        replay: fields.has('replay') ? fields.get('replay') : null,
        fast: fields.has('fast'),
    };
    if (fields.has('set') && fields.has('pack'))
        throw new Error("A link names a room set of its own (set) or one of the game's (pack), not both.");
    if (fields.has('hiscore')) {
        const points = fields.get('hiscore');
        if (!/^[0-9]{1,11}$/.test(points) || Number(points) % 100 !== 0 || Number(points) > MaxHiScorePoints)
            throw new Error("The link's high score is no number of points in hundreds.");
        link.hiScore = Number(points) / 100;
    }
    if (fields.has('set')) {
        try {
            link.set = await unpackSet(fields.get('set'));
        } catch (e) {
            // The browser's own words may end in a full stop already.
            throw new Error(`The link's room set cannot be read: ${e.message.replace(/\.+$/, '')}.`);
        }
    }
    return link;
}

// The fragment of a link, fields in the order set, pack, room, test, hiscore,
// replay, fast. `hiScore` is in hundreds, -1 for none.
export async function makeFragment({ set = null, pack = null, room = 0, test = 0, hiScore = -1,
                                     replay = null, fast = false }) {
    const parts = [];
    if (set) parts.push(`set=${await packSet(set)}`);
    if (pack) parts.push(`pack=${encodeURIComponent(pack)}`);
    if (room) parts.push(`room=${room}`);
    if (test) parts.push(`test=${test}`);
    if (hiScore >= 0) parts.push(`hiscore=${hiScore * 100}`);
    if (replay !== null) parts.push(`replay=${encodeURIComponent(replay)}`);
    if (fast) parts.push('fast');
    return '#' + parts.join('&');
}

// A link that names one of the game's own sets (pack), once the game is
// there: the same link with the set's rooms, as if it held them (none for
// the built-in rooms). Throws with the reason for a set that is not the
// game's. `sets` is facts.shippedSets; `roomsOf(index)` gives a set's rooms.
export function openPack(link, sets, roomsOf) {
    if (link.pack === null) return link;
    const index = sets.findIndex((set) => set.id === link.pack);
    if (index < 0) {
        const known = sets.map((set) => set.id).join(', ');
        throw new Error(`The link's room set "${link.pack}" is not one of the game's: ${known}.`);
    }
    return { ...link, set: index > 0 ? roomsOf(index) : null };
}
