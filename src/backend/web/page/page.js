// The page around the browser game, the entry of its script (the build
// bundles it and the modules it imports into the one page.js index.html
// loads): the game's files downloaded with a loading bar and checked
// (game_files.js), a start screen that explains the controls (start.js),
// the picture fitted to the window as the native fit draws it
// (picture.js), the keys the native window hands the game with only the
// game's own keys kept from the browser, and the page's buttons (keys.js),
// the options menu as the page's own buttons (menu.js), touch controls
// (touch.js), the settings in localStorage (settings.js),
// errors in plain English (errors.js), levels dropped on the page or named
// by ?level=URL (levels.js), the game's emscripten Module (game_module.js),
// the service worker that keeps the page playable offline, and, with
// ?test, the functions a test drives the game through (test.js).
import {load} from './game_files.js';
import {testMode} from './game_module.js';
import {fit} from './picture.js';
import './test.js';

fit();
// The worker is registered once the page has its files, so that it takes
// them from the browser's cache rather than downloading them again.
load().finally(() => {
    if (!testMode && 'serviceWorker' in navigator && location.protocol.startsWith('http')) {
        navigator.serviceWorker.register('sw.js').catch(
            (e) => console.warn('towngame: no offline copy: ' + e.message));
    }
});
