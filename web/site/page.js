// The browser edition's host. The game itself is the engine compiled to
// WebAssembly (game.js); the page around it is made of small modules, one a
// topic:
//
//   page.js      this one: the start, the title as early as it can be drawn
//   game.js      the game's module and what the page takes from it
//   clock.js     the timer, one tick per interval, and PAUSE
//   screen.js    the frame on the canvas, its size, ZOOM and FULL SCREEN
//   settings.js  what the player sets, kept for the next visit
//   link.js      the form of links (loaded first only for a link that has one)
//   wiring.js    everything else, connected once the title is on screen:
//     menu.js      the menu: one model, shown as buttons, run by keys
//     commands.js  every command of the page, in one list
//     input.js     keys into the game, and the menu's keys
//     touch.js     the on-screen controls of a touch screen
//     play.js      RESET, PLAY EDIT, START ROOM, ROOM SETS, SOUND
//     demo.js      SHOW SOLUTION
//     records.js   RECORDS...: best clears, WATCH BEST, the ten best games
//     rewind.js    REWIND: its key or a pad's left shoulder held
//     hint.js      HINT (its search in a Web Worker, its ghost over the
//                  game) and the room-lost warning on the line of notices
//     replay.js    recordings played back from a link
//     share.js     COPY LINK and COPY REPLAY
//     dialogs.js   message boxes, WAIT, START ROOM, ROOM SETS
//     controls.js  CONTROLS...: the keys of play of the player's choice
//     gamepad.js   game pads, read on the game's tick
//     notices.js   the line of notices under the game
//     sound.js     the sound effects
//     help.js      HELP: KEYS AND RULES (loaded when first asked for)
//
// Only what the title needs is loaded before it: the game, the canvas and
// the link. The rest follows while the title is on screen.
import { facts, loadGame, message, shippedSetRooms, withBytes, zommel } from './game.js';
import { timerEnabledChanged } from './clock.js';
import { draw, fitCanvas, prepareScreen } from './screen.js';

const GameName = 'ZOMMEL & VRIX';
const noLink = { set: null, pack: null, room: 0, test: 0, hiScore: -1, replay: null, fast: false };

let sounds = null; // the sound effects, once wiring.js is there

// What the engine asks of the page.
const host = {
    timerEnabledChanged,
    playSound: (id) => sounds?.play(id),
    setCaption(caption) {
        document.getElementById('caption').textContent = caption;
        // The tab always names the game.
        document.title = caption.startsWith(GameName) ? caption : `${caption} - ${GameName}`;
    },
};

// The link is read while the game compiles; the title is drawn as soon as
// the game is there.
async function boot() {
    const link = location.hash.length > 1
        ? import('./link.js').then((links) => links.readLink(location.hash)) : Promise.resolve(noLink);
    const [linkRead, gameMade] = await Promise.allSettled([link, loadGame(host)]);
    if (gameMade.status === 'rejected') {
        document.getElementById('notice').textContent =
            'This browser cannot run the game: it needs WebAssembly with vector instructions.';
        throw gameMade.reason;
    }
    performance.mark('zommel-module');
    prepareScreen();
    let asked = linkRead.status === 'fulfilled' ? linkRead.value : noLink;
    let linkError = linkRead.status === 'rejected' ? linkRead.reason.message : '';
    if (asked.pack !== null) {
        // One of the game's own sets: its rooms, as if the link held them.
        try {
            asked = (await import('./link.js')).openPack(asked, facts.shippedSets, shippedSetRooms);
        } catch (e) {
            [asked, linkError] = [noLink, e.message];
        }
    }
    const started = withBytes(asked.set || new Uint8Array(0), (p, size) =>
        zommel._zv_start(asked.set ? 1 : 0, p, size, asked.room, asked.test, asked.hiScore));
    if (!started) linkError = message();
    fitCanvas();
    draw(true);

    const wiring = await import('./wiring.js');
    sounds = wiring.sounds;
    wiring.connect();
    wiring.begin(linkError ? null : asked, linkError);
    document.documentElement.dataset.ready = 'true';
}

boot();
