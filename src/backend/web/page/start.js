// The start screen: after the download, until a key or a tap, which starts
// the game (on a level waiting for it, if there is one).
import {Module} from './game_module.js';
import {commandKeys} from './keys.js';
import {levels} from './levels.js';
import {view} from './picture.js';
import {pauseBox} from './settings.js';

export const startScreen = {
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
            e.target === pauseBox) {
            return;
        }
        e.preventDefault();
        commandKeys.add(e.keyCode);
        this.go();
    },
    // Opens the options menu over the first picture too when `menu`.
    go(menu = false) {
        if (!this.waiting) {
            return;
        }
        this.waiting = false;
        this.menuFirst = menu;
        this.started = true;
        document.getElementById('start').hidden = true;
        document.body.classList.add('playing');
        view.focus();
        Module.callMain(this.pendingArgs());
    },
    pendingArgs() {
        return levels.pending ? ['--level', levels.pending] : [];
    },
};
// A tap or click anywhere but on a control starts.
addEventListener('click', (e) => {
    if (!e.target.closest('button, label, #touch, #error')) {
        startScreen.go();
    }
});
