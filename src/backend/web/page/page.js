// The page around the browser game: the game's files downloaded with a
// loading bar and checked, a start screen that explains the controls, the
// picture fitted to the window as the native fit draws it, the keys the
// native window hands the game (as Windows virtual-key codes, which the
// keyboard events' keyCode is) with only the game's own keys kept from the
// browser, touch controls, F12 or a button for a screenshot download,
// Alt+Enter or a button for full screen, errors in plain English, levels
// dropped on the page or named by ?level=URL, the service worker that keeps
// the page playable offline, and, with ?test, the functions a test drives
// the game through.
'use strict';

const towngameCanvas = document.getElementById('screen');
const towngameContext = towngameCanvas.getContext('2d');
const towngameView = document.getElementById('view');
const towngameViewContext = towngameView.getContext('2d');
const towngameTestMode = new URLSearchParams(location.search).has('test');
const towngameByteUnit = 1000;
// A level file is a few kilobytes; anything far larger is not one.
const towngameLevelMostBytes = 4 * 1000 * 1000;

// ---- Errors: an English sentence that says what to do, the details below.

function towngameShowProblem(what, title, text) {
    const box = document.getElementById('error');
    document.getElementById('error-what').textContent = what;
    const message = document.getElementById('message');
    message.textContent = '';
    if (title) {
        const heading = document.createElement('strong');
        heading.textContent = title;
        message.append(heading);
    }
    message.append(text);
    box.style.display = 'block';
    document.getElementById('loading').hidden = true;
    console.error(what + (title ? ' ' + title + ': ' : ' ') + text);
}

// What the game's own error box says (in the game's words), with the
// English sentence of what the player can do.
let towngameLevelStarting = false;
function towngameShowError(title, text) {
    towngameShowProblem(towngameLevelStarting
                            ? 'The level file cannot be played as it is; the game says why:'
                            : 'The game reported a problem; its own message is below. Dismiss ' +
                                  'it to play on, or reload the page to start afresh.',
                        title, text);
}

document.getElementById('error-dismiss').addEventListener('click', () => {
    document.getElementById('error').style.display = 'none';
    towngameView.focus();
});

// ---- The picture: the largest size of its shape that fits, drawn as the
// native fit does, in device pixels: scaled up sharp by a whole number
// (nearest neighbour, on the view canvas), then smoothly down to the place
// (the browser's own scaling of the canvas, off the page's thread).

let towngamePlace = null;

// The area the picture may fill and where the touch controls go: beside the
// picture in landscape, below it in portrait.
function towngameLayout() {
    const vw = document.documentElement.clientWidth || innerWidth;
    const vh = document.documentElement.clientHeight || innerHeight;
    const area = {x: 0, y: 0, w: vw, h: vh};
    if (!document.body.classList.contains('touch')) {
        return area;
    }
    const gap = 8;
    const landscape = vw > vh;
    const pad = Math.round(Math.max(96, Math.min(180, Math.min(vw, vh) * (landscape ? 0.4 : 0.42))));
    const dpad = document.getElementById('dpad');
    const actions = document.getElementById('actions');
    const size = (element, w, h) => {
        element.style.width = w + 'px';
        element.style.height = h + 'px';
    };
    size(dpad, pad, pad);
    size(actions, pad, Math.round(pad * 0.5));
    for (const b of actions.children) {
        size(b, Math.round(pad * 0.46), Math.round(pad * 0.46));
    }
    if (landscape) {
        area.x = pad + 2 * gap;
        area.w = Math.max(1, vw - 2 * (pad + 2 * gap));
        dpad.style.left = gap + 'px';
        dpad.style.top = Math.round((vh - pad) / 2) + 'px';
        actions.style.left = vw - pad - gap + 'px';
        actions.style.top = Math.round((vh - pad * 0.5) / 2) + 'px';
    } else {
        area.h = Math.max(1, vh - pad - 2 * gap);
        dpad.style.left = gap + 'px';
        dpad.style.top = vh - pad - gap + 'px';
        actions.style.left = vw - pad - gap + 'px';
        actions.style.top = Math.round(vh - gap - pad * 0.75) + 'px';
    }
    return area;
}

