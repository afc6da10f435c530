// The game's emscripten Module: the options its loader reads, the PNG
// encoder's deflate, and towngamePage, what page.cpp calls: the picture,
// title, keys, menu, settings, errors and downloads of the game, and what
// the page and its tests read of it. towngame.js finds it as the global
// Module.
import {showError, showProblem} from './errors.js';
import {events, OptionsButton, PictureLost, setKeys} from './keys.js';
import {keptLevels} from './kept_levels.js';
import {showMenu} from './menu.js';
import {levels} from './levels.js';
import {canvas, context, fit, redraw, toggleFullscreen} from './picture.js';
import {settings, takePauseBox} from './settings.js';
import {startScreen} from './start.js';

// With ?test the game waits for a test's calls (test.js): no start screen,
// no real-time ticks.
export const testMode = new URLSearchParams(location.search).has('test');

export const Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => showProblem('The game stopped at an error inside it: reload the page to ' +
                                       'start afresh.', '', String(what)),
    postRun: [() => {
        Module.towngamePage.ready = true;
        keptLevels.restore(Module.FS);
        if (levels.early) {
            levels.play(levels.early.name, levels.early.bytes, levels.early.keep);
            levels.early = null;
        }
        if (!testMode) {
            startScreen.show();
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
        testMode,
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
        // Whether a game controller has connected since the page opened.
        padsSeen: false,
        setSize(w, h) {
            canvas.width = w;
            canvas.height = h;
            fit();
        },
        // Form1 is the form's own name, which the game shows until its
        // dialogue line names the window: the page keeps its own title then.
        setTitle(title) {
            if (testMode || title !== 'Form1') {
                document.title = title;
            }
        },
        setKeys,
        showMenu,
        toggleFullscreen,
        storedSettings: () => settings.text(),
        takePauseBox,
        storeSetting: (key, value) => settings.store(key, value),
        settingsProblem(text) {
            showProblem('A setting the page keeps is not one the game can use; the game uses ' +
                            'its default instead. Change it in the Options menu (Escape).', '',
                        text);
        },
        levelTroubles: (name, readAsEmpty, lines) => levels.troubles(name, readAsEmpty, lines),
        levelChosen: () => levels.clearEarlier(),
        draw(rgba, w, h) {
            context.putImageData(new ImageData(rgba, w, h), 0, 0);
            redraw();
            ++this.draws;
            if (this.firstFrameMs === null) {
                this.firstFrameMs = performance.now();
                // Now there is a picture to save, and to open the menu over.
                document.getElementById('screenshot').disabled = false;
                if (startScreen.menuFirst) {
                    events.push(OptionsButton << 24);
                }
            }
        },
        nextEvent() { return events.length > 0 ? events.shift() : -1; },
        focused() { return document.hasFocus() && !document.hidden; },
        hidden() { return document.hidden; },
        showError,
        download(name, bytes) {
            const link = document.createElement('a');
            link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
            link.download = name;
            link.click();
            setTimeout(() => URL.revokeObjectURL(link.href), 10000);
        },
    },
};
globalThis.Module = Module;
// The game draws its canvas again when the browser gives it back blank.
canvas.addEventListener('contextrestored', () => events.push(PictureLost << 24));
addEventListener('gamepadconnected', () => {
    Module.towngamePage.padsSeen = true;
});
