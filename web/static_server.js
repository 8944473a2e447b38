// A static file server for trying the page on this machine: files of one
// folder, on 127.0.0.1 only, with the types a browser wants (WebAssembly
// compiles while it loads only when served as application/wasm).
//
//   node static_server.js DIR [PORT]     serves DIR until stopped
//
// The tests and benchmarks require() it and call serve(dir, 0) for a free port;
// `types` there replaces the type of some extensions, as some hosts do.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const defaultTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.wav': 'audio/wav',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

function serve(dir, port = 0, types = {}) {
    const root = path.resolve(dir);
    const typeOf = { ...defaultTypes, ...types };
    const server = http.createServer((request, response) => {
        let name;
        try {
            name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        } catch {
            name = '/';
        }
        const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
        fs.readFile(file, (error, bytes) => {
            if (error || !file.startsWith(root + path.sep)) {
                response.writeHead(404, { 'Content-Type': 'text/plain' });
                response.end('not found\n');
                return;
            }
            response.writeHead(200, {
                'Content-Type': typeOf[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            response.end(bytes);
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

module.exports = { serve };

if (require.main === module) {
    const [dir, port = '8000'] = process.argv.slice(2);
    if (!dir) {
        console.error('usage: node static_server.js DIR [PORT]');
        process.exit(2);
    }
    serve(dir, Number(port)).then(
        (server) => console.log(`The page: http://127.0.0.1:${server.address().port}/   (Ctrl+C stops the server)`),
        (error) => {
            console.error(`cannot serve on port ${port}: ${error.message}`);
            process.exit(1);
        });
}
