// Keys: the keys the native window hands the game (as Windows virtual-key
// codes, which the keyboard events' keyCode is), with only the game's own
// keys kept from the browser; the keys the options menu moves with; the
// page's buttons; and the queue of events page.cpp takes them from.
import {toggleFullscreen, view} from './picture.js';
import {startScreen} from './start.js';
import {touch} from './touch.js';

// Key codes the native key map gives the game: Backspace, Tab, Enter,
// Shift, Ctrl, Alt, Pause, Caps Lock, Escape, Space, Page Up/Down, End,
// Home, the arrows, Insert, Delete, digits, letters, the keypad's digits,
// F1 to F12 (F12 takes the screenshot as the bindings say).
const gameKeys = new Set([8, 9, 13, 16, 17, 18, 19, 20, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                          45, 46]);
for (let k = 48; k <= 57; ++k) gameKeys.add(k);
for (let k = 65; k <= 90; ++k) gameKeys.add(k);
for (let k = 96; k <= 105; ++k) gameKeys.add(k);
for (let k = 112; k <= 123; ++k) gameKeys.add(k);

// The keys the bindings name (each its key code with its modifiers above,
// as the events code them), which the page keeps from the browser; the
// game sets them (setKeys), and every other key does what the browser does
// with it.
let ownKeys = new Set();
// The virtual key of each touch control's action.
export let touchKeys = {};
// While the options menu is shown, its clicks and the keys it moves with
// (Backspace, Enter, Space, the arrows) are the game's.
export let menuShown = false;
const menuKeys = new Set([8, 13, 32, 37, 38, 39, 40]);

export function setKeys(own, touchActions) {
    ownKeys = new Set(own);
    touchKeys = touchActions;
}

export function setMenuShown(shown) {
    menuShown = shown;
    document.getElementById('options').setAttribute('aria-expanded', String(shown));
}

// The events for the game, coded as page.cpp reads them: the kind in the
// top byte; a key's code, modifiers, keypad and repeat bits; a menu line's
// index.
export const events = [];
export const KeyDown = 0, KeyUp = 1, Screenshot = 2, MenuLine = 3, MenuLeft = 4,
             OptionsButton = 5, TouchDown = 6, TouchUp = 7, PictureLost = 8;
const modBits = (e) => (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.shiftKey ? 4 : 0);
function keyEvent(kind, e, repeat) {
    const keypad = e.location === 3 ? 1 << 19 : 0;
    events.push((kind << 24) | (modBits(e) << 16) | keypad | (repeat ? 1 << 20 : 0) | e.keyCode);
}
// Keys whose key-down started the game: their repeats and key-up are
// the start screen's too.
export const commandKeys = new Set();
// Keys held on the keyboard, released when the page loses the focus or is
// hidden, with those held by touch.
const held = new Set();

function releaseAll() {
    for (const k of held) {
        events.push((KeyUp << 24) | k);
    }
    held.clear();
    commandKeys.clear();
    touch.pointers.clear();
    touch.update();
}

addEventListener('keydown', (e) => {
    if (startScreen.waiting) {
        startScreen.key(e);
        return;
    }
    if (commandKeys.has(e.keyCode)) {
        e.preventDefault();
        return;
    }
    if (gameKeys.has(e.keyCode)) {
        keyEvent(KeyDown, e, e.repeat);
        held.add(e.keyCode);
        const chord = e.keyCode | (modBits(e) << 16);
        const plain = !e.ctrlKey && !e.altKey && !e.metaKey && ownKeys.has(e.keyCode);
        if (ownKeys.has(chord) || plain || (menuShown && menuKeys.has(e.keyCode))) {
            e.preventDefault();
        }
    }
});

addEventListener('keyup', (e) => {
    if (commandKeys.delete(e.keyCode)) {
        e.preventDefault();
        return;
    }
    if (gameKeys.has(e.keyCode)) {
        keyEvent(KeyUp, e, false);
        held.delete(e.keyCode);
        if (ownKeys.has(e.keyCode) || (menuShown && menuKeys.has(e.keyCode))) {
            e.preventDefault();
        }
    }
});

addEventListener('blur', releaseAll);
document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
        releaseAll();
    }
});

document.getElementById('fullscreen').addEventListener('click', (e) => {
    toggleFullscreen();
    e.currentTarget.blur();
});
document.getElementById('screenshot').addEventListener('click', (e) => {
    events.push(Screenshot << 24);
    e.currentTarget.blur();
});
document.getElementById('options').addEventListener('click', (e) => {
    // On the start screen the game starts under the menu, which opens over
    // its first picture; before that there is nothing to open it over.
    if (startScreen.waiting) {
        startScreen.go(true);
    } else if (startScreen.started) {
        events.push(OptionsButton << 24);
    }
    // From the keyboard the focus stays on the button; a click hands the
    // keys back to the game's picture.
    if (e.detail !== 0) {
        view.focus();
    }
});
