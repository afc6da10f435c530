// The page's settings, kept in the browser's localStorage under
// 'towngame.' and the settings file's keys, with its values. The game reads
// them as it reads the file; the options menu and the start screen's box
// (pause_unfocused) write them, and the start screen names the keys bound.
import {showProblem} from './errors.js';

export const settings = {
    prefix: 'towngame.',
    refused: false,
    // The settings as the file's `key = value` lines, in the keys' order.
    text() {
        const lines = [];
        try {
            for (let i = 0; i < localStorage.length; ++i) {
                const key = localStorage.key(i);
                if (key.startsWith(this.prefix)) {
                    // A line break would make a second line of the key or
                    // the value.
                    const clean = (text) => String(text).replace(/[\r\n]/g, ' ');
                    lines.push(`${clean(key.substring(this.prefix.length))} = ` +
                               clean(localStorage.getItem(key)));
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
            pauseBox.checked = value === 'true';
        }
        try {
            localStorage.setItem(this.prefix + key, value);
            this.nameKeys();
        } catch (e) {
            if (!this.refused) {
                this.refused = true;
                showProblem('The browser does not let the page keep its settings: the change ' +
                                'holds until the page is closed.', '',
                            `${this.prefix}${key} = ${value}: ${e.message}`);
            }
        }
    },
};

// The start screen's "Pause while another window has the focus".
export const pauseBox = document.getElementById('pause-unfocused');
settings.nameKeys();
pauseBox.checked = settings.get('pause_unfocused') === 'true';
// The box changed since the game last asked (takePauseBox).
let pauseBoxChanged = false;
pauseBox.addEventListener('change', () => {
    settings.store('pause_unfocused', String(pauseBox.checked));
    pauseBoxChanged = true;
});

// -1 when the pause box is as the game last heard, else whether it is
// ticked.
export function takePauseBox() {
    const changed = pauseBoxChanged;
    pauseBoxChanged = false;
    return changed ? (pauseBox.checked ? 1 : 0) : -1;
}
