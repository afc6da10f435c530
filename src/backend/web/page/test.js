// What a test calls (the page opened with ?test): the game afresh under an
// input script, ticks run in the headless run's order, the state lines
// and recorded keys as text, the picture as base64 RGBA; and what the
// page's checks read of the page, all as globals.
import {base64} from './base64.js';
import {Module} from './game_module.js';
import {menuShown} from './keys.js';
import {canvas, context, view} from './picture.js';

const test = {
    start: (script) => Module.ccall('towngame_test_start', 'string', ['string'], [script]),
    run: (ticks) => Module.ccall('towngame_test_run', 'string', ['number'], [ticks]),
    record: () => Module.ccall('towngame_test_record', 'string', [], []),
    picture() {
        const at = Module.ccall('towngame_test_picture', 'number', [], []);
        const size = canvas.width * canvas.height * 4;
        return base64(new Uint8Array(Module.HEAPU8.buffer, at, size));
    },
    canvas() {
        return base64(context.getImageData(0, 0, canvas.width, canvas.height).data);
    },
};

Object.defineProperties(globalThis, {
    towngameTest: {value: test},
    towngameCanvas: {value: canvas},
    towngameContext: {value: context},
    towngameView: {value: view},
    towngameMenuShown: {get: () => menuShown},
});
