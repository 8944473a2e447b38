// What the browser tests share: the options of page_test.js, zommel-replay,
// room sets of our own, links made independently of the page, and pages in
// headless Chromium with what they show.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve } = require('../../web/static_server.js');

const [group, ...rest] = process.argv.slice(2);
const options = {};
for (let i = 0; i + 1 < rest.length; i += 2) options[rest[i].replace(/^--/, '')] = rest[i + 1];
for (const key of ['site', 'driver', 'replay', 'golden', 'work']) {
    if (!options[key]) {
        console.error(`page_test.js: --${key} is missing`);
        process.exit(2);
    }
}
if (!fs.existsSync(path.join(options.site, 'zommel.wasm'))) {
    console.error(`page_test.js: no page in ${options.site}: build it with ./web.sh build`);
    process.exit(1);
}
const { chromium } = require(path.resolve(options.driver, 'node_modules', 'playwright-core'));
fs.mkdirSync(options.work, { recursive: true });

// ---- zommel-replay ----

function replay(args, script = '') {
    const run = spawnSync(options.replay, [...args, '--script', '-', '--trace'],
                          { input: script, encoding: 'utf8', maxBuffer: 1 << 30 });
    assert.equal(run.status, 0, `zommel-replay ${args.join(' ')}: ${run.stderr}`);
    const lines = run.stdout.trim().split('\n');
    return JSON.parse(lines[lines.length - 1]);
}

function refusal(args) {
    const run = spawnSync(options.replay, args, { encoding: 'utf8' });
    assert.equal(run.status, 2, run.stdout);
    return run.stderr;
}

function hashPng(file) {
    return execFileSync(options.replay, ['--hash-png', file], { encoding: 'utf8' }).trim();
}

let files = 0;
function workFile(name, bytes) {
    const file = path.join(options.work, `${files++}-${name}`);
    fs.writeFileSync(file, bytes);
    return file;
}

// ---- room sets of our own ----

// A room of the given [row, column, code] cells inside the stone border.
function room(cells) {
    const bytes = new Uint8Array(192);
    for (let r = 0; r < 12; ++r)
        for (let c = 0; c < 16; ++c)
            if (c === 0 || c === 15 || r === 11) bytes[r * 16 + c] = 4;
    for (const [r, c, code] of cells) bytes[r * 16 + c] = code;
    return bytes;
}

function roomSet(rooms) {
    const bytes = new Uint8Array(1920);
    for (let i = 0; i < 10; ++i) bytes.set(rooms[i % rooms.length], 192 * i);
    return bytes;
}

const ladder = (c, from, to) => Array.from({ length: to - from + 1 }, (_, i) => [from + i, c, 2]);
const floor = (r, from, to, code = 3) => Array.from({ length: to - from + 1 }, (_, i) => [r, from + i, code]);
const sampleSet = roomSet([
    room([[10, 7, 7], [10, 3, 6], [10, 12, 6], [10, 13, 8], ...floor(7, 1, 10), ...ladder(11, 4, 10),
          [6, 2, 6], [6, 4, 9], [3, 8, 10], ...floor(4, 5, 14), [3, 6, 8], ...ladder(4, 1, 6)]),
    room([[10, 2, 7], [10, 8, 6], [10, 10, 8], [10, 11, 7], ...ladder(13, 3, 10), [2, 13, 6]]),
]);

// ---- links made here, independently of the page ----

const packSet = (bytes) => zlib.deflateRawSync(Buffer.from(bytes)).toString('base64url');

function fragment({ set, room: r, test, hiScore, replay: script, fast }) {
    const parts = [];
    if (set) parts.push(`set=${packSet(set)}`);
    if (r) parts.push(`room=${r}`);
    if (test) parts.push(`test=${test}`);
    if (hiScore) parts.push(`hiscore=${hiScore}`);
    if (script !== undefined) parts.push(`replay=${encodeURIComponent(script)}`);
    if (fast) parts.push('fast');
    return '#' + parts.join('&');
}

// What a link of the page holds, read with node's own zlib.
function readFragment(link) {
    const fields = new Map();
    for (const pair of new URL(link).hash.slice(1).split('&').filter(Boolean)) {
        const eq = pair.indexOf('=');
        fields.set(eq < 0 ? pair : pair.slice(0, eq),
                   eq < 0 ? '' : decodeURIComponent(pair.slice(eq + 1)));
    }
    const out = { room: Number(fields.get('room') || 0), test: Number(fields.get('test') || 0) };
    if (fields.has('set')) out.set = zlib.inflateRawSync(Buffer.from(fields.get('set'), 'base64url'));
    if (fields.has('hiscore')) out.hiScore = fields.get('hiscore');
    if (fields.has('replay')) out.replay = fields.get('replay');
    return out;
}

