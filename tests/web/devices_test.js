// The page on phones and other screens, and what it keeps (groups of
// page_test.js):
//   phone    a phone in Chromium's emulation: a tap starts, the on-screen pad
//            and BOMB play room 1 up to its first apple, the menu by touch,
//            the controls hide for a key, and the game grows on its side
//   sizes    desktop windows: the largest whole scale, FULL SCREEN, a resize
//   help     HELP opens KEYS AND RULES, turns its pages and closes
//   kept     SOUND, WAIT, ZOOM and START ROOM's rooms survive a reload
//   offline  the page installs, and after one visit loads and plays offline
//   mended   COPY REPLAY after RESET, notices that stop being true, the tab's caption
'use strict';

const {
    assert, replay, sampleSet, fragment, newPage, open, canvasHash, frameHashShown, copiedLink,
    readFragment, replayArgs, ticks, pressedTurns, listenToSounds, tap,
} = require('./support.js');

const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const Sound = { Apple: 0, BombPlaced: 2 };

// The size of the game on screen, in CSS pixels.
async function gameSize(page) {
    const box = await page.locator('#screen').boundingBox();
    return { width: Math.round(box.width), height: Math.round(box.height) };
}

// A finger held on the middle of `selector` until the returned function lifts it.
async function holdFinger(page, selector) {
    const box = await page.locator(selector).boundingBox();
    const cdp = await page.context().newCDPSession(page);
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    return () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A command of the menu, run by touch: MENU opens it on a small screen.
async function tapCommand(page, id) {
    if (!(await page.isVisible(`#${id}`))) await page.tap('#menu-button');
    await page.tap(`#${id}`);
}

const notice = (page) => page.textContent('#notice');

// The page's recording so far, replayed by zommel-replay: its last trace line.
async function replayed(page, copy) {
    const link = readFragment(await copiedLink(page, copy));
    return replay(replayArgs(link), link.replay);
}

const groups = {
    async phone() {
        const page = await newPage(Phone);
        await open(page);
        await listenToSounds(page);
        for (const name of ['LEFT', 'RIGHT', 'UP', 'DOWN', 'BOMB'])
            assert.ok(await page.getByRole('button', { name, exact: true }).isVisible(), name);
        assert.match(await notice(page), /^Tap the game to start/);
        const portrait = await gameSize(page);
        assert.equal(portrait.width, Phone.width, 'the game as wide as the phone');
        const pad = await page.locator('#pad').boundingBox();
        const game = await page.locator('#screen').boundingBox();
        assert.ok(pad.y >= game.y + game.height, 'the pad under the game, never over it');

        // A tap starts; BOMB drops a bomb; RIGHT held walks her to the first apple.
        await page.tap('#screen');
        await page.waitForFunction(() => !/^Tap/.test(document.getElementById('notice').textContent));
        await page.tap('#bomb');
        await page.waitForFunction((id) => window.soundsHeard.includes(id), Sound.BombPlaced);
        const letGo = await holdFinger(page, '[aria-label="RIGHT"]');
        await page.waitForFunction((id) => window.soundsHeard.includes(id), Sound.Apple, { timeout: 10000 });
        await letGo();
        assert.ok(await page.isVisible('#pad'), 'the controls stay while fingers play');

        // PAUSE and COPY REPLAY under MENU: her game replays to the frame on screen.
        await tapCommand(page, 'pause');
        assert.equal(await page.getAttribute('#pause', 'aria-pressed'), 'true');
        const shown = await canvasHash(page);
        const last = await replayed(page, () => tapCommand(page, 'copy-replay'));
        assert.equal(last.RoomIndex, 0);
        assert.equal(last.Lives, 5);
        assert.ok(last.ApplesLeft < 12, `an apple taken: ${last.ApplesLeft} left`);
        assert.equal(last.frame, shown, 'the recording replays to the frame on screen');

        // On its side the phone shows the game larger, the controls beside it.
        await page.setViewportSize({ width: Phone.height, height: Phone.width });
        await page.waitForFunction((before) =>
            document.getElementById('screen').getBoundingClientRect().height > before, portrait.height);
        const landscape = await gameSize(page);
        const beside = await page.locator('#pad').boundingBox();
        const game2 = await page.locator('#screen').boundingBox();
        assert.ok(beside.x + beside.width <= game2.x, `the pad beside the game: ${JSON.stringify([beside, game2])}`);
        assert.ok(landscape.height > portrait.height, `larger: ${portrait.height} -> ${landscape.height}`);

        // A key hides the controls; the next touch brings them back.
        await page.keyboard.press('F4');
        await page.waitForSelector('#pad', { state: 'hidden' });
        await page.tap('#foot');
        await page.waitForSelector('#pad', { state: 'visible' });
    },

    async sizes() {
        for (const [width, height, scale] of [[1366, 768, 1], [1280, 720, 1], [1920, 1080, 2]]) {
            const page = await newPage({ width, height });
            await open(page);
            assert.deepEqual(await gameSize(page), { width: 512 * scale, height: 416 * scale }, `${width} x ${height}`);
            assert.ok(!(await page.isVisible('#pad')), 'no on-screen controls without touch');
            if (scale === 2) {
                // The window made smaller: the game follows.
                await page.setViewportSize({ width: 1366, height: 768 });
                await page.waitForFunction(() => document.getElementById('screen').clientWidth === 512);
            } else {
                const button = page.getByRole('button', { name: 'FULL SCREEN' });
                await button.click();
                await page.waitForFunction(() => !!document.fullscreenElement);
                await pressedTurns(page, '#full-screen', true);
                await page.keyboard.press('F11');
                await page.waitForFunction(() => !document.fullscreenElement);
                await page.keyboard.press('F11');
                await page.waitForFunction(() => !!document.fullscreenElement);
            }
            await page.context().close();
        }
    },

    async help() {
        const page = await newPage({ width: 1366, height: 768 });
        await open(page);
        await tap(page, 'Space');
        await page.getByRole('button', { name: 'HELP' }).click();
        await page.waitForSelector('#help-dialog[open]');
        assert.match(await page.textContent('#help-words'), /TAKE EVERY\s+APPLE/);
        const playing = await canvasHash(page);
        await ticks(page, 3);
        assert.equal(await canvasHash(page), playing, 'the game stands still under the help');
        await page.keyboard.press('ArrowRight');
        assert.match(await page.textContent('#help-words'), /SHIFT/, 'the keys');
        await page.click('#help-next');
        assert.notEqual(await page.textContent('#help-words'), '');
        await page.keyboard.press('Escape');
        await page.waitForSelector('#help-dialog:not([open])', { state: 'attached' });
        await ticks(page, 3);
        assert.notEqual(await canvasHash(page), playing, 'the game runs again');

        // On a touch screen the pages say how the controls play.
        const phone = await newPage(Phone);
        await open(phone);
        await tapCommand(phone, 'help');
        await phone.waitForSelector('#help-dialog[open]');
        await phone.tap('#help-next');
        assert.match(await phone.textContent('#help-words'), /HOLD AN ARROW OF THE PAD/);
        await phone.tap('#help-close');
        await phone.waitForSelector('#help-dialog:not([open])', { state: 'attached' });
    },

    async kept() {
        const page = await newPage();
        await open(page);
        await page.keyboard.press('F6');
        await page.keyboard.press('F5');
        await page.fill('#wait-value', '80');
        await page.press('#wait-value', 'Enter');
        await page.waitForSelector('#wait-dialog:not([open])', { state: 'attached' });
        await page.click('#zoom');
        const zoom = await page.getAttribute('#zoom', 'aria-label');
        assert.notEqual(zoom, 'ZOOM FIT');

        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'false', 'SOUND off');
        assert.equal(await page.getAttribute('#zoom', 'aria-label'), zoom);
        await page.keyboard.press('F5');
        assert.equal(await page.inputValue('#wait-value'), '80', 'WAIT');
        await page.click('#wait-cancel');

        // START ROOM offers the rooms reached on earlier visits, and starts one.
        await page.evaluate(() => {
            const kept = JSON.parse(localStorage.getItem('zommel-settings'));
            localStorage.setItem('zommel-settings', JSON.stringify({ ...kept, highestRoom: 4 }));
        });
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        await page.click('#start-room');
        assert.deepEqual(await page.locator('#room-list button').allTextContents(),
                         ['ROOM 1', 'ROOM 2', 'ROOM 3', 'ROOM 4']);
        await page.click('#room-list button:has-text("ROOM 3")');
        await page.keyboard.press('F4');
        const last = await replayed(page, () => page.click('#copy-replay'));
        assert.equal(last.RoomIndex, 2);
        assert.equal(last.GameState, 0, 'a game runs');

        // Settings that cannot be used are taken as not set.
        await page.evaluate(() => localStorage.setItem('zommel-settings', '{"wait": -3, "sound": "no"'));
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'true');
    },

    async offline() {
        const page = await newPage({ width: 1366, height: 768 });
        await open(page);
        const manifest = await page.evaluate(async () =>
            (await fetch(document.querySelector('link[rel=manifest]').href)).json());
        assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable' && icon.sizes === '512x512'));
        for (const icon of manifest.icons)
            assert.ok(await page.evaluate(async (src) => (await fetch(src)).ok, icon.src), icon.src);
        await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 20000 });
        const cdp = await page.context().newCDPSession(page);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        // A test's browser context is a private window, where nothing installs.
        const errors = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
        assert.deepEqual(errors, [], 'the browser can install the page');

        await page.context().setOffline(true);
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        assert.equal(await canvasHash(page), replay(['--ticks', '0']).frame, 'the title, offline');
        await tap(page, 'Space');
        await page.keyboard.down('ArrowRight');
        await ticks(page, 3);
        await page.keyboard.up('ArrowRight');
        await page.keyboard.press('F4');
        const last = await replayed(page, () => page.click('#copy-replay'));
        assert.equal(last.GameState, 0, 'a game runs offline');
        assert.equal(last.frame, await canvasHash(page));
    },

    async mended() {
        const page = await newPage();
        await open(page);
        await tap(page, 'Space');
        assert.equal(await notice(page), '', 'no notice while she plays');
        await page.keyboard.press('F1');
        assert.ok(await page.isEnabled('#copy-replay'), 'COPY REPLAY after RESET');
        await tap(page, 'Space');
        await page.keyboard.down('ArrowLeft');
        await ticks(page, 2);
        await page.keyboard.up('ArrowLeft');
        await page.keyboard.press('F4');
        const last = await replayed(page, () => page.click('#copy-replay'));
        assert.equal(last.frame, await canvasHash(page), 'the recording after RESET');

        // The end of a recording is said while it holds, and no longer.
        const script = '-*2\nR*4\n';
        await open(page, fragment({ room: 1, replay: script }));
        await frameHashShown(page);
        assert.match(await notice(page), /recording has ended/);
        await page.keyboard.press('F4');
        await page.waitForFunction(() => !/recording/.test(document.getElementById('notice').textContent));

        // A test link names the test play and the game in the tab.
        await open(page, fragment({ set: sampleSet, test: 2 }));
        assert.equal(await page.textContent('#caption'), 'TEST PLAY');
        assert.equal(await page.title(), 'TEST PLAY - ZOMMEL & VRIX');
    },
};

module.exports = groups;