function towngameFit() {
    const w = towngameCanvas.width;
    const h = towngameCanvas.height;
    const area = towngameLayout();
    const dpr = devicePixelRatio || 1;
    // In device pixels, as the native fit_scale places it.
    const ow = Math.max(1, Math.floor(area.w * dpr));
    const oh = Math.max(1, Math.floor(area.h * dpr));
    let pw = ow;
    let ph = oh;
    if (ow * h <= oh * w) {
        ph = Math.max(1, Math.floor((2 * ow * h + w) / (2 * w)));
    } else {
        pw = Math.max(1, Math.floor((2 * oh * w + h) / (2 * h)));
    }
    const prescale = Math.max(1, Math.ceil(pw / w), Math.ceil(ph / h));
    towngamePlace = {w: pw, h: ph, prescale};
    if (towngameView.width !== w * prescale || towngameView.height !== h * prescale) {
        towngameView.width = w * prescale;
        towngameView.height = h * prescale;
    }
    towngameView.style.width = pw / dpr + 'px';
    towngameView.style.height = ph / dpr + 'px';
    towngameView.style.left = area.x + Math.floor((ow - pw) / 2) / dpr + 'px';
    towngameView.style.top = area.y + Math.floor((oh - ph) / 2) / dpr + 'px';
    towngameRedraw();
}

function towngameRedraw() {
    towngameViewContext.imageSmoothingEnabled = false;
    towngameViewContext.drawImage(towngameCanvas, 0, 0, towngameView.width, towngameView.height);
}

function towngameToggleFullscreen() {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(() => {});
    }
}

// ---- Keys.

// Key codes the native key map gives the game: Backspace, Tab, Enter,
// Shift, Ctrl, Alt, Pause, Caps Lock, Escape, Space, Page Up/Down, End,
// Home, the arrows, Insert, Delete, digits, letters, the keypad's digits,
// F1 to F12 (F12 takes the screenshot as the bindings say).
const towngameGameKeys = new Set([8, 9, 13, 16, 17, 18, 19, 20, 27, 32, 33, 34, 35, 36, 37, 38,
                                  39, 40, 45, 46]);
for (let k = 48; k <= 57; ++k) towngameGameKeys.add(k);
for (let k = 65; k <= 90; ++k) towngameGameKeys.add(k);
for (let k = 96; k <= 105; ++k) towngameGameKeys.add(k);
for (let k = 112; k <= 123; ++k) towngameGameKeys.add(k);

// The keys the bindings name (each its key code with its modifiers above,
// as the events code them), which the page keeps from the browser; the
// game sets them (setKeys), and every other key does what the browser does
// with it.
let towngameOwnKeys = new Set();
// The virtual key of each touch control's action.
let towngameTouchKeys = {};
// While the options menu is shown, its clicks and the keys it moves with
// (Backspace, Enter, Space, the arrows) are the game's.
let towngameMenuShown = false;
const towngameMenuKeys = new Set([8, 13, 32, 37, 38, 39, 40]);

// The events for the game, coded as page.cpp reads them: the kind in the
// top byte; a key's code, modifiers, keypad and repeat bits; a point's x
// and y.
const towngameKeys = [];
const KeyDown = 0, KeyUp = 1, Screenshot = 2, PointOnPicture = 3, PointOffPicture = 4,
      OptionsButton = 5, TouchDown = 6, TouchUp = 7;
const towngameModBits = (e) => (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.shiftKey ? 4 : 0);
function towngameKeyEvent(kind, e, repeat) {
    const keypad = e.location === 3 ? 1 << 19 : 0;
    towngameKeys.push((kind << 24) | (towngameModBits(e) << 16) | keypad |
                      (repeat ? 1 << 20 : 0) | e.keyCode);
}
// Keys whose key-down started the game: their repeats and key-up are
// the start screen's too.
const towngameCommandKeys = new Set();
// Keys held on the keyboard and by touch, released when the page loses
// the focus or is hidden.
const towngameHeld = new Set();
const towngameTouchHeld = new Set();

