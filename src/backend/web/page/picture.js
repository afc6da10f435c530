// The picture: the largest size of its shape that fits, drawn as the
// native fit does, in device pixels: scaled up sharp by a whole number
// (nearest neighbour, on the view canvas), then smoothly down to the place
// (the browser's own scaling of the canvas, off the page's thread); and
// full screen.

// The game draws on the hidden canvas; the view canvas is the one shown.
// Both are opaque, as the picture is, so copying it blends nothing.
export const canvas = document.getElementById('screen');
export const context = canvas.getContext('2d', {alpha: false});
export const view = document.getElementById('view');
const viewContext = view.getContext('2d', {alpha: false});

// The page's buttons: a row at the bottom right, or with touch controls in
// landscape a column above the action buttons.
const tools = document.getElementById('tools');

function place(element, x, y) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
}

// The area the picture may fill, where the touch controls go (beside the
// picture in landscape, below it in portrait) and the page's buttons, none
// of them over the picture. `free(area, x, y)`: the picture fitted to the
// area leaves the buttons' corner from x, y free.
function layout(free) {
    const vw = document.documentElement.clientWidth || innerWidth;
    const vh = document.documentElement.clientHeight || innerHeight;
    const gap = 6;
    const area = {x: 0, y: 0, w: vw, h: vh};
    const touch = document.body.classList.contains('touch');
    const landscape = touch && vw > vh;
    tools.style.flexDirection = landscape ? 'column' : 'row';
    const tw = tools.offsetWidth;
    const th = tools.offsetHeight;
    if (!touch) {
        const x = vw - tw - gap;
        const y = vh - th - gap;
        place(tools, x, y);
        if (!free(area, x, y)) {
            area.h = Math.max(1, vh - th - 2 * gap);
        }
        return area;
    }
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
        const side = Math.max(pad, tw) + 2 * gap;
        area.x = side;
        area.w = Math.max(1, vw - 2 * side);
        place(dpad, gap, Math.round((vh - pad) / 2));
        place(tools, vw - side + gap, gap);
        place(actions, vw - side + gap, Math.max(Math.round((vh - pad * 0.5) / 2), th + 2 * gap));
    } else {
        const strip = pad + 2 * gap;
        area.h = Math.max(1, vh - strip - th - gap);
        place(dpad, gap, vh - pad - gap);
        place(actions, vw - pad - gap, Math.round(vh - gap - pad * 0.75));
        place(tools, vw - tw - gap, vh - strip - th);
    }
    return area;
}

// Where the picture goes in `area`, in CSS pixels, as the native fit_scale
// places it in device pixels.
function placed(area, w, h, dpr) {
    const ow = Math.max(1, Math.floor(area.w * dpr));
    const oh = Math.max(1, Math.floor(area.h * dpr));
    let pw = ow;
    let ph = oh;
    if (ow * h <= oh * w) {
        ph = Math.max(1, Math.floor((2 * ow * h + w) / (2 * w)));
    } else {
        pw = Math.max(1, Math.floor((2 * oh * w + h) / (2 * h)));
    }
    return {x: area.x + Math.floor((ow - pw) / 2) / dpr,
            y: area.y + Math.floor((oh - ph) / 2) / dpr, w: pw / dpr, h: ph / dpr, pw, ph};
}

export function fit() {
    const w = canvas.width;
    const h = canvas.height;
    const dpr = devicePixelRatio || 1;
    // The buttons' corner is at the bottom right: the picture is clear of it
    // when left of x or above y.
    const at = placed(layout((area, x, y) => {
        const p = placed(area, w, h, dpr);
        return p.x + p.w <= x || p.y + p.h <= y;
    }), w, h, dpr);
    const prescale = Math.max(1, Math.ceil(at.pw / w), Math.ceil(at.ph / h));
    if (view.width !== w * prescale || view.height !== h * prescale) {
        view.width = w * prescale;
        view.height = h * prescale;
    }
    view.style.width = at.w + 'px';
    view.style.height = at.h + 'px';
    view.style.left = at.x + 'px';
    view.style.top = at.y + 'px';
    // The start and loading panels stay on the picture, clear of the
    // buttons and touch controls beside it.
    document.documentElement.style.cssText = `--pic-mid-x:${at.x + at.w / 2}px;--pic-mid-y:` +
        `${at.y + at.h / 2}px;--pic-w:${at.w}px;--pic-h:${at.h}px`;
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
// game's canvas by the game (game_module.js), which then draws the view
// too.
view.addEventListener('contextrestored', redraw);

addEventListener('resize', fit);
if (window.visualViewport) {
    visualViewport.addEventListener('resize', fit);
}
