// What the browser edition costs: its size, the time until the page shows the
// title, and the engine's busy tick against the floor, all in headless
// Chromium on this machine (after ./web.sh build and ./test.sh, which
// installs the driver).
//
//   node bench/web_cost.js [RUNS]       from the top of the tree; RUNS page loads (10)
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve } = require('../web/static_server.js');

const top = path.resolve(__dirname, '..');
const build = path.join(top, 'build-web');
const { chromium } = require(path.join(build, 'driver', 'node_modules', 'playwright-core'));
const runs = Number(process.argv[2] || 10);

function filesUnder(dir) {
    return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
        entry.isDirectory() ? filesUnder(path.join(dir, entry.name)) : [path.join(dir, entry.name)]);
}

// Serves `dir` from a node process of its own, as a web host serves apart
// from the browser: a server in this process would wait on the driver's work
// between requests. Resolves to its port and a way to stop it.
function serveApart(dir) {
    const start = `require(${JSON.stringify(require.resolve('../web/static_server.js'))})` +
        '.serve(process.argv[1]).then((server) => process.send(server.address().port))';
    const child = spawn(process.execPath, ['-e', start, dir], { stdio: ['ignore', 'inherit', 'inherit', 'ipc'] });
    return new Promise((resolve, reject) => {
        child.once('message', (port) => resolve({ port, close: () => child.kill() }));
        child.once('error', reject);
        child.once('exit', (code) => reject(new Error(`the server of ${dir} stopped (${code})`)));
    });
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

async function main() {
    const site = path.join(build, 'site');
    let raw = 0;
    let packed = 0;
    console.log('file                          size   gzip -9');
    for (const file of filesUnder(site).sort()) {
        const bytes = fs.readFileSync(file);
        const gz = zlib.gzipSync(bytes, { level: 9 }).length;
        raw += bytes.length;
        packed += gz;
        console.log(`${path.relative(site, file).padEnd(26)} ${kb(bytes.length).padStart(10)} ${kb(gz).padStart(10)}`);
    }
    console.log(`${'the whole page'.padEnd(26)} ${kb(raw).padStart(10)} ${kb(packed).padStart(10)}`);

    const browser = await chromium.launch({
        executablePath: process.env.ZOMMEL_CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
    // The same measure of a bare page (a stylesheet, a script that draws a
    // square): what the machine and the browser take before any of ours. The
    // two load in turn, so that both see the machine as busy as it is.
    const bare = fs.mkdtempSync(path.join(os.tmpdir(), 'zommel-bare-'));
    fs.writeFileSync(path.join(bare, 'index.html'), '<!doctype html><link rel="stylesheet" ' +
        'href="s.css"><script type="module" src="a.js"></script><canvas width="512" height="416"></canvas>');
    fs.writeFileSync(path.join(bare, 's.css'), 'body { background: #000 }');
    fs.writeFileSync(path.join(bare, 'a.js'), 'document.querySelector("canvas").getContext("2d")' +
        '.fillRect(0, 0, 32, 32); performance.mark("zommel-title"); ' +
        'document.documentElement.dataset.ready = "true";');
    const pages = [{ name: 'the page', dir: site, times: [] }, { name: 'a bare page', dir: bare, times: [] }];
    for (const p of pages) p.server = await serveApart(p.dir);
    const loadBefore = os.loadavg()[0];
    for (let i = 0; i < runs; ++i) {
        for (const p of pages) {
            const context = await browser.newContext(); // a cold cache every time
            const page = await context.newPage();
            await page.goto(`http://127.0.0.1:${p.server.port}/`);
            await page.waitForSelector('html[data-ready="true"]', { state: 'attached' });
            p.times.push(await page.evaluate(() => performance.getEntriesByName('zommel-title')[0].startTime));
            await context.close();
        }
    }
    for (const p of pages) {
        p.server.close();
        console.log(`${p.name}: from the address to the first frame over ${runs} cold loads: median ` +
                    `${median(p.times).toFixed(0)} ms, fastest ${Math.min(...p.times).toFixed(0)} ms, ` +
                    `slowest ${Math.max(...p.times).toFixed(0)} ms`);
    }
    console.log(`load average over 1 minute, ${os.cpus().length} cores: ${loadBefore.toFixed(2)} ` +
                `before the loads, ${os.loadavg()[0].toFixed(2)} after`);
    fs.rmSync(bare, { recursive: true });

    const benchServer = await serve(path.join(build, 'bench'));
    const page = await browser.newPage();
    const line = new Promise((resolve) => page.on('console', (m) => {
        if (m.text().startsWith('{')) resolve(JSON.parse(m.text()));
    }));
    await page.goto(`http://127.0.0.1:${benchServer.address().port}/`);
    const costs = await line;
    console.log(`one 512 x 384 copy (the floor)  ${costs.floor_us.toFixed(1)} us`);
    console.log(`busy play tick                  ${costs.busy_tick_us.toFixed(1)} us  ` +
                `${costs.busy_tick_x_floor.toFixed(2)} x floor (budget 3)`);
    console.log(`room start                      ${costs.room_start_us.toFixed(1)} us  ` +
                `${costs.room_start_x_floor.toFixed(2)} x floor (budget 5)`);
    benchServer.close();
    await browser.close();
}

main().catch((e) => {
    console.error(e.stack || e);
    process.exit(1);
});