function towngameReleaseAll() {
    for (const k of towngameHeld) {
        towngameKeys.push((KeyUp << 24) | k);
    }
    towngameHeld.clear();
    towngameCommandKeys.clear();
    towngameTouch.pointers.clear();
    towngameTouch.update();
}

addEventListener('keydown', (e) => {
    if (towngameStart.waiting) {
        towngameStart.key(e);
        return;
    }
    if (towngameCommandKeys.has(e.keyCode)) {
        e.preventDefault();
        return;
    }
    if (towngameGameKeys.has(e.keyCode)) {
        towngameKeyEvent(KeyDown, e, e.repeat);
        towngameHeld.add(e.keyCode);
        const chord = e.keyCode | (towngameModBits(e) << 16);
        const plain = !e.ctrlKey && !e.altKey && !e.metaKey && towngameOwnKeys.has(e.keyCode);
        if (towngameOwnKeys.has(chord) || plain ||
            (towngameMenuShown && towngameMenuKeys.has(e.keyCode))) {
            e.preventDefault();
        }
    }
});

addEventListener('keyup', (e) => {
    if (towngameCommandKeys.delete(e.keyCode)) {
        e.preventDefault();
        return;
    }
    if (towngameGameKeys.has(e.keyCode)) {
        towngameKeyEvent(KeyUp, e, false);
        towngameHeld.delete(e.keyCode);
        if (towngameOwnKeys.has(e.keyCode) || (towngameMenuShown && towngameMenuKeys.has(e.keyCode))) {
            e.preventDefault();
        }
    }
});

// A click or tap while the menu is shown: on the picture, at the picture's
// point under it; on the page around it, off the picture (the menu closes).
addEventListener('click', (e) => {
    if (!towngameMenuShown) {
        return;
    }
    if (e.target === towngameView) {
        const box = towngameView.getBoundingClientRect();
        const at = (v, from, size, n) => Math.max(0, Math.min(n - 1,
                                                             Math.floor((v - from) / size * n)));
        const x = at(e.clientX, box.left, box.width, towngameCanvas.width);
        const y = at(e.clientY, box.top, box.height, towngameCanvas.height);
        towngameKeys.push((PointOnPicture << 24) | (y << 12) | x);
    } else if (e.target === document.body || e.target === document.documentElement) {
        towngameKeys.push(PointOffPicture << 24);
    }
});

addEventListener('blur', towngameReleaseAll);
document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
        towngameReleaseAll();
    }
});

// ---- Touch controls: shown on the first touch or where the pointer is
// coarse. The d-pad gives the eight directions by where the finger is on
// it, sliding included; every finger is followed on its own.

