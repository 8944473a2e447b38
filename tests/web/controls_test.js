// The controls of play in the page (groups of page_test.js):
//   controls  CONTROLS... binds LEFT to A and BOMB to Z, refuses a key bound
//             twice and the menu keys, and the keys stay across a reload;
//             the recording holds the game's own keys; keys kept before
//             REWIND was a control still work, and REWIND works on its key
//   pads      a game pad (navigator.getGamepads() faked) starts a game on a
//             phone, hides the on-screen controls, drops a bomb, walks her
//             to room 1's first apple, runs the room back with the left
//             shoulder button, and pauses with BACK
'use strict';

const {
    assert, replay, newPage, open, copiedLink, readFragment, replayArgs, ticks, tap, canvasHash,
    listenToSounds,
} = require('./support.js');

const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const Sound = { Apple: 0, BombPlaced: 2 };
// Buttons of the standard layout.
const Button = { South: 0, LeftShoulder: 4, Back: 8, Start: 9, Right: 15 };

// One pad in the standard layout, all let go, as navigator.getGamepads() gives it.
async function plugPad(page) {
    await page.evaluate(() => {
        const pad = {
            id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
            buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
            axes: [0, 0, 0, 0],
        };
        window.testPad = pad;
        Object.defineProperty(navigator, 'getGamepads', { value: () => [pad, null, null, null], configurable: true });
    });
}

const setButton = (page, b, pressed) => page.evaluate(([b, pressed]) => {
    window.testPad.buttons[b] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
}, [b, pressed]);

async function pressButton(page, b) {
    await setButton(page, b, true);
    await ticks(page, 2);
    await setButton(page, b, false);
    await ticks(page, 2);
}

const message = (page) => page.textContent('#controls-message');

// Clicks the control's key in CONTROLS and presses `key`: what the dialog says.
async function bindKey(page, id, key) {
    await page.click(`#key-${id}`);
    await page.keyboard.press(key);
    return message(page);
}

// The page's recording so far: its script, and its last trace line.
async function recorded(page) {
    const link = readFragment(await copiedLink(page, () => page.click('#copy-replay')));
    return { script: link.replay, last: replay(replayArgs(link), link.replay) };
}

