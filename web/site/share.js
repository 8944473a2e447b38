// COPY LINK and COPY REPLAY: links that open the page with the room set
// opened, or that play back the game recorded so far (link.js has their form).
import { bytesAt, facts, text, zommel } from './game.js';
import { makeFragment } from './link.js';
import { showLink } from './dialogs.js';
import { say } from './notices.js';

const pageAddress = () => location.href.replace(/#.*$/, '');

async function copyLink(fragment, what) {
    const link = pageAddress() + fragment;
    try {
        await navigator.clipboard.writeText(link);
        say(`${what} copied to the clipboard (${link.length} characters).`);
    } catch {
        showLink(link);
    }
}

export const setOpened = () => !!zommel._zv_opened_set();
export const recording = () => !!zommel._zv_recording();

export async function copySetLink() {
    const pointer = zommel._zv_opened_set();
    if (!pointer) return;
    await copyLink(await makeFragment({ set: bytesAt(pointer, facts.roomSetBytes) }), 'A link to the room set');
}

export async function copyReplayLink() {
    if (!recording()) return;
    const script = text(zommel._zv_recording_script());
    const set = zommel._zv_recording_has_set()
        ? bytesAt(zommel._zv_recording_set(), zommel._zv_recording_set_size()) : null;
    const hiScore = zommel._zv_recording_hi_score();
    const fragment = await makeFragment({
        set, room: zommel._zv_recording_room(), test: zommel._zv_recording_test(),
        hiScore: hiScore === facts.startingHiScore ? -1 : hiScore, replay: script,
    });
    await copyLink(fragment, 'A link to your game');
}