// zommel-replay's arguments for what a link holds.
function replayArgs(link) {
    const args = [];
    if (link.set) args.push('--rooms', workFile('link.zom', link.set));
    if (link.room) args.push('--room', String(link.room));
    if (link.test) args.push('--test', String(link.test));
    if (link.hiScore) args.push('--hi-score', String(link.hiScore));
    return args;
}

// ---- the browser ----

// The browser and the page's address, once main() has them.
const session = { browser: null, base: '' };

// A page in a context of its own; `device` adds what a device is (isMobile,
// hasTouch) to the window's size and scale.
async function newPage({ width = 600, height = 520, deviceScaleFactor = 1, ...device } = {}) {
    const context = await session.browser.newContext({ viewport: { width, height }, deviceScaleFactor, ...device });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.base });
    const page = await context.newPage();
    page.on('pageerror', (e) => { throw new Error(`the page failed: ${e.message}`); });
    return page;
}

async function open(page, hash = '') {
    await page.goto('about:blank');
    await page.goto(`${session.base}/${hash}`);
    await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
}

// The hash of the frame on the canvas, through a PNG and zommel-replay.
async function canvasHash(page) {
    const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    return hashPng(workFile('canvas.png', Buffer.from(url.split(',')[1], 'base64')));
}

async function frameHashShown(page, timeout = 30000) {
    await page.waitForFunction(() => document.getElementById('frame-hash').textContent !== '',
                               null, { timeout });
    return page.textContent('#frame-hash');
}

async function messageShown(page) {
    await page.waitForSelector('#message-box[open]');
    return { title: await page.textContent('#message-title'),
             text: await page.textContent('#message-text') };
}

async function closeMessage(page) {
    await page.click('#message-box button');
    await page.waitForSelector('#message-box:not([open])', { state: 'attached' });
}

// Runs `action`, which puts a link on the clipboard, and returns the link.
async function copiedLink(page, action) {
    await page.evaluate(() => navigator.clipboard.writeText(''));
    await action();
    await page.waitForFunction(async () =>
        document.getElementById('link-box').open || (await navigator.clipboard.readText()) !== '');
    return page.evaluate(async () => (document.getElementById('link-box').open
        ? document.getElementById('link-text').value : navigator.clipboard.readText()));
}

// The page's own recording of the game so far, as zommel-replay replays it:
// its last trace line.
async function replayOfRecording(page) {
    const link = readFragment(await copiedLink(page, () => page.click('#copy-replay')));
    return replay(replayArgs(link), link.replay);
}

// Waits until the game's timer has run n more ticks, however slowly the
// machine runs them; while the timer is off or a fast replay runs the ticks,
// until n more animation frames have been drawn instead.
async function ticks(page, n) {
    const start = await page.evaluate(() => {
        const { clock } = window.zommelPage;
        return { ticks: clock.ticks, frames: clock.frames };
    });
    await page.waitForFunction(([start, n]) => {
        const { clock } = window.zommelPage;
        const ticking = clock.running && !clock.held;
        return ticking ? clock.ticks >= start.ticks + n : clock.frames >= start.frames + n;
    }, [start, n]);
}

// From now on the page's sounds are noted as they start; soundsHeard() lists them.
async function listenToSounds(page) {
    await page.evaluate(() => {
        window.soundsHeard = [];
        window.zommelPage.sounds.addEventListener('start', (e) => window.soundsHeard.push(e.detail));
    });
}

async function soundsHeard(page) {
    return page.evaluate(() => window.soundsHeard);
}

// Waits until the menu button `selector` shows itself on (true) or off: the
// menu is brought up to date at the next animation frame, not at once.
async function pressedTurns(page, selector, on) {
    await page.waitForSelector(`${selector}[aria-pressed="${on}"]`, { state: 'attached' });
}

// A key held for two ticks: a tap too quick for any tick to see is no tap.
async function tap(page, key) {
    await page.keyboard.down(key);
    await ticks(page, 2);
    await page.keyboard.up(key);
}

module.exports = {
    assert, execFileSync, fs, path, zlib, serve, chromium, options, group, session,
    replay, refusal, hashPng, workFile, room, roomSet, ladder, floor, sampleSet, packSet, fragment,
    readFragment, replayArgs, newPage, open, canvasHash, frameHashShown, messageShown, closeMessage,
    copiedLink, replayOfRecording, ticks, pressedTurns, listenToSounds, soundsHeard, tap,
};