const towngameTouch = {
    // Pointer id -> the actions it holds.
    pointers: new Map(),
    show() {
        if (!document.body.classList.contains('touch')) {
            document.body.classList.add('touch');
            towngameFit();
        }
    },
    directions(e, pad) {
        const box = pad.getBoundingClientRect();
        const dx = (e.clientX - box.left) / box.width - 0.5;
        const dy = (e.clientY - box.top) / box.height - 0.5;
        if (Math.hypot(dx, dy) < 0.12) {
            return [];
        }
        const sector = (Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8;
        return [['right'], ['down', 'right'], ['down'], ['down', 'left'], ['left'], ['up', 'left'],
                ['up'], ['up', 'right']][sector];
    },
    // Sends the changes between what the fingers hold and what the game has.
    update() {
        const now = new Set();
        for (const actions of this.pointers.values()) {
            for (const a of actions) {
                if (towngameTouchKeys[a]) {
                    now.add(towngameTouchKeys[a]);
                }
            }
        }
        for (const k of towngameTouchHeld) {
            if (!now.has(k)) {
                towngameKeys.push((TouchUp << 24) | k);
                towngameTouchHeld.delete(k);
            }
        }
        for (const k of now) {
            if (!towngameTouchHeld.has(k)) {
                towngameKeys.push((TouchDown << 24) | k);
                towngameTouchHeld.add(k);
            }
        }
        const held = new Set([...this.pointers.values()].flat());
        for (const b of document.querySelectorAll('#touch button')) {
            b.classList.toggle('held', held.has(b.dataset.action));
        }
    },
};

(() => {
    const pad = document.getElementById('dpad');
    const hold = (e, actions) => {
        e.preventDefault();
        towngameTouch.pointers.set(e.pointerId, actions);
        towngameTouch.update();
    };
    const release = (e) => {
        if (towngameTouch.pointers.delete(e.pointerId)) {
            towngameTouch.update();
        }
    };
    pad.addEventListener('pointerdown', (e) => {
        pad.setPointerCapture(e.pointerId);
        hold(e, towngameTouch.directions(e, pad));
    });
    pad.addEventListener('pointermove', (e) => {
        if (towngameTouch.pointers.has(e.pointerId)) {
            hold(e, towngameTouch.directions(e, pad));
        }
    });
    for (const button of document.querySelectorAll('#actions button')) {
        button.addEventListener('pointerdown', (e) => {
            button.setPointerCapture(e.pointerId);
            hold(e, [button.dataset.action]);
        });
        // Pressed from the keyboard or a screen reader: down, then up after
        // the next tick has seen it.
        button.addEventListener('click', (e) => {
            const k = towngameTouchKeys[button.dataset.action];
            if (e.detail === 0 && k) {
                towngameKeys.push((TouchDown << 24) | k);
                setTimeout(() => towngameKeys.push((TouchUp << 24) | k), 150);
            }
        });
    }
    for (const element of [pad, ...document.querySelectorAll('#actions button')]) {
        for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
            element.addEventListener(type, release);
        }
    }
    addEventListener('pointerdown', (e) => {
        if (e.pointerType === 'touch') {
            towngameTouch.show();
        }
    }, {capture: true});
    if (matchMedia('(pointer: coarse)').matches) {
        towngameTouch.show();
    }
    // No scrolling, zooming, selecting or context menu while playing.
    for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart']) {
        addEventListener(type, (e) => {
            if (document.body.classList.contains('playing')) {
                e.preventDefault();
            }
        });
    }
    addEventListener('touchmove', (e) => {
        if (document.body.classList.contains('playing')) {
            e.preventDefault();
        }
    }, {passive: false});
})();

addEventListener('resize', towngameFit);
if (window.visualViewport) {
    visualViewport.addEventListener('resize', towngameFit);
}
addEventListener('error', (e) => {
    towngameShowProblem('Something on the page failed: reload the page to start afresh.', '',
                        String(e.message));
});
document.getElementById('fullscreen').addEventListener('click', (e) => {
    towngameToggleFullscreen();
    e.currentTarget.blur();
});
document.getElementById('screenshot').addEventListener('click', (e) => {
    towngameKeys.push(Screenshot << 24);
    e.currentTarget.blur();
});
document.getElementById('options').addEventListener('click', (e) => {
    towngameKeys.push(OptionsButton << 24);
    // From the keyboard the focus stays on the button; a click hands the
    // keys back to the game's picture.
    if (e.detail !== 0) {
        towngameView.focus();
    }
});

// ---- The page's settings, kept in the browser's localStorage under
// 'towngame.' and the settings file's keys, with its values. The game reads
// them as it reads the file; the options menu and the start screen's box
// (pause_unfocused) write them.

