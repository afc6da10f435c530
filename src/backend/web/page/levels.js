// Levels dropped on the page or named by ?level=URL go into the page's
// file system and are started as --level starts one (play() is the way in
// for any level the page is given; a dropped one is kept for the options
// menu's Levels screen); a download that is too large, stalls or is refused
// says so on the page, and so does what the game made of a level it was
// given.
import {bodyBytes} from './body_bytes.js';
import {asLevelStart, Problem, showProblem} from './errors.js';
import {Module} from './game_module.js';
import {keptLevels} from './kept_levels.js';
import {view} from './picture.js';
import {startScreen} from './start.js';

// The largest level the game reads is a Tiled map of 8 MiB; a download
// is refused as soon as it passes that.
const levelMostBytes = 8 * 1024 * 1024;
// A download that brings nothing for this long is given up.
const levelStallMs = 10000;

const tooLarge = 'That file is too large to be a level: a level file (.ini) is a few ' +
    'kilobytes, a Tiled map at most 8 MiB. Check that it is the level you meant.';
const stalled = 'The level file\'s download stopped: its server sent nothing for ' +
    levelStallMs / 1000 + ' seconds. Check the address and the connection, and reload.';
const noLevel = 'The level file could not be downloaded: check its address and the ' +
    'connection, and reload.';
// A fetch from another site fails alike for a refused CORS check and a
// broken connection: the page cannot tell which.
const otherSite = 'The level file is on another site, whose server may not let this page read ' +
    'it: a download from another site needs the server to allow it (CORS, the header ' +
    'Access-Control-Allow-Origin). Put the level beside the page (bash scripts/web --levels ' +
    'FOLDER serves a folder of levels), or on a server that allows it; if it does, check the ' +
    'address and the connection.';

// The body of `answer` as bytes, refused as soon as it passes the limit;
// `alive` is called with each part that comes.
async function limitedBody(answer, url, alive) {
    const announced = Number(answer.headers.get('Content-Length'));
    if (announced > levelMostBytes) {
        throw new Problem(tooLarge, `${url.href}: ${announced} bytes`);
    }
    return bodyBytes(answer, (got) => {
        alive();
        if (got > levelMostBytes) {
            throw new Problem(tooLarge, `${url.href}: more than ${levelMostBytes} bytes`);
        }
    });
}

export const levels = {
    // The file system path of a level waiting for the game to start.
    pending: null,
    // Its bytes, while the file system is not there yet.
    early: null,
    safeName(name) {
        const base = String(name).split(/[\\/]/).pop().replace(/[^A-Za-z0-9._-]/g, '_');
        return base && base !== '.' && base !== '..' ? base : 'level.ini';
    },
    // `bytes`: at most levelMostBytes, as the drop and the download see to.
    play(name, bytes, keep) {
        if (!Module.towngamePage.ready) {
            this.early = {name, bytes, keep};
            return;
        }
        const safe = this.safeName(name);
        const path = keptLevels.folder + '/' + safe;
        Module.FS.mkdirTree(keptLevels.folder);
        Module.FS.writeFile(path, bytes);
        this.clearEarlier();
        const unkept = keep ? keptLevels.keep(safe, bytes) : '';
        if (unkept) {
            showProblem('The level plays, but the browser would not keep it for the Levels ' +
                            'list of the options menu.', '', `${name}: ${unkept}`);
        }
        if (!startScreen.started) {
            this.pending = path;
            return;
        }
        asLevelStart(() => Module.ccall('towngame_play_level', null, ['string'], [path]));
        view.focus();
    },
    async fetch(address) {
        let url;
        try {
            url = new URL(address, location.href);
        } catch (e) {
            url = null;
        }
        if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
            showProblem('The level address in ?level= is not a web address: give an http or ' +
                            'https address of a level file (.ini).', '', String(address));
            return;
        }
        const stop = new AbortController();
        let timer;
        const alive = () => {
            clearTimeout(timer);
            timer = setTimeout(() => stop.abort(), levelStallMs);
        };
        alive();
        try {
            let answer;
            try {
                answer = await fetch(url, {signal: stop.signal});
            } catch (e) {
                if (stop.signal.aborted) {
                    throw e;
                }
                throw new Problem(url.origin === location.origin ? noLevel : otherSite,
                                  `${url.href}: ${e.message}`);
            }
            if (!answer.ok) {
                throw new Problem(noLevel,
                                  `${url.href}: ${answer.status} ${answer.statusText}`.trim());
            }
            alive();
            const bytes = await limitedBody(answer, url, alive);
            this.play(url.pathname.split('/').pop() || 'level.ini', bytes);
        } catch (e) {
            if (e instanceof Problem) {
                showProblem(e.what, '', e.message);
            } else if (stop.signal.aborted) {
                showProblem(stalled, '', url.href);
            } else {
                showProblem(noLevel, '', `${url.href}: ${e.message}`);
            }
        } finally {
            clearTimeout(timer);
            // Nothing more of a refused download is fetched.
            stop.abort();
        }
    },
    // What the game made of the level file `name` it was given: an empty
    // level played in its place, or the level played with the findings in
    // `lines`.
    // An earlier level's message goes as the next level starts; that
    // level's own is shown after it.
    clearEarlier() {
        if (startScreen.started) {
            document.getElementById('error').style.display = 'none';
        }
    },
    troubles(name, readAsEmpty, lines) {
        showProblem(readAsEmpty
                        ? `The game cannot play the level file ${name}, so it plays an empty ` +
                              'level instead, the player in the top-left corner. Give it a ' +
                              'level file (.ini) made for towngame, or reload the page to play ' +
                              'the town.'
                        : `The level file ${name} has mistakes: the game plays it as it reads ` +
                              'it, which may not be what was meant. Mend them in the file and ' +
                              'give it again.',
                    readAsEmpty ? 'Why:' : 'The first of them:', lines);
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
    if (file.size > levelMostBytes) {
        showProblem(tooLarge, '', `${file.name}: ${file.size} bytes`);
        return;
    }
    levels.play(file.name, new Uint8Array(await file.arrayBuffer()), true);
});
