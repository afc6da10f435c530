// Errors: an English sentence that says what to do, the details below, at
// the top of the page until dismissed.
import {view} from './picture.js';

export function showProblem(what, title, text) {
    const box = document.getElementById('error');
    document.getElementById('error-what').textContent = what;
    const message = document.getElementById('message');
    message.textContent = '';
    if (title) {
        const heading = document.createElement('strong');
        heading.textContent = title;
        message.append(heading);
    }
    message.append(text);
    box.style.display = 'block';
    document.getElementById('loading').hidden = true;
    console.error(what + (title ? ' ' + title + ': ' : ' ') + text);
}

// A failure of the page's own: `what`, the sentence showProblem leads
// with, and the details as its message.
export class Problem extends Error {
    constructor(what, detail) {
        super(detail);
        this.what = what;
    }
}

// What the game's own error box says (in the game's words), with the
// English sentence of what the player can do.
let levelStarting = false;
export function showError(title, text) {
    showProblem(levelStarting ? 'The level file cannot be played as it is; the game says why:'
                              : 'The game reported a problem; its own message is below. Dismiss ' +
                                    'it to play on, or reload the page to start afresh.',
                title, text);
}

document.getElementById('error-dismiss').addEventListener('click', () => {
    document.getElementById('error').style.display = 'none';
    view.focus();
});

// Runs start(), a level's start, with the game's errors shown as the
// level file's.
export function asLevelStart(start) {
    levelStarting = true;
    try {
        start();
    } finally {
        levelStarting = false;
    }
}

addEventListener('error', (e) => {
    showProblem('Something on the page failed: reload the page to start afresh.', '',
                String(e.message));
});
