// The game's files: downloaded side by side with the loading bar, checked
// against the sizes and SHA-256 sums the build wrote into the page
// (towngameFiles, in index.html), then handed to emscripten's loader.
import {bodyBytes} from './body_bytes.js';
import {Problem, showProblem} from './errors.js';
import {Module, testMode} from './game_module.js';
import {levels} from './levels.js';

const byteUnit = 1000;

const noDownload = 'The game\'s files could not be downloaded: check the connection and reload ' +
    'the page.';
const damaged = 'The game\'s files arrived damaged: reload the page. If that does not help, the ' +
    'files on the server are damaged and need to be copied there again.';
const incomplete = 'The game\'s files arrived incomplete: reload the page. If that does not ' +
    'help, the files on the server are incomplete and need to be copied there again.';

function kilobytes(n) {
    return (n / byteUnit).toFixed(0) + ' kB';
}

async function download(name, progress) {
    const file = towngameFiles[name];
    let answer;
    try {
        answer = await fetch(file.url);
    } catch (e) {
        throw new Problem(noDownload, `${name}: ${e.message}`);
    }
    if (!answer.ok) {
        throw new Problem(noDownload, `${name}: ${answer.status} ${answer.statusText}`.trim());
    }
    let got = 0;
    try {
        return await bodyBytes(answer, (n) => {
            got = n;
            progress(Math.min(got, file.size));
        });
    } catch (e) {
        throw new Problem(incomplete, `${name}: the download broke off after ${got} bytes`);
    }
}

// Throws unless `bytes` are the file `name` as the build wrote it.
async function check(name, bytes) {
    const file = towngameFiles[name];
    if (bytes.length !== file.size) {
        throw new Problem(bytes.length < file.size ? incomplete : damaged,
                          `${name}: ${bytes.length} bytes where it has ${file.size}`);
    }
    await checkSum(name, bytes, file.sha256);
}

// SHA-256 is there on https and 127.0.0.1 pages; elsewhere only the sizes
// are checked.
async function checkSum(name, bytes, expected) {
    if (!(window.crypto && crypto.subtle)) {
        return;
    }
    const sum = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    const hex = [...sum].map((b) => b.toString(16).padStart(2, '0')).join('');
    if (hex !== expected) {
        throw new Problem(damaged, `${name}: its SHA-256 sum is not the one this page was ` +
                                       `built with`);
    }
}

// The game's large files come gzip-compressed (NAME.gz), whatever the
// server does, and are inflated by the browser's own gzip decoder; a server
// that sends a .gz file with Content-Encoding gzip has inflated it already.
// A browser without a decoder gets the files as they are.
const inflates = typeof DecompressionStream !== 'undefined';
const sent = (name) => (inflates ? name + '.gz' : name);

function isGzip(bytes) {
    return bytes.length >= 2 && bytes[0] === 0x1f && bytes[1] === 0x8b;
}

// The game's file `name` as the game reads it.
async function gameFile(name, progress) {
    const packedName = sent(name);
    const bytes = await download(packedName, progress);
    if (packedName === name || !isGzip(bytes)) {
        await check(name, bytes);
        return bytes;
    }
    await check(packedName, bytes);
    let data;
    try {
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
        data = new Uint8Array(await new Response(stream).arrayBuffer());
    } catch (e) {
        throw new Problem(damaged, `${packedName}: ${e.message}`);
    }
    if (data.length !== towngameFiles[name].size) {
        throw new Problem(damaged, `${packedName} inflates to ${data.length} bytes, not ` +
                                       `${towngameFiles[name].size}`);
    }
    return data;
}

// Downloads the game's files and starts its loader, then plays a level
// named by ?level=.
export async function load() {
    if (location.protocol === 'file:') {
        showProblem('The game cannot start from a file opened in the browser: serve this folder ' +
                        'with `bash scripts/web` or any static web server, and open the address ' +
                        'it gives.', '', location.href);
        return;
    }
    if (typeof WebAssembly !== 'object') {
        showProblem('This browser cannot run WebAssembly, which the game needs: open the page ' +
                        'in a current browser, or turn WebAssembly on in this one.', '',
                    navigator.userAgent);
        return;
    }
    const level = new URLSearchParams(location.search).get('level');
    const names = ['towngame.wasm', 'towngame.data', 'towngame.js'];
    // The bytes that come over the line.
    const total = names.reduce((sum, n) => sum + towngameFiles[sent(n)].size, 0);
    const got = new Map();
    const panel = document.getElementById('loading');
    const bar = document.getElementById('loading-bar');
    const text = document.getElementById('loading-text');
    if (!testMode) {
        panel.hidden = false;
    }
    const show = () => {
        const done = [...got.values()].reduce((sum, n) => sum + n, 0);
        bar.value = done / total;
        text.textContent = `${kilobytes(done)} of ${kilobytes(total)} ` +
            `(${Math.floor(100 * done / total)}%)`;
        Module.towngamePage.loaded = done;
    };
    Module.towngamePage.loadTotal = total;
    show();
    try {
        const files = {};
        await Promise.all(names.map(async (n) => {
            files[n] = await gameFile(n, (bytes) => {
                got.set(n, bytes);
                show();
            });
        }));
        Module.getPreloadedPackage = () => files['towngame.data'].buffer;
        Module.instantiateWasm = (imports, done) => {
            WebAssembly.instantiate(files['towngame.wasm'], imports)
                .then((r) => done(r.instance, r.module))
                .catch((e) => showProblem(damaged, '', `towngame.wasm: ${e.message}`));
            return {};
        };
        if (!testMode) {
            Module.noInitialRun = true;
        }
        const script = document.createElement('script');
        script.textContent = new TextDecoder().decode(files['towngame.js']);
        document.body.append(script);
    } catch (e) {
        if (e instanceof Problem) {
            showProblem(e.what, '', e.message);
        } else {
            showProblem(noDownload, '', String(e.message || e));
        }
        return;
    }
    if (level !== null && !testMode) {
        await levels.fetch(level);
    }
}
