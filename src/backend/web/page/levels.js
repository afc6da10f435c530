// Levels dropped on the page or named by ?level=URL go into the page's
// file system and are started as --level starts one; a dropped one is kept
// for the options menu's Levels screen.
import {asLevelStart, showProblem} from './errors.js';
import {Module} from './game_module.js';
import {keptLevels} from './kept_levels.js';
import {view} from './picture.js';
import {startScreen} from './start.js';

// A level file is a few kilobytes; anything far larger is not one.
const levelMostBytes = 4 * 1000 * 1000;

export const levels = {
    // The file system path of a level waiting for the game to start.
    pending: null,
    // Its bytes, while the file system is not there yet.
    early: null,
    safeName(name) {
        const base = String(name).split(/[\\/]/).pop().replace(/[^A-Za-z0-9._-]/g, '_');
        return base && base !== '.' && base !== '..' ? base : 'level.ini';
    },
    play(name, bytes, keep) {
        if (bytes.length > levelMostBytes) {
            showProblem('That file is too large to be a level file (.ini).', '',
                        `${name}: ${bytes.length} bytes`);
            return;
        }
        if (!Module.towngamePage.ready) {
            this.early = {name, bytes, keep};
            return;
        }
        const path = keptLevels.folder + '/' + this.safeName(name);
        Module.FS.mkdirTree(keptLevels.folder);
        Module.FS.writeFile(path, bytes);
        const unkept = keep ? keptLevels.keep(this.safeName(name), bytes) : '';
        if (unkept) {
            showProblem('The level plays, but the browser would not keep it for the Levels ' +
                            'list of the options menu.', '', `${name}: ${unkept}`);
        }
        if (!startScreen.started) {
            this.pending = path;
            return;
        }
        document.getElementById('error').style.display = 'none';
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
        try {
            const answer = await fetch(url);
            if (!answer.ok) {
                throw new Error(`${answer.status} ${answer.statusText}`);
            }
            const name = url.pathname.split('/').pop() || 'level.ini';
            this.play(name, new Uint8Array(await answer.arrayBuffer()));
        } catch (e) {
            showProblem('The level file could not be downloaded: check its address and the ' +
                            'connection, and reload.', '', `${url.href}: ${e.message}`);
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
    levels.play(file.name, new Uint8Array(await file.arrayBuffer()), true);
});
