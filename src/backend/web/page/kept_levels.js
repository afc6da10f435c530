// The levels dropped on the page, kept in the browser's localStorage (a key
// 'towngame-level:' and the file's name each, its bytes in base64) so that
// the options menu's Levels screen lists them on later visits too: put back
// into /levels of the game's file system, where that screen looks.
import {base64} from './base64.js';

const prefix = 'towngame-level:';

export const keptLevels = {
    folder: '/levels',
    // Keeps a level; what kept it from being kept, or ''.
    keep(name, bytes) {
        try {
            localStorage.setItem(prefix + name, base64(bytes));
            return '';
        } catch (e) {
            return e.message;
        }
    },
    // Every level kept, into the folder.
    restore(fs) {
        fs.mkdirTree(this.folder);
        try {
            for (let i = 0; i < localStorage.length; ++i) {
                const key = localStorage.key(i);
                if (key.startsWith(prefix)) {
                    const text = atob(localStorage.getItem(key));
                    fs.writeFile(this.folder + '/' + key.substring(prefix.length),
                                 Uint8Array.from(text, (c) => c.charCodeAt(0)));
                }
            }
        } catch (e) {
            // Storage may be off: then none were kept.
        }
    },
};