const towngameSettings = {
    prefix: 'towngame.',
    refused: false,
    // The settings as the file's `key = value` lines, in the keys' order.
    text() {
        const lines = [];
        try {
            for (let i = 0; i < localStorage.length; ++i) {
                const key = localStorage.key(i);
                if (key.startsWith(this.prefix)) {
                    // A line break would make a second line of the value.
                    const value = String(localStorage.getItem(key)).replace(/[\r\n]/g, ' ');
                    lines.push(`${key.substring(this.prefix.length)} = ${value}`);
                }
            }
        } catch (e) {
            // Storage may be off; the settings are then the defaults.
        }
        return lines.sort().join('\n');
    },
    // The start screen's keys: its own words until a key is bound anew,
    // then the keys kept for its actions (the arrows' own names for those
    // not kept).
    nameKeys() {
        const rows = {walk: ['up', 'down', 'left', 'right'], jump: ['jump'], punch: ['punch'],
                      screenshot: ['screenshot'], fullscreen: ['fullscreen']};
        for (const id in rows) {
            const row = document.getElementById('key-' + id);
            row.dataset.usual = row.dataset.usual || row.textContent;
            const kept = rows[id].map((a) => this.get('key_' + a) ||
                                                  (id === 'walk' ? a[0].toUpperCase() + a.slice(1) : ''));
            row.textContent = rows[id].some((a) => this.get('key_' + a) !== null)
                ? kept.join(' / ') : row.dataset.usual;
        }
    },
    get(key) {
        try {
            return localStorage.getItem(this.prefix + key);
        } catch (e) {
            return null;
        }
    },
    store(key, value) {
        if (key === 'pause_unfocused') {
            towngamePauseBox.checked = value === 'true';
        }
        try {
            localStorage.setItem(this.prefix + key, value);
            this.nameKeys();
        } catch (e) {
            if (!this.refused) {
                this.refused = true;
                towngameShowProblem('The browser does not let the page keep its settings: the ' +
                                        'change holds until the page is closed.', '',
                                    `${this.prefix}${key} = ${value}: ${e.message}`);
            }
        }
    },
};

const towngamePauseBox = document.getElementById('pause-unfocused');
towngameSettings.nameKeys();
towngamePauseBox.checked = towngameSettings.get('pause_unfocused') === 'true';
// The box changed since the game last asked (takePauseBox).
let towngamePauseBoxChanged = false;
towngamePauseBox.addEventListener('change', () => {
    towngameSettings.store('pause_unfocused', String(towngamePauseBox.checked));
    towngamePauseBoxChanged = true;
});

// ---- Levels dropped on the page or named by ?level=URL go into the page's
// file system and are started as --level starts one.

const towngameLevel = {
    // The file system path of a level waiting for the game to start.
    pending: null,
    // Its bytes, while the file system is not there yet.
    early: null,
    safeName(name) {
        const base = String(name).split(/[\\/]/).pop().replace(/[^A-Za-z0-9._-]/g, '_');
        return base && base !== '.' && base !== '..' ? base : 'level.ini';
    },
    play(name, bytes) {
        if (bytes.length > towngameLevelMostBytes) {
            towngameShowProblem('That file is too large to be a level file (.ini).', '',
                                `${name}: ${bytes.length} bytes`);
            return;
        }
        if (!Module.towngamePage.ready) {
            this.early = {name, bytes};
            return;
        }
        const path = '/levels/' + this.safeName(name);
        Module.FS.mkdirTree('/levels');
        Module.FS.writeFile(path, bytes);
        if (!towngameStart.started) {
            this.pending = path;
            return;
        }
        document.getElementById('error').style.display = 'none';
        towngameLevelStarting = true;
        try {
            Module.ccall('towngame_play_level', null, ['string'], [path]);
        } finally {
            towngameLevelStarting = false;
        }
        towngameView.focus();
    },
    async fetch(address) {
        let url;
        try {
            url = new URL(address, location.href);
        } catch (e) {
            url = null;
        }
        if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
            towngameShowProblem('The level address in ?level= is not a web address: give an ' +
                                    'http or https address of a level file (.ini).', '',
                                String(address));
            return;
        }
        try {
            const answer = await fetch(url);
            if (!answer.ok) {
                throw new Error(`${answer.status} ${answer.statusText}`);
            }
            const name = url.pathname.split('/').pop() || 'level.ini';
            this.play(name, new Uint8Array(await answer.arrayBuffer()));
        } catch (e) {
            towngameShowProblem('The level file could not be downloaded: check its address and ' +
                                    'the connection, and reload.', '', `${url.href}: ${e.message}`);
        }
    },
};

