// The picture: the largest size of its shape that fits, drawn as the
// native fit does, in device pixels: scaled up sharp by a whole number
// (nearest neighbour, on the view canvas), then smoothly down to the place
// (the browser's own scaling of the canvas, off the page's thread); and
// full screen.

// The game draws on the hidden canvas; the view canvas is the one shown.
export const canvas = document.getElementById('screen');
export const context = canvas.getContext('2d');
export const view = document.getElementById('view');
const viewContext = view.getContext('2d');

// The area the picture may fill and where the touch controls go: beside the
// picture in landscape, below it in portrait.
function layout() {
    const vw = document.documentElement.clientWidth || innerWidth;
    const vh = document.documentElement.clientHeight || innerHeight;
    const area = {x: 0, y: 0, w: vw, h: vh};
    if (!document.body.classList.contains('touch')) {
        return area;
    }
    const gap = 8;
    const landscape = vw > vh;
    const pad = Math.round(Math.max(96, Math.min(180, Math.min(vw, vh) * (landscape ? 0.4 : 0.42))));
    const dpad = document.getElementById('dpad');
    const actions = document.getElementById('actions');
    const size = (element, w, h) => {
        element.style.width = w + 'px';
        element.style.height = h + 'px';
    };
    size(dpad, pad, pad);
    size(actions, pad, Math.round(pad * 0.5));
    for (const b of actions.children) {
        size(b, Math.round(pad * 0.46), Math.round(pad * 0.46));
    }
    if (landscape) {
        area.x = pad + 2 * gap;
        area.w = Math.max(1, vw - 2 * (pad + 2 * gap));
        dpad.style.left = gap + 'px';
        dpad.style.top = Math.round((vh - pad) / 2) + 'px';
        actions.style.left = vw - pad - gap + 'px';
        actions.style.top = Math.round((vh - pad * 0.5) / 2) + 'px';
    } else {
        area.h = Math.max(1, vh - pad - 2 * gap);
        dpad.style.left = gap + 'px';
        dpad.style.top = vh - pad - gap + 'px';
        actions.style.left = vw - pad - gap + 'px';
        actions.style.top = Math.round(vh - gap - pad * 0.75) + 'px';
    }
    return area;
}

export function fit() {
    const w = canvas.width;
    const h = canvas.height;
    const area = layout();
    const dpr = devicePixelRatio || 1;
    // In device pixels, as the native fit_scale places it.
    const ow = Math.max(1, Math.floor(area.w * dpr));
    const oh = Math.max(1, Math.floor(area.h * dpr));
    let pw = ow;
    let ph = oh;
    if (ow * h <= oh * w) {
        ph = Math.max(1, Math.floor((2 * ow * h + w) / (2 * w)));
    } else {
        pw = Math.max(1, Math.floor((2 * oh * w + h) / (2 * h)));
    }
    const prescale = Math.max(1, Math.ceil(pw / w), Math.ceil(ph / h));
    if (view.width !== w * prescale || view.height !== h * prescale) {
        view.width = w * prescale;
        view.height = h * prescale;
    }
    view.style.width = pw / dpr + 'px';
    view.style.height = ph / dpr + 'px';
    view.style.left = area.x + Math.floor((ow - pw) / 2) / dpr + 'px';
    view.style.top = area.y + Math.floor((oh - ph) / 2) / dpr + 'px';
    redraw();
}

export function redraw() {
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(canvas, 0, 0, view.width, view.height);
}

export function toggleFullscreen() {
    if (document.fullscreenElement) {
        document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(() => {});
    }
}

// A canvas whose context the browser took away (a lost GPU, memory
// pressure) is restored blank, as its contextlost event is left
// uncancelled: the view is drawn again from the game's canvas, and the
// game's canvas by the game, which then draws the view too.
export const lost = {picture: false};
canvas.addEventListener('contextrestored', () => {
    lost.picture = true;
});
view.addEventListener('contextrestored', redraw);

addEventListener('resize', fit);
if (window.visualViewport) {
    visualViewport.addEventListener('resize', fit);
}