const groups = {
    async controls() {
        const page = await newPage({ width: 900, height: 700 });
        await open(page);
        await page.keyboard.press('Control+K');
        await page.waitForSelector('#controls-dialog[open]');
        assert.deepEqual(await page.locator('#control-list label').allTextContents(),
                         ['LEFT', 'RIGHT', 'UP', 'DOWN', 'BOMB', 'START', 'REWIND']);
        assert.equal(await bindKey(page, 'left', 'a'), 'LEFT is now A.');
        assert.equal(await bindKey(page, 'bomb', 'z'), 'BOMB is now Z.');
        assert.equal(await bindKey(page, 'right', 'z'),
                     'Z is already the key of BOMB: it cannot be the key of RIGHT too.');
        assert.equal(await bindKey(page, 'up', 'F5'),
                     'F5 belongs to the menus (F1 to F12 and Esc cannot be bound): choose another key for UP.');
        assert.match(await bindKey(page, 'start', 'Escape'), /^ESC belongs to the menus/);
        assert.ok(await page.isVisible('#controls-dialog'), 'Esc for a key awaited leaves the dialog open');
        assert.deepEqual(await page.locator('#control-list button').allTextContents(),
                         ['A', 'RIGHT ARROW', 'UP ARROW', 'DOWN ARROW', 'Z', 'SPACE', 'BACKSPACE']);
        await page.click('#controls-ok');
        await page.waitForSelector('#controls-dialog:not([open])', { state: 'attached' });

        // After a reload: the arrow and SHIFT are only "a key"; A walks her
        // left and Z drops a bomb; the recording has LEFT and SHIFT.
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        assert.equal(await page.textContent('#notice'),
                     'A, RIGHT ARROW, UP ARROW and DOWN ARROW walk and climb, Z drops a bomb, SPACE starts a game.');
        await tap(page, 'Space');
        const start = replay(['--room', '1', '--ticks', '1']);
        await page.keyboard.down('ArrowLeft');
        await ticks(page, 3);
        await page.keyboard.up('ArrowLeft');
        await tap(page, 'Shift');
        await page.keyboard.down('a');
        await ticks(page, 4);
        await page.keyboard.up('a');
        await tap(page, 'z');
        await page.keyboard.press('F4');
        const { script, last } = await recorded(page);
        assert.ok(last.Player.x < start.Player.x, `she walked left: ${last.Player.x}`);
        assert.equal(last.BombTable.length, 1, 'one bomb, from Z');
        assert.match(script, /L/);
        assert.doesNotMatch(script.replace(/^#.*$/gm, ''), /[DUR]/, `only the game's keys of A and Z: ${script}`);

        // KEYS AND RULES names the keys chosen, and PAD says how to choose them.
        await page.click('#help');
        await page.waitForSelector('#help-dialog[open]');
        await page.keyboard.press('ArrowRight');
        assert.match(await page.textContent('#help-words'), /LEFT A RIGHT RIGHT ARROW\nUP UP ARROW DOWN DOWN ARROW\nBOMB Z START SPACE/);
        await page.keyboard.press('End');
        assert.match(await page.textContent('#help-words'), /^PAD\nA GAME PAD\n[^]*CONTROLS\.\.\. \(CTRL\+K\)/);
        await page.keyboard.press('Escape');
        await page.waitForSelector('#help-dialog:not([open])', { state: 'attached' });

        // RESTORE DEFAULTS; CANCEL keeps the keys as they were.
        await page.keyboard.press('Control+K');
        await page.click('#controls-restore');
        assert.equal(await page.textContent('#key-left'), 'LEFT ARROW');
        await page.click('#controls-cancel');
        await page.keyboard.press('Control+K');
        assert.equal(await page.textContent('#key-left'), 'A', 'CANCEL changed nothing');
        await page.click('#controls-restore');
        await page.click('#controls-ok');
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('zommel-settings')).controls);
        assert.equal(kept.left, 'Left');

        // Kept keys that cannot all be bound are taken as not set.
        await page.evaluate(() => {
            const all = JSON.parse(localStorage.getItem('zommel-settings'));
            localStorage.setItem('zommel-settings', JSON.stringify({ ...all, controls: { ...all.controls, left: 'Z', bomb: 'Z' } }));
        });
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        await page.keyboard.press('Control+K');
        assert.equal(await page.textContent('#key-left'), 'LEFT ARROW');
        assert.equal(await page.textContent('#key-bomb'), 'SHIFT');
        await page.click('#controls-cancel');

        // Keys kept before REWIND was a control keep working; REWIND has its own.
        await page.evaluate(() => {
            const all = JSON.parse(localStorage.getItem('zommel-settings'));
            const { rewind, ...older } = { ...all.controls, left: 'A' };
            localStorage.setItem('zommel-settings', JSON.stringify({ ...all, controls: older }));
        });
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
        await page.keyboard.press('Control+K');
        assert.equal(await page.textContent('#key-left'), 'A');
        assert.equal(await page.textContent('#key-rewind'), 'BACKSPACE');

        // REWIND on R: R held runs the room back; Backspace is only a key.
        assert.equal(await bindKey(page, 'rewind', 'r'), 'REWIND is now R.');
        await page.click('#controls-ok');
        await page.waitForSelector('#controls-dialog:not([open])', { state: 'attached' });
        await tap(page, 'Space');
        await page.keyboard.down('ArrowRight');
        await ticks(page, 8);
        await page.keyboard.up('ArrowRight');
        const rewinding = () => page.evaluate(() => window.zommelPage.rewinding());
        await page.keyboard.down('Backspace');
        await ticks(page, 2);
        assert.equal(await rewinding(), false, 'Backspace is only a key');
        await page.keyboard.up('Backspace');
        await page.keyboard.down('r');
        await ticks(page, 2);
        assert.equal(await rewinding(), true, 'R runs the room back');
        await page.keyboard.up('r');
        assert.equal(await rewinding(), false);
    },
};

groups.pads = async function pads() {
    const page = await newPage(Phone);
    await open(page);
    await listenToSounds(page);
    assert.ok(await page.isVisible('#pad'), 'the on-screen controls of a phone');
    await plugPad(page);
    await pressButton(page, Button.Start);
    await page.waitForSelector('#pad', { state: 'hidden' });
    await pressButton(page, Button.South);
    await page.waitForFunction((id) => window.soundsHeard.includes(id), Sound.BombPlaced);
    await setButton(page, Button.Right, true);
    await page.waitForFunction((id) => window.soundsHeard.includes(id), Sound.Apple, { timeout: 10000 });
    await setButton(page, Button.Right, false);

    // BACK pauses, and goes on while the game's timer is off.
    await pressButton(page, Button.Back);
    await page.waitForSelector('#pause[aria-pressed="true"]', { state: 'attached' });
    await pressButton(page, Button.Back);
    await page.waitForSelector('#pause[aria-pressed="false"]', { state: 'attached' });
    await pressButton(page, Button.Back);
    await page.waitForSelector('#pause[aria-pressed="true"]', { state: 'attached' });

    // The recording holds the game's keys: it replays to the frame on screen.
    const shown = await canvasHash(page);
    const link = readFragment(await copiedLink(page, () => page.evaluate(() => document.getElementById('copy-replay').click())));
    const last = replay(replayArgs(link), link.replay);
    assert.equal(last.RoomIndex, 0);
    assert.equal(last.Lives, 5);
    assert.ok(last.ApplesLeft < 12, `an apple taken: ${last.ApplesLeft} left`);
    assert.equal(last.frame, shown, 'the recording replays to the frame on screen');

    // Playing on, the left shoulder button held runs the room back; let go,
    // play goes on.
    await pressButton(page, Button.Back);
    await page.waitForSelector('#pause[aria-pressed="false"]', { state: 'attached' });
    await setButton(page, Button.LeftShoulder, true);
    await page.waitForFunction(() => window.zommelPage.rewinding());
    await setButton(page, Button.LeftShoulder, false);
    await page.waitForFunction(() => !window.zommelPage.rewinding());
};

module.exports = groups;
