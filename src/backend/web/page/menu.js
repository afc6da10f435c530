// The options menu as the page's own buttons over the picture, from the
// game's menu (page.cpp's text of it), so that a finger can hit its rows at
// every window size and a screen reader reads it: a tap on a row takes it,
// one beside the menu closes it; the keys move through it as in the native
// window.
import {events, MenuLeft, MenuLine, setMenuShown} from './keys.js';
import {view} from './picture.js';

const menu = document.getElementById('menu');
const list = document.getElementById('menu-lines');

// `text`: the heading, the hint, then each line after its kind ('0' text,
// '1' a row, '2' the chosen row); empty to close the menu.
export function showMenu(text) {
    const [title, hint, ...lines] = text.split('\n');
    if (text) {
        document.getElementById('menu-title').textContent = title;
        document.getElementById('menu-hint').textContent = hint;
        list.replaceChildren(...lines.map((line, i) => {
            const row = document.createElement(line[0] === '0' ? 'p' : 'button');
            row.textContent = line.substring(1);
            row.dataset.line = i;
            if (line[0] === '2') {
                row.setAttribute('aria-current', 'true');
            }
            return row;
        }));
    }
    if (menu.hidden !== !text) {
        menu.hidden = !text;
        setMenuShown(!!text);
        if (!text) {
            view.focus();
        }
    }
    // The chosen row in sight, and where a screen reader is.
    const chosen = list.querySelector('[aria-current]');
    if (chosen) {
        chosen.focus();
    }
}

menu.addEventListener('click', (e) => {
    const row = e.target.closest('button');
    if (row) {
        events.push((MenuLine << 24) | Number(row.dataset.line));
    } else if (e.target === menu) {
        events.push(MenuLeft << 24);
    }
});