addEventListener('dragover', (e) => {
    if (e.dataTransfer && [...e.dataTransfer.types].includes('Files')) {
        e.preventDefault();
        e.dataTransfer.dropEffect = 'copy';
    }
});
addEventListener('drop', async (e) => {
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) {
        return;
    }
    e.preventDefault();
    towngameLevel.play(file.name, new Uint8Array(await file.arrayBuffer()));
});

// ---- The start screen: after the download, until a key or a tap.

const towngameStart = {
    waiting: false,
    started: false,
    show() {
        document.getElementById('loading').hidden = true;
        const panel = document.getElementById('start');
        panel.hidden = false;
        this.waiting = true;
        panel.focus();
        Module.towngamePage.startScreenMs = performance.now();
    },
    key(e) {
        // Tab and the modifiers move about the page; a function key is the
        // browser's.
        if (e.keyCode === 9 || (e.keyCode >= 16 && e.keyCode <= 18) || e.metaKey ||
            e.ctrlKey || e.altKey || (e.keyCode >= 112 && e.keyCode <= 135) ||
            e.target === towngamePauseBox) {
            return;
        }
        e.preventDefault();
        towngameCommandKeys.add(e.keyCode);
        this.go();
    },
    go() {
        if (!this.waiting) {
            return;
        }
        this.waiting = false;
        this.started = true;
        document.getElementById('start').hidden = true;
        document.body.classList.add('playing');
        towngameView.focus();
        Module.callMain(this.pendingArgs());
    },
    pendingArgs() {
        return towngameLevel.pending ? ['--level', towngameLevel.pending] : [];
    },
};
document.getElementById('start').addEventListener('click', (e) => {
    if (!e.target.closest('label')) {
        towngameStart.go();
    }
});

// ---- The game's files: downloaded side by side with the loading bar,
// checked against the sizes and SHA-256 sums the build wrote into the page,
// then handed to emscripten's loader.

class TowngameFileProblem extends Error {
    constructor(what, detail) {
        super(detail);
        this.what = what;
    }
}

const towngameNoDownload = 'The game\'s files could not be downloaded: check the connection ' +
    'and reload the page.';
const towngameDamaged = 'The game\'s files arrived damaged: reload the page. If that does not ' +
    'help, the files on the server are damaged and need to be copied there again.';
const towngameIncomplete = 'The game\'s files arrived incomplete: reload the page. If that does ' +
    'not help, the files on the server are incomplete and need to be copied there again.';

function towngameKilobytes(n) {
    return (n / towngameByteUnit).toFixed(0) + ' kB';
}

async function towngameDownload(name, progress) {
    const file = towngameFiles[name];
    let answer;
    try {
        answer = await fetch(file.url);
    } catch (e) {
        throw new TowngameFileProblem(towngameNoDownload, `${name}: ${e.message}`);
    }
    if (!answer.ok) {
        throw new TowngameFileProblem(towngameNoDownload,
                                      `${name}: ${answer.status} ${answer.statusText}`.trim());
    }
    const parts = [];
    let got = 0;
    const reader = answer.body.getReader();
    for (;;) {
        let chunk;
        try {
            chunk = await reader.read();
        } catch (e) {
            throw new TowngameFileProblem(towngameIncomplete,
                                          `${name}: the download broke off after ${got} bytes`);
        }
        if (chunk.done) {
            break;
        }
        parts.push(chunk.value);
        got += chunk.value.length;
        progress(Math.min(got, file.size));
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
    }
    if (got !== file.size) {
        throw new TowngameFileProblem(got < file.size ? towngameIncomplete : towngameDamaged,
                                      `${name}: ${got} bytes where it has ${file.size}`);
    }
    await towngameCheckSum(name, bytes, file.sha256);
    return bytes;
}

