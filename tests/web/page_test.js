// The browser edition in a real browser: Debian's chromium, headless, driven
// by playwright-core, against the page served from 127.0.0.1. What the page
// shows is compared with what zommel-replay computes for the same game.
//
//   node page_test.js GROUP --site DIR --driver DIR --replay ZOMMEL_REPLAY
//                     --golden DIR --work DIR
//
// GROUP is one of: title, rewind, hint, replays, keys, menu, files, links, sets (here),
// phone, sizes, help, kept, offline, mended (devices_test.js: the page on
// phones and other screens, and what it keeps), and controls, pads
// (controls_test.js: keys of the player's choice and game pads).
'use strict';

const {
    assert, execFileSync, fs, path, serve, chromium, options, group, session, replay, refusal,
    hashPng, workFile, sampleSet, packSet, fragment, readFragment, replayArgs, newPage, open,
    room, roomSet, floor, canvasHash, frameHashShown, messageShown, closeMessage, copiedLink, replayOfRecording, ticks, pressedTurns,
    listenToSounds, soundsHeard, tap,
} = require('./support.js');

// ---- the groups ----

const groups = {
    // The title as the page shows it, and as the screen shows the page, is
    // zommel-replay's title, pixel for pixel.
    async title() {
        const expected = replay(['--ticks', '0']).frame;
        const page = await newPage({ width: 1100, height: 950 });
        await open(page);
        assert.equal(await canvasHash(page), expected, 'the canvas');
        const box = await page.locator('#screen').boundingBox();
        assert.deepEqual([box.width, box.height], [1024, 832], 'scaled twice, by whole pixels');
        const shot = workFile('screen.png', await page.locator('#screen').screenshot());
        const halved = path.join(options.work, 'screen-halved.png');
        execFileSync('convert', [shot, '-sample', '50%', halved]);
        assert.equal(hashPng(halved), expected, 'the pixels on the screen');
        assert.equal(await page.title(), 'ZOMMEL & VRIX');

        // On displays scaled by 125 % and 150 % as well: every game pixel a
        // square of whole device pixels, none thinner or thicker.
        for (const [width, height, ratio, scale] of [[1000, 700, 1.25, 1], [1366, 768, 1.25, 2],
                                                    [1280, 720, 1.5, 2]]) {
            const scaled = await newPage({ width, height, deviceScaleFactor: ratio });
            await open(scaled);
            const at = await scaled.locator('#screen').boundingBox();
            const whole = workFile('scaled.png', await scaled.screenshot());
            const area = path.join(options.work, 'scaled-area.png');
            const [x, y] = [Math.round(at.x * ratio), Math.round(at.y * ratio)];
            execFileSync('convert', [whole, '-crop', `${512 * scale}x${416 * scale}+${x}+${y}`,
                                     '+repage', '-sample', `${100 / scale}%`, area]);
            assert.equal(hashPng(area), expected, `the pixels at ${width} x ${height}, ${ratio} device pixels a pixel`);
            await scaled.context().close();
        }

        // A host that does not call the WebAssembly application/wasm: the
        // page compiles it the slower way, with no error.
        const plainHost = await serve(path.resolve(options.site), 0,
                                      { '.wasm': 'application/octet-stream' });
        try {
            const plainPage = await newPage();
            await plainPage.goto(`http://127.0.0.1:${plainHost.address().port}/`);
            await plainPage.waitForSelector('html[data-ready="true"]', { state: 'attached' });
            assert.equal(await canvasHash(plainPage), expected, 'the canvas, WebAssembly served as bytes');
        } finally {
            plainHost.close();
        }
    },

    // REWIND: Backspace held takes her back to the room's start, showing the
    // frame the game showed there; let go, play goes on. Where there is
    // nothing to go back to (the title), Backspace is a key like any other.
    async rewind() {
        const startFrames = [0, 1, 2].map((n) => replay(['--room', '1', '--ticks', String(n)]).frame);
        const page = await newPage();
        await open(page);
        await tap(page, 'Backspace');
        assert.equal(await canvasHash(page), replay(['--ticks', '0']).frame, 'the title stays');
        await open(page, fragment({ room: 1 }));
        await ticks(page, 2);
        await page.keyboard.down('ArrowRight');
        await ticks(page, 12);
        await page.keyboard.up('ArrowRight');
        await ticks(page, 2);
        const walked = await canvasHash(page);
        assert.ok(!startFrames.includes(walked), 'she walked');

        // Held, it goes back two ticks a tick, and stops at the room's start.
        await page.keyboard.down('Backspace');
        // Looked at every few ticks until the frame stands still.
        let [before, shown] = [walked, ''];
        for (let look = 0; look < 40 && shown !== before; ++look) {
            before = shown;
            await ticks(page, 4);
            shown = await canvasHash(page);
        }
        assert.ok(startFrames.includes(shown), 'back where the room began, and no further');
        await page.keyboard.up('Backspace');
        await page.keyboard.down('ArrowRight');
        await ticks(page, 6);
        await page.keyboard.up('ArrowRight');
        assert.ok(!startFrames.includes(await canvasHash(page)), 'play went on');
    },

    // HINT (F8): the worker looks while the game stands still, and a ghost of
    // her walks the next stretch on a canvas of its own over the game's,
    // which keeps the game's frame. The room-lost warning comes on the line
    // under the game as she steps over a stone pit she cannot climb out of;
    // HINT there says the room is lost; REWIND takes the step back and the
    // warning goes.
    async hint() {
        const page = await newPage();
        await open(page);
        assert.ok(await page.isDisabled('#hint'), 'no HINT on the title');
        await open(page, fragment({ room: 1 }));
        await ticks(page, 2);
        await page.keyboard.press('F8');
        await page.waitForFunction(() => window.zommelPage.ghostShown(), null, { timeout: 10000 });
        await page.keyboard.press('F4');
        await pressedTurns(page, '#pause', true);
        assert.equal(await canvasHash(page), await page.evaluate(() => window.zommelPage.frameHash()),
                     "the game's canvas shows the game's frame");
        const ghost = await page.evaluate(() => {
            const c = document.getElementById('ghost');
            const alpha = c.getContext('2d').getImageData(0, 0, c.width, c.height).data.filter((v, i) => i % 4 === 3);
            return alpha.filter((a) => a > 0).length;
        });
        assert.ok(ghost > 100 && ghost <= 32 * 32, `her ghost: ${ghost} pixels`);
        const [over, under] = await Promise.all(['#ghost', '#screen'].map((s) => page.locator(s).boundingBox()));
        assert.deepEqual(over, under, 'the ghost lies exactly over the game');

        const pit = room([[0, 1, 2], [1, 1, 2], [1, 4, 7], ...floor(2, 1, 7, 4), ...floor(2, 9, 14, 4),
                          ...floor(3, 1, 7, 4), [3, 8, 6], ...floor(3, 9, 14, 4), ...floor(4, 1, 7, 4),
                          [4, 8, 3], ...floor(4, 9, 14, 4), ...floor(5, 1, 14, 4)]);
        await open(page, fragment({ set: roomSet([pit]), test: 1 }));
        const notice = () => page.textContent('#notice');
        await page.keyboard.down('ArrowRight');
        await page.waitForFunction(() => /can no longer be cleared/.test(document.getElementById('notice').textContent));
        await page.keyboard.up('ArrowRight');
        assert.equal(await notice(), 'This room can no longer be cleared: the way out at the top can no longer ' +
                     'be reached. Hold BACKSPACE to rewind, or F1 to reset.');
        await ticks(page, 20);
        await page.keyboard.press('F8');
        await page.waitForFunction(() => /^HINT: this room can no longer/.test(document.getElementById('notice').textContent));
        await page.keyboard.down('Backspace');
        await page.waitForFunction(() => !/can no longer/.test(document.getElementById('notice').textContent));
        await page.keyboard.up('Backspace');
    },

    // Recordings in links end on zommel-replay's last frame.
    async replays() {
        const cases = [];
        for (const name of fs.readdirSync(options.golden).filter((f) => f.endsWith('.script')).sort()) {
            const script = fs.readFileSync(path.join(options.golden, name), 'utf8');
            const args = (/^# args:(.*)$/m.exec(script) || ['', ''])[1].trim().split(/\s+/).filter(Boolean);
            const room = args[0] === '--room' ? Number(args[1]) : 0;
            cases.push({ name, link: { room, replay: script, fast: true }, args });
        }
        const walk = '-*2\nL*3\nU*4\nR*6\nS\nL*2\n-*12\nR*5\nD*3\n+S -S\nL\nl\n-*20\n';
        cases.push(
            { name: 'a set from room 2', link: { set: sampleSet, room: 2, replay: walk, fast: true } },
            { name: 'a set from room 1', link: { set: sampleSet, replay: walk, fast: true } },
            { name: 'test play of a short set', link: { set: sampleSet.slice(0, 192), test: 1, replay: walk, fast: true } },
            { name: 'played back tick by tick', link: { set: sampleSet, test: 2, replay: 'R*4\nS\nL*6\n-*4\n' } });
        const page = await newPage();
        for (const c of cases) {
            const expected = replay(c.args || replayArgs(c.link), c.link.replay).frame;
            await open(page, fragment(c.link));
            assert.equal(await frameHashShown(page), expected, c.name);
            assert.equal(await canvasHash(page), expected, `${c.name}: the canvas`);
        }
    },

    // Keys start a game and move her; the page's recording of it replays to
    // the frame on screen; a bomb is heard.
    async keys() {
        const start = replay(['--room', '1', '--ticks', '0']);
        const page = await newPage();
        await open(page);
        await listenToSounds(page);
        await tap(page, 'Space');
        await ticks(page, 2);
        await page.keyboard.down('ArrowLeft');
        await ticks(page, 3);
        await page.keyboard.up('ArrowLeft');
        await tap(page, 'Shift');
        await ticks(page, 2);
        await page.keyboard.press('F4'); // PAUSE: the frame stands still
        const shown = await canvasHash(page);
        await ticks(page, 3);
        assert.equal(await canvasHash(page), shown, 'paused');

        const last = await replayOfRecording(page);
        assert.equal(last.GameState, 0, 'a game runs');
        assert.equal(last.RoomIndex, 0);
        assert.ok(last.Player.x < start.Player.x, `she walked left: ${last.Player.x}`);
        assert.equal(last.frame, shown, 'the recording replays to the frame on screen');
        assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
        const heard = await soundsHeard(page);
        assert.ok(heard.includes(2), `the bomb was heard: ${heard}`);
    },

    // WAIT checks its number as the desktop does; PAUSE and SOUND are marks;
    // Esc does nothing; SHOW SOLUTION plays a demo and leaves the room paused.
    async menu() {
        const page = await newPage();
        await open(page);
        await listenToSounds(page);
        await page.keyboard.press('F5');
        await page.waitForSelector('#wait-dialog[open]');
        assert.equal(await page.inputValue('#wait-value'), '50');
        for (const [typed, taken] of [['0', null], ['-5', null], ['', null], ['abc', null],
                                       ['12ab', 12], [' +7', 7]]) {
            if (!(await page.isVisible('#wait-dialog'))) await page.keyboard.press('F5');
            await page.fill('#wait-value', typed);
            await page.press('#wait-value', 'Enter');
            if (taken === null) {
                assert.deepEqual(await messageShown(page), { title: 'WAIT', text: 'error!' }, typed);
                await closeMessage(page);
                assert.ok(await page.isVisible('#wait-dialog'), 'the dialog stays');
            } else {
                await page.waitForSelector('#wait-dialog:not([open])', { state: 'attached' });
                await page.keyboard.press('F5');
                assert.equal(await page.inputValue('#wait-value'), String(taken), typed);
                await page.click('#wait-cancel');
            }
        }
        await page.keyboard.press('Escape');
        assert.equal(await page.title(), 'ZOMMEL & VRIX');
        assert.equal(await canvasHash(page), replay(['--ticks', '0']).frame, 'still the title');

        await page.keyboard.press('F6');
        assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'false');
        await tap(page, 'Space');
        await tap(page, 'Shift');
        await ticks(page, 2);
        assert.deepEqual(await soundsHeard(page), [], 'silent');
        await page.keyboard.press('F4');
        assert.equal(await page.getAttribute('#pause', 'aria-pressed'), 'true');
        const still = await canvasHash(page);
        await ticks(page, 2);
        assert.equal(await canvasHash(page), still, 'paused');
        await page.keyboard.press('F4');
        assert.equal(await page.getAttribute('#pause', 'aria-pressed'), 'false');

        // SHOW SOLUTION plays the room's solution, also from a pause, while
        // the game's keys wait; any other key ends it. The room then waits as
        // it began, paused, until an arrow key plays on.
        const room2 = replay(['--room', '2'], '-\n').frame; // its first tick drawn
        const pressed = (id) => page.getAttribute(`#${id}`, 'aria-pressed');
        // A key the game reads changes a button at the next frame.
        const becomes = (id, value) =>
            page.waitForSelector(`#${id}[aria-pressed="${value}"]`, { state: 'attached' });
        // Room 2, paused before its enemies can reach her: its ticks run
        // slowly (WAIT 1000) until PAUSE, then every `wait` ms.
        const setWait = async (ms) => {
            await page.keyboard.press('F5');
            await page.fill('#wait-value', String(ms));
            await page.press('#wait-value', 'Enter');
            await page.waitForSelector('#wait-dialog:not([open])', { state: 'attached' });
        };
        const openRoom2Paused = async (wait) => {
            await setWait(1000);
            await open(page, '#room=2');
            await page.waitForSelector('#show-solution:not([disabled])', { state: 'attached' });
            await page.keyboard.press('F4');
            await becomes('pause', 'true');
            await setWait(wait);
        };
        await openRoom2Paused(50);
        await page.keyboard.press('F7');
        assert.equal(await pressed('show-solution'), 'true');
        assert.equal(await pressed('pause'), 'false', 'the demo plays');
        await ticks(page, 6);
        await tap(page, 'ArrowLeft');
        assert.equal(await pressed('show-solution'), 'true', 'an arrow is the demo\'s');
        await page.keyboard.press('KeyA');
        await becomes('show-solution', 'false');
        assert.equal(await pressed('pause'), 'true');
        await ticks(page, 3);
        assert.equal(await canvasHash(page), room2, 'room 2 as it began, waiting');
        assert.ok(await page.isDisabled('#copy-replay'), 'the recording ended with the demo');
        await page.keyboard.down('ArrowLeft');
        await becomes('pause', 'false'); // an arrow plays on
        await ticks(page, 3);
        await page.keyboard.up('ArrowLeft');
        assert.notEqual(await canvasHash(page), room2, 'she walked');

        // A demo that runs to its clear screen ends the same way by itself.
        await openRoom2Paused(5);
        await page.keyboard.press('F7');
        assert.equal(await pressed('show-solution'), 'true');
        await page.waitForSelector('#show-solution[aria-pressed="false"]', { state: 'attached', timeout: 60000 });
        assert.equal(await pressed('pause'), 'true');
        await ticks(page, 3);
        assert.equal(await canvasHash(page), room2, 'room 2 again, waiting');
    },

    // PLAY EDIT refuses what the desktop refuses, with its words, and changes
    // nothing; a set dropped on the page plays.
    async files() {
        const page = await newPage();
        await open(page);
        await tap(page, 'Space');
        await page.keyboard.press('F4');
        const before = await canvasHash(page);
        const badCode = sampleSet.slice();
        badCode[192 * 3 + 16 * 5 + 7] = 11;
        for (const [name, bytes] of [['empty.zom', new Uint8Array(0)], ['bad.zom', badCode],
                                     ['worse.zom', new Uint8Array(4000).fill(200)]]) {
            const file = workFile(name, bytes);
            const desktop = refusal(['--rooms', file]);
            const why = desktop.slice(desktop.indexOf(`${file}: `) + file.length + 2).trim();
            await page.setInputFiles('#file', { name, mimeType: 'application/octet-stream',
                                                buffer: Buffer.from(bytes) });
            assert.deepEqual(await messageShown(page), { title: 'PLAY EDIT', text: `${name}\n${why}` });
            await closeMessage(page);
            assert.equal(await canvasHash(page), before, `${name} changed nothing`);
            assert.equal(await page.title(), 'ZOMMEL & VRIX');
            assert.ok(await page.isDisabled('#copy-link'));
        }

        // Dropped on a fresh page: the set plays, and the page records it.
        await open(page);
        await page.evaluate((bytes) => {
            const files = new DataTransfer();
            files.items.add(new File([new Uint8Array(bytes)], 'castle.zom'));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true }));
        }, [...sampleSet]);
        await page.waitForFunction(() => document.title === 'ZOMMEL & VRIX - castle.zom');
        await page.keyboard.down('ArrowLeft');
        await ticks(page, 2);
        await page.keyboard.up('ArrowLeft');
        await page.keyboard.press('F4');
        const last = await replayOfRecording(page);
        assert.equal(last.PlayMode, 2);
        assert.equal(last.frame, await canvasHash(page));
        assert.ok(await page.isEnabled('#copy-link'));
    },

    // COPY LINK gives a link to the same set; links that cannot be used say why.
    async links() {
        const page = await newPage();
        await open(page);
        await page.setInputFiles('#file', { name: 'castle.zom', mimeType: 'application/octet-stream',
                                            buffer: Buffer.from(sampleSet) });
        await page.waitForFunction(() => document.title === 'ZOMMEL & VRIX - castle.zom');
        const link = await copiedLink(page, () => page.click('#copy-link'));
        const held = readFragment(link);
        assert.deepEqual([...held.set], [...sampleSet], 'the link holds the set');
        assert.deepEqual([held.room, held.test, held.replay], [0, 0, undefined]);

        const other = await newPage();
        await open(other, link.slice(link.indexOf('#')));
        await other.keyboard.down('ArrowRight');
        await ticks(other, 2);
        await other.keyboard.up('ArrowRight');
        await other.keyboard.press('F4');
        const last = await replayOfRecording(other);
        assert.equal(last.PlayMode, 2);
        assert.equal(last.frame, await canvasHash(other), 'the same set plays');

        const title = replay(['--ticks', '0']).frame;
        for (const [hash, words] of [
            ['#room=11', 'A room is a number from 1 to 10.'],
            ['#room=two', 'A room is a number from 1 to 10.'],
            ['#room=0', 'A room is a number from 1 to 10.'],
            [`#set=${packSet(new Uint8Array(1920))}&test=0`, 'A room is a number from 1 to 10.'],
            ['#test=2', 'A test room is a room of a room set'],
            ['#set=%%%', "The link's set is not percent-encoded."],
            ['#set=AAAA!', "The link's room set cannot be read"],
            // The browser's message ends in a full stop, and the box shows one.
            [`#set=${packSet(new Uint8Array(1920)).slice(0, 4)}`, /cannot be read: [^\n]*[^.]\.$/],
            [`#set=${packSet(new Uint8Array([1, 2, 99]))}&room=1`, 'holds the code 99'],
            ['#room=1&replay=R%0ARX', 'line 2: unknown key'],
        ]) {
            await open(page, hash);
            const shown = await messageShown(page);
            const found = words instanceof RegExp ? words.test(shown.text) : shown.text.includes(words);
            assert.ok(found, `${hash}: ${shown.text}`);
            await closeMessage(page);
            if (!hash.includes('replay')) assert.equal(await canvasHash(page), title, `${hash}: the title`);
        }
    },

    // The game's own room sets: a link names one and a room, the menu's ROOM
    // SETS makes that link, and a set or room that is not there is refused.
    async sets() {
        const rooms = path.resolve(options.golden, '../../../assets/rooms');
        const training = fs.readFileSync(path.join(rooms, 'training.zom'));
        const page = await newPage();
        await open(page, '#pack=training&room=3');
        await tap(page, 'ArrowLeft');
        await page.keyboard.press('F4');
        const link = readFragment(await copiedLink(page, () => page.click('#copy-replay')));
        assert.deepEqual([...link.set], [...training], 'the recording holds TRAINING');
        assert.equal(link.room, 3);
        const last = replay(replayArgs(link), link.replay);
        assert.deepEqual([last.PlayMode, last.RoomIndex], [2, 2], 'played as PLAY EDIT plays room 3');
        assert.equal(last.frame, await canvasHash(page), 'room 3 of TRAINING, as zommel-replay plays it');
        assert.equal(await page.title(), 'ZOMMEL & VRIX - TRAINING');

        // The menu: the sets with their rooms and stars, TRAINING (in play)
        // first at the room in play; MEDIUM, room 2.
        await page.keyboard.press('F4');
        await page.keyboard.press('F9');
        await page.waitForSelector('#room-sets-dialog[open]');
        const tabs = await page.locator('#set-tabs button').allTextContents();
        assert.deepEqual(tabs.map((t) => t.split(' ')[0]), ['ORIGINAL', 'TRAINING', 'EASY', 'MEDIUM', 'HARD']);
        assert.equal(await page.getAttribute('#set-tabs button >> nth=1', 'aria-pressed'), 'true');
        assert.ok(await page.evaluate(() => document.activeElement === document.querySelectorAll('#set-rooms button')[2]),
            'room 3 of TRAINING chosen at first');
        await page.click('#set-tabs button >> nth=3');
        const titles = await page.locator('#set-rooms button').allTextContents();
        assert.equal(titles.length, 10, 'every room of the set');
        assert.match(titles[0], /^1[\u2605\u2606]{5}THE WELL$/);
        await page.keyboard.press('ArrowRight'); // from room 1 to room 2
        await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        assert.equal(new URL(page.url()).hash, '#pack=medium&room=2');
        assert.equal(await page.title(), 'ZOMMEL & VRIX - MEDIUM');
        await page.keyboard.press('F4');
        const medium = readFragment(await copiedLink(page, () => page.click('#copy-replay')));
        assert.deepEqual([...medium.set], [...fs.readFileSync(path.join(rooms, 'medium.zom'))]);
        assert.equal(medium.room, 2);

        // SHOW SOLUTION in a room of one of the game's sets.
        await page.keyboard.press('F4');
        await page.waitForSelector('#show-solution:not([disabled])');
        await page.keyboard.press('F7');
        assert.equal(await page.getAttribute('#show-solution', 'aria-pressed'), 'true');
        await page.keyboard.press('KeyA'); // any key but the game's ends the demo
        await pressedTurns(page, '#show-solution', false);

        // pack=original is the built-in rooms.
        await open(page, '#pack=original&room=2');
        await page.keyboard.press('F4');
        const original = readFragment(await copiedLink(page, () => page.click('#copy-replay')));
        assert.deepEqual([original.set, original.room], [undefined, 2]);

        const title = replay(['--ticks', '0']).frame;
        for (const [hash, words] of [
            ['#pack=nothing&room=1', 'The link\'s room set "nothing" is not one of the game\'s: original, training, easy, medium, hard.'],
            ['#pack=training&room=11', 'A room is a number from 1 to 10.'],
            ['#pack=hard&room=zero', 'A room is a number from 1 to 10.'],
            [`#pack=easy&set=${packSet(training)}`, "one of the game's (pack), not both"],
        ]) {
            await open(page, hash);
            const shown = await messageShown(page);
            assert.ok(shown.text.includes(words), `${hash}: ${shown.text}`);
            await closeMessage(page);
            assert.equal(await canvasHash(page), title, `${hash}: the title`);
        }
    },
};

async function main() {
    Object.assign(groups, require('./devices_test.js'), require('./controls_test.js'));
    if (!groups[group]) {
        console.error(`page_test.js: no group '${group}' (${Object.keys(groups).join(', ')})`);
        process.exit(2);
    }
    const server = await serve(path.resolve(options.site));
    session.base = `http://127.0.0.1:${server.address().port}`;
    const browser = await chromium.launch({
        executablePath: process.env.ZOMMEL_CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
    session.browser = browser;
    try {
        await groups[group]();
        console.log(`web ${group}: passed`);
    } finally {
        await browser.close();
        server.close();
    }
}

main().catch((e) => {
    console.error(e.stack || e);
    process.exit(1);
});
