// The page around the browser game: the canvas scaled by whole numbers, the
// keys the native window hands the game (as Windows virtual-key codes,
// which the keyboard events' keyCode is), F12 for a screenshot download,
// Alt+Enter or the button for full screen, the error box as a message on
// the page, and, with ?test, the functions a test drives the game through.
'use strict';

const towngameCanvas = document.getElementById('screen');
const towngameContext = towngameCanvas.getContext('2d');

function towngameShowError(title, text) {
    const box = document.getElementById('message');
    box.textContent = '';
    const heading = document.createElement('strong');
    heading.textContent = title;
    box.append(heading, text);
    box.style.display = 'block';
    console.error(title + ': ' + text);
}

function towngameFit() {
    const w = towngameCanvas.width;
    const h = towngameCanvas.height;
    const scale = Math.max(1, Math.floor(Math.min(innerWidth / w, innerHeight / h)));
    towngameCanvas.style.width = w * scale + 'px';
    towngameCanvas.style.height = h * scale + 'px';
}

function towngameToggleFullscreen() {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else {
        document.documentElement.requestFullscreen().catch(() => {});
    }
}

// Key codes the native key map gives the game: Backspace, Tab, Enter,
// Shift, Ctrl, Alt, Pause, Caps Lock, Escape, Space, Page Up/Down, End,
// Home, the arrows, Insert, Delete, digits, letters, the keypad's digits,
// F1 to F11.
const towngameGameKeys = new Set([8, 9, 13, 16, 17, 18, 19, 20, 27, 32, 33, 34, 35, 36, 37, 38,
                                  39, 40, 45, 46]);
for (let k = 48; k <= 57; ++k) towngameGameKeys.add(k);
for (let k = 65; k <= 90; ++k) towngameGameKeys.add(k);
for (let k = 96; k <= 105; ++k) towngameGameKeys.add(k);
for (let k = 112; k <= 122; ++k) towngameGameKeys.add(k);

const towngameKeys = [];
// Keys whose key-down was a page command: their repeats and key-up are too.
const towngameCommandKeys = new Set();
const KeyDown = 0, KeyUp = 1, Screenshot = 2;

addEventListener('keydown', (e) => {
    if (towngameCommandKeys.has(e.keyCode)) {
        e.preventDefault();
        return;
    }
    if (!e.repeat && e.keyCode === 123) {
        towngameCommandKeys.add(e.keyCode);
        towngameKeys.push(Screenshot << 16);
        e.preventDefault();
        return;
    }
    if (!e.repeat && e.altKey && e.keyCode === 13) {
        towngameCommandKeys.add(e.keyCode);
        towngameToggleFullscreen();
        e.preventDefault();
        return;
    }
    if (towngameGameKeys.has(e.keyCode)) {
        towngameKeys.push((KeyDown << 16) | e.keyCode);
        e.preventDefault();
    }
});

addEventListener('keyup', (e) => {
    if (towngameCommandKeys.delete(e.keyCode)) {
        e.preventDefault();
        return;
    }
    if (towngameGameKeys.has(e.keyCode)) {
        towngameKeys.push((KeyUp << 16) | e.keyCode);
        e.preventDefault();
    }
});

addEventListener('resize', towngameFit);
addEventListener('error', (e) => towngameShowError('towngame', String(e.message)));
document.getElementById('fullscreen').addEventListener('click', (e) => {
    towngameToggleFullscreen();
    e.currentTarget.blur();
});
towngameFit();

var Module = {
    canvas: towngameCanvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => towngameShowError('towngame', 'The game stopped: ' + what),
    postRun: [() => { Module.towngamePage.ready = true; }],
    // The PNG encoder's deflate (codec/deflate.cpp): pako, from
    // pako_deflate.min.js, at zlib's best level, as the native build's zlib.
    towngameDeflate(bytes) {
        if (typeof pako === 'undefined') {
            throw new Error('the page has no pako: pako_deflate.min.js did not load');
        }
        return pako.deflate(bytes, {level: 9});
    },
    towngamePage: {
        testMode: new URLSearchParams(location.search).has('test'),
        ready: false,
        // Milliseconds from the page's start to the first picture drawn.
        firstFrameMs: null,
        setSize(w, h) {
            towngameCanvas.width = w;
            towngameCanvas.height = h;
            towngameFit();
        },
        setTitle(title) { document.title = title; },
        draw(rgba, w, h) {
            towngameContext.putImageData(new ImageData(rgba, w, h), 0, 0);
            if (this.firstFrameMs === null) {
                this.firstFrameMs = performance.now();
            }
        },
        nextKey() { return towngameKeys.length > 0 ? towngameKeys.shift() : -1; },
        focused() { return document.hasFocus() && !document.hidden; },
        hidden() { return document.hidden; },
        showError: towngameShowError,
        download(name, bytes) {
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
            link.download = name;
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        },
    },
};

// What a test calls (the page opened with ?test): the game afresh under an
// input script, ticks run in the headless run's order, the state lines
// and recorded keys as text, the picture as base64 RGBA.
function towngameBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
}

var towngameTest = {
    start: (script) => Module.ccall('towngame_test_start', 'string', ['string'], [script]),
    run: (ticks) => Module.ccall('towngame_test_run', 'string', ['number'], [ticks]),
    record: () => Module.ccall('towngame_test_record', 'string', [], []),
    picture() {
        const at = Module.ccall('towngame_test_picture', 'number', [], []);
        const size = towngameCanvas.width * towngameCanvas.height * 4;
        return towngameBase64(new Uint8Array(Module.HEAPU8.buffer, at, size));
    },
    canvas() {
        const w = towngameCanvas.width;
        const h = towngameCanvas.height;
        return towngameBase64(towngameContext.getImageData(0, 0, w, h).data);
    },
};