// SHA-256 is there on https and 127.0.0.1 pages; elsewhere only the sizes
// are checked.
async function towngameCheckSum(name, bytes, expected) {
    if (!(window.crypto && crypto.subtle)) {
        return;
    }
    const sum = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    const hex = [...sum].map((b) => b.toString(16).padStart(2, '0')).join('');
    if (hex !== expected) {
        throw new TowngameFileProblem(towngameDamaged, `${name}: its SHA-256 sum is not the one ` +
                                                           `this page was built with`);
    }
}

// The packed pictures and data come gzip-compressed and are unpacked by the
// browser's own gzip decoder; a browser without one gets them as they are.
async function towngameGameData() {
    if (typeof DecompressionStream === 'undefined') {
        return {names: ['towngame.data'], unpack: (files) => files['towngame.data']};
    }
    return {
        names: ['towngame.data.gz'],
        async unpack(files) {
            const packed = files['towngame.data.gz'];
            let data;
            try {
                const stream = new Blob([packed]).stream().pipeThrough(
                    new DecompressionStream('gzip'));
                data = new Uint8Array(await new Response(stream).arrayBuffer());
            } catch (e) {
                throw new TowngameFileProblem(towngameDamaged, `towngame.data.gz: ${e.message}`);
            }
            if (data.length !== towngameFiles['towngame.data'].size) {
                throw new TowngameFileProblem(towngameDamaged,
                                              `towngame.data.gz unpacks to ${data.length} bytes, ` +
                                                  `not ${towngameFiles['towngame.data'].size}`);
            }
            return data;
        },
    };
}

async function towngameLoad() {
    if (location.protocol === 'file:') {
        towngameShowProblem('The game cannot start from a file opened in the browser: serve this ' +
                                'folder with `bash scripts/web` or any static web server, and ' +
                                'open the address it gives.', '', location.href);
        return;
    }
    if (typeof WebAssembly !== 'object') {
        towngameShowProblem('This browser cannot run WebAssembly, which the game needs: open the ' +
                                'page in a current browser, or turn WebAssembly on in this one.',
                            '', navigator.userAgent);
        return;
    }
    const level = new URLSearchParams(location.search).get('level');
    const data = await towngameGameData();
    const names = ['towngame.wasm', ...data.names, 'towngame.js'];
    const total = names.reduce((sum, n) => sum + towngameFiles[n].size, 0);
    const got = new Map();
    const panel = document.getElementById('loading');
    const bar = document.getElementById('loading-bar');
    const text = document.getElementById('loading-text');
    if (!towngameTestMode) {
        panel.hidden = false;
    }
    const show = () => {
        const done = [...got.values()].reduce((sum, n) => sum + n, 0);
        bar.value = done / total;
        text.textContent = `${towngameKilobytes(done)} of ${towngameKilobytes(total)} ` +
            `(${Math.floor(100 * done / total)}%)`;
        Module.towngamePage.loaded = done;
    };
    Module.towngamePage.loadTotal = total;
    show();
    try {
        const files = {};
        await Promise.all(names.map(async (n) => {
            files[n] = await towngameDownload(n, (bytes) => {
                got.set(n, bytes);
                show();
            });
        }));
        const packed = await data.unpack(files);
        Module.getPreloadedPackage = () => packed.buffer;
        Module.instantiateWasm = (imports, done) => {
            WebAssembly.instantiate(files['towngame.wasm'], imports)
                .then((r) => done(r.instance, r.module))
                .catch((e) => towngameShowProblem(towngameDamaged, '',
                                                  `towngame.wasm: ${e.message}`));
            return {};
        };
        if (!towngameTestMode) {
            Module.noInitialRun = true;
        }
        const script = document.createElement('script');
        script.textContent = new TextDecoder().decode(files['towngame.js']);
        document.body.append(script);
    } catch (e) {
        if (e instanceof TowngameFileProblem) {
            towngameShowProblem(e.what, '', e.message);
        } else {
            towngameShowProblem(towngameNoDownload, '', String(e.message || e));
        }
        return;
    }
    if (level !== null && !towngameTestMode) {
        await towngameLevel.fetch(level);
    }
}

