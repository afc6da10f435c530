// Touch controls: shown on the first touch or where the pointer is
// coarse. The d-pad gives the eight directions by where the finger is on
// it, sliding included; every finger is followed on its own. While playing
// the page does not scroll, zoom, select or open a context menu.
import {events, TouchDown, TouchUp, touchKeys} from './keys.js';
import {fit} from './picture.js';

// The keys the touch controls hold in the game.
const touchHeld = new Set();

export const touch = {
    // Pointer id -> the actions it holds.
    pointers: new Map(),
    show() {
        if (!document.body.classList.contains('touch')) {
            document.body.classList.add('touch');
            fit();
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
                if (touchKeys[a]) {
                    now.add(touchKeys[a]);
                }
            }
        }
        for (const k of touchHeld) {
            if (!now.has(k)) {
                events.push((TouchUp << 24) | k);
                touchHeld.delete(k);
            }
        }
        for (const k of now) {
            if (!touchHeld.has(k)) {
                events.push((TouchDown << 24) | k);
                touchHeld.add(k);
            }
        }
        const held = new Set([...this.pointers.values()].flat());
        for (const b of document.querySelectorAll('#touch button')) {
            b.classList.toggle('held', held.has(b.dataset.action));
        }
    },
};

const pad = document.getElementById('dpad');
const hold = (e, actions) => {
    e.preventDefault();
    touch.pointers.set(e.pointerId, actions);
    touch.update();
};
const release = (e) => {
    if (touch.pointers.delete(e.pointerId)) {
        touch.update();
    }
};
pad.addEventListener('pointerdown', (e) => {
    pad.setPointerCapture(e.pointerId);
    hold(e, touch.directions(e, pad));
});
pad.addEventListener('pointermove', (e) => {
    if (touch.pointers.has(e.pointerId)) {
        hold(e, touch.directions(e, pad));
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
        const k = touchKeys[button.dataset.action];
        if (e.detail === 0 && k) {
            events.push((TouchDown << 24) | k);
            setTimeout(() => events.push((TouchUp << 24) | k), 150);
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
        touch.show();
    }
}, {capture: true});
if (matchMedia('(pointer: coarse)').matches) {
    touch.show();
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