var Module = {
    canvas: towngameCanvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => towngameShowProblem('The game stopped at an error inside it: reload the ' +
                                               'page to start afresh.', '', String(what)),
    postRun: [() => {
        Module.towngamePage.ready = true;
        if (towngameLevel.early) {
            towngameLevel.play(towngameLevel.early.name, towngameLevel.early.bytes);
            towngameLevel.early = null;
        }
        if (!towngameTestMode) {
            towngameStart.show();
        }
    }],
    // The PNG encoder's deflate (src/backend/web/codec/deflate.cpp): pako,
    // from pako_deflate.min.js, at zlib's best level, as the native build's
    // zlib.
    towngameDeflate(bytes) {
        if (typeof pako === 'undefined') {
            throw new Error('the page has no pako: pako_deflate.min.js did not load');
        }
        return pako.deflate(bytes, {level: 9});
    },
    towngamePage: {
        testMode: towngameTestMode,
        ready: false,
        // Bytes downloaded of loadTotal.
        loaded: 0,
        loadTotal: 0,
        // Milliseconds from the page's start to the start screen and to the
        // first picture drawn.
        startScreenMs: null,
        firstFrameMs: null,
        // Timer1 ticks run, the last keys the game got going down, and
        // pictures put on the canvas.
        ticks: 0,
        gameKeys: [],
        draws: 0,
        setSize(w, h) {
            towngameCanvas.width = w;
            towngameCanvas.height = h;
            towngameFit();
        },
        // Form1 is the form's own name, which the game shows until its
        // dialogue line names the window: the page keeps its own title then.
        setTitle(title) {
            if (towngameTestMode || title !== 'Form1') {
                document.title = title;
            }
        },
        setKeys(own, touch) {
            towngameOwnKeys = new Set(own);
            towngameTouchKeys = touch;
        },
        menuShown(shown) {
            towngameMenuShown = shown;
            document.getElementById('options').setAttribute('aria-expanded', String(shown));
            towngameView.setAttribute('aria-label', shown ? 'The options menu over the game: ' +
                                                                'arrows and Enter, or tap a line'
                                                          : 'The game\'s picture');
        },
        toggleFullscreen: towngameToggleFullscreen,
        storedSettings: () => towngameSettings.text(),
        // -1 when the pause box is as the game last heard, else whether it is
        // ticked.
        takePauseBox() {
            const changed = towngamePauseBoxChanged;
            towngamePauseBoxChanged = false;
            return changed ? (towngamePauseBox.checked ? 1 : 0) : -1;
        },
        storeSetting: (key, value) => towngameSettings.store(key, value),
        settingsProblem(text) {
            towngameShowProblem('A setting the page keeps is not one the game can use; the game ' +
                                    'uses its default instead. Change it in the Options menu ' +
                                    '(Escape).', '', text);
        },
        draw(rgba, w, h) {
            towngameContext.putImageData(new ImageData(rgba, w, h), 0, 0);
            towngameRedraw();
            ++this.draws;
            if (this.firstFrameMs === null) {
                this.firstFrameMs = performance.now();
            }
        },
        nextEvent() { return towngameKeys.length > 0 ? towngameKeys.shift() : -1; },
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

towngameFit();
if (!towngameTestMode && 'serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(
        (e) => console.warn('towngame: no offline copy: ' + e.message));
}
towngameLoad();
