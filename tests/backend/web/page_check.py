"""The page as a player meets it, in headless Chromium, served as
scripts/web serves it (gzip, only the page's files) and by a plain
server: the download's size against its targets; the server sends only the
page's files, gzip and cache headers; a phone (390x844, 844x390 and 844x340,
touch) sees the whole picture and start panel with no page button or touch
control over them, the start panel's touch lines, starts on a tap beside the
panel, and gets menu rows a finger can hit; the d-pad and Jump give the
game the keyboard's keys; Options or Screenshot on the start screen, then
start, light the picture with no error; a large window is filled; on a slow line the
loading bar shows and advances, and after one visit the page starts with the
server gone; only the game's keys are kept from the browser; keys are let go
when the page loses the focus; no ticks while the page is hidden, and
frames go on while it is unfocused; the Screenshot button downloads the
picture; a canvas given back blank after a lost context shows the picture
again; a level dropped on the page or named by ?level= is played, and one
the game cannot play as it is (a Tiled map, a 2 MB .ini, a picture, one
with mistakes), a stalled download and one from another site without CORS
each say so on the page in English; a first visit from a plain static
server sends at most MOST_PLAIN bytes and no file twice, and the manifest
names the install icons; a missing or truncated file and file:// are
explained in English; a bad setting kept by the page is shown and its default used; the
options menu, opened by Escape, rebinds Jump to Space by the key
pressed, stops the ticks while open, keeps only key_jump in localStorage,
and the binding holds after a reload; the Options button opens it and a
click takes the row under it, one beside the menu closes it.

Usage: page_check.py SOURCE_DIR WEB_BUILD_DIR
With TOWNGAME_WEB_SHOTS=FOLDER the screens it sees are saved there."""

import base64
import functools
import gzip
import http.server
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
from pathlib import Path

from webcheck import Chromium, fake_gamepads, serve, wait_for

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "scripts"))
from serve_page import serve_page  # noqa: E402

WIDTH, HEIGHT = 745, 574
# What a player downloads on a first visit, at most, in bytes (300 KB and
# 245 KB, decimal): as a plain static server sends the files, and
# gzip-compressed.
MOST_PLAIN = 300_000
MOST_GZIP = 245_000
# Only for browsers without a gzip decoder, and the icons a browser fetches
# when the page is installed.
NOT_LOADED = {"towngame.js", "towngame.wasm", "towngame.data", "icon-180.png", "icon-192.png",
              "icon-512.png", "icon-maskable-512.png"}
# 1.6 Mbit/s.
SLOW_LINE_BYTES_S = 200_000

# Keys pressed on the playing page: (key, code, virtual key, CDP modifier
# bits: 1 Alt, 2 Ctrl, 4 Meta, 8 Shift), and whether the page keeps them
# from the browser.
KEY_CASES = [
    (("ArrowLeft", "ArrowLeft", 37, 0), True),
    (("ArrowUp", "ArrowUp", 38, 0), True),
    (("a", "KeyA", 65, 0), True),
    (("s", "KeyS", 83, 0), True),
    (("x", "KeyX", 88, 0), True),
    (("F5", "F5", 116, 0), False),
    (("r", "KeyR", 82, 2), False),
    (("l", "KeyL", 76, 2), False),
    (("f", "KeyF", 70, 2), False),
    (("p", "KeyP", 80, 2), False),
    (("c", "KeyC", 67, 2), False),
    (("a", "KeyA", 65, 2), False),
    (("0", "Digit0", 48, 2), False),
    (("1", "Digit1", 49, 2), False),
    (("ArrowLeft", "ArrowLeft", 37, 1), False),
    (("F11", "F11", 122, 0), False),
    (("Tab", "Tab", 9, 0), False),
    (("Escape", "Escape", 27, 0), False),
    (("q", "KeyQ", 81, 0), False),
    # Last: full screen, where Escape would be the browser's way out.
    (("Enter", "Enter", 13, 1), True),
]

# Where on the d-pad a finger is (fractions of its box), and the arrows it
# holds.
DPAD_STEPS = [
    ((0.9, 0.5), {39}),
    ((0.9, 0.9), {39, 40}),
    ((0.5, 0.9), {40}),
    ((0.1, 0.1), {37, 38}),
    ((0.5, 0.5), set()),
]

FRAMES_JS = ("new Promise((done) => { let n = 0; const f = () => (++n >= {n} ? done(n) : "
             "requestAnimationFrame(f)); requestAnimationFrame(f); })")


def frames(browser, n):
    """Waits for `n` animation frames of the page."""
    browser.evaluate(FRAMES_JS.replace("{n}", str(n)))


def save_shot(browser, name):
    folder = os.environ.get("TOWNGAME_WEB_SHOTS")
    if folder:
        Path(folder).mkdir(parents=True, exist_ok=True)
        shot = browser.call("Page.captureScreenshot", format="png")["data"]
        (Path(folder) / f"{name}.png").write_bytes(base64.b64decode(shot))


def rect(browser, selector):
    return browser.evaluate(f"(() => {{ const r = document.querySelector('{selector}')"
                            f".getBoundingClientRect(); return [r.left, r.top, r.right, "
                            f"r.bottom]; }})()")


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


# The error box's text while it is shown (the page may still be loading).
SHOWN_ERROR = ("(() => { const box = document.getElementById('error'); return box !== null && "
               "getComputedStyle(box).display === 'block' && box.textContent; })()")


def error_text(browser):
    return browser.evaluate(SHOWN_ERROR)


def open_play(browser, url):
    """Opens the page for play and starts the game with a key."""
    browser.call("Page.navigate", url=url)
    wait_for(browser, "typeof Module === 'object' && Module.towngamePage.startScreenMs")
    browser.key(True, "Space", " ", 32)
    browser.key(False, "Space", " ", 32)
    wait_for(browser, "Module.towngamePage.ticks > 2")


def size_problems(web_dir):
    names = (Path(web_dir) / "page_files.txt").read_text().split()
    loaded = [n for n in names if n not in NOT_LOADED]
    plain = sum((Path(web_dir) / n).stat().st_size for n in loaded)
    packed = 0
    for n in loaded:
        body = (Path(web_dir) / n).read_bytes()
        packed += min(len(body), len(gzip.compress(body, 9)))
    print(f"page download: {plain} bytes as stored, {packed} with gzip ({len(loaded)} files)")
    problems = []
    if plain > MOST_PLAIN:
        problems.append(f"the page's files come to {plain} bytes, more than {MOST_PLAIN}")
    if packed > MOST_GZIP:
        problems.append(f"the page's files come to {packed} bytes with gzip, more than {MOST_GZIP}")
    return problems


# What the page's server answers: (path, Accept-Encoding, status, headers
# it must send, headers it must not).
SERVER_CASES = [
    ("/CMakeCache.txt", "gzip", 404, {}, ()),
    ("/towngame_node.js", "gzip", 404, {}, ()),
    ("/../CMakeLists.txt", "gzip", 404, {}, ()),
    ("/", "gzip", 200, {"Content-Encoding": "gzip", "Cache-Control": "no-cache"}, ()),
    ("/towngame.wasm?v=1", "gzip", 200,
     {"Content-Encoding": "gzip", "Content-Type": "application/wasm",
      "Cache-Control": "public, max-age=31536000, immutable"}, ()),
    ("/towngame.wasm", "", 200, {"Cache-Control": "no-cache"}, ("Content-Encoding",)),
    ("/towngame.data.gz?v=1", "gzip", 200, {}, ("Content-Encoding",)),
    ("/sw.js", "gzip", 200, {"Cache-Control": "no-cache"}, ()),
]


# What scripts/web --levels serves under levels/: (path, status).
LEVEL_SERVER_CASES = [
    ("/levels/empty.ini", 200),
    ("/levels/missing.ini", 404),
    ("/levels/../page_files.txt", 404),
    ("/levels/%2e%2e%2fpage_files.txt", 404),
    ("/levels/sub/empty.ini", 404),
    ("/levels/.hidden.ini", 404),
]


def level_server_problems(web_dir):
    problems = []
    with tempfile.TemporaryDirectory(prefix="towngame-levels-") as folder:
        (Path(folder) / "empty.ini").write_text("[Allg]\npos_x=120\n")
        (Path(folder) / ".hidden.ini").write_text("[Allg]\n")
        (Path(folder) / "sub").mkdir()
        (Path(folder) / "sub" / "empty.ini").write_text("[Allg]\n")
        server, base = serve_page(web_dir, levels=folder)
        try:
            for path, status in LEVEL_SERVER_CASES:
                try:
                    with urllib.request.urlopen(base + path, timeout=30) as answer:
                        got = answer.status
                except urllib.error.HTTPError as e:
                    got = e.code
                if got != status:
                    problems.append(f"with --levels the server answers {path} with {got}, "
                                    f"not {status}")
        finally:
            server.shutdown()
    return problems


def server_problems(base):
    problems = []
    for path, encoding, status, present, absent in SERVER_CASES:
        request = urllib.request.Request(base + path, headers={"Accept-Encoding": encoding})
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                got, headers = answer.status, answer.headers
        except urllib.error.HTTPError as e:
            got, headers = e.code, e.headers
        if got != status:
            problems.append(f"the server answers {path} with {got}, not {status}")
            continue
        for name, value in present.items():
            if headers.get(name) != value:
                problems.append(f"the server sends {path} with {name}: {headers.get(name)}, "
                                f"not {value}")
        for name in absent:
            if name in headers:
                problems.append(f"the server sends {path} with {name}: {headers[name]}")
    return problems


def open_phone(browser, w, h, url, ready):
    """Opens `url` on a w x h touch phone, until `ready`."""
    browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=3,
                 mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.call("Page.navigate", url=url)
    wait_for(browser, f"typeof Module === 'object' && {ready}")


def phone_checks(browser, base, failures):
    for name, (w, h) in (("phone_portrait", (390, 844)), ("phone_landscape", (844, 390)),
                         ("phone_low", (844, 340))):
        open_phone(browser, w, h, base + "/index.html?test", "Module.towngamePage.ready")
        browser.evaluate("towngameTest.start('')")
        # Where the pointer is not coarse, the first touch shows the controls.
        tap(browser, w / 2, 2)
        if not browser.evaluate("document.body.classList.contains('touch')"):
            failures.append(f"{name}: a touch screen gets no touch controls")
            continue
        view = rect(browser, "#view")
        if view[0] < 0 or view[1] < 0 or view[2] > w + 0.5 or view[3] > h + 0.5:
            failures.append(f"{name}: the picture {view} is not inside the {w}x{h} viewport")
        covered(browser, name, failures, under=("#view",))
        labels = browser.evaluate("[...document.querySelectorAll('#touch button')]"
                                  ".map((b) => b.getAttribute('aria-label')).sort()")
        if labels != ["Down", "Jump", "Left", "Punch", "Right", "Up"]:
            failures.append(f"{name}: the touch controls are labelled {labels}")
        save_shot(browser, name)
        if name != "phone_portrait":
            continue
        # Jump held with one finger while another slides on the d-pad.
        jump = rect(browser, "#actions [data-action=jump]")
        pad = rect(browser, "#dpad")
        at = lambda fx, fy: {"x": pad[0] + fx * (pad[2] - pad[0]),  # noqa: E731
                             "y": pad[1] + fy * (pad[3] - pad[1]), "id": 2}
        finger = {"x": (jump[0] + jump[2]) / 2, "y": (jump[1] + jump[3]) / 2, "id": 1}
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[finger])
        held, expected_lines, tick = set(), ["1 down 65"], 0
        for i, ((fx, fy), arrows) in enumerate(DPAD_STEPS):
            browser.call("Input.dispatchTouchEvent", type="touchStart" if i == 0 else "touchMove",
                         touchPoints=[finger, at(fx, fy)])
            # The browser hands moves on with the next animation frame.
            frames(browser, 2)
            browser.evaluate("towngameTest.run(1).length")
            tick += 1
            expected_lines += [f"{tick} up {k}" for k in sorted(held - arrows)]
            expected_lines += [f"{tick} down {k}" for k in sorted(arrows - held)]
            held = arrows
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        frames(browser, 2)
        browser.evaluate("towngameTest.run(1).length")
        expected_lines.append(f"{tick + 1} up 65")
        got = browser.evaluate("towngameTest.record()").split("\n")
        got = [line for line in got if line]
        if sorted(got) != sorted(expected_lines) or got[0] != "1 down 65":
            failures.append(f"touch: the game got {got}, not {expected_lines}")
    browser.call("Emulation.setTouchEmulationEnabled", enabled=False)


# Some pixel of the game's picture is not black.
LIT_JS = ("(() => { const d = towngameContext.getImageData(0, 0, towngameCanvas.width, "
          "towngameCanvas.height).data; for (let i = 0; i < d.length; i += 4) { if (d[i] || "
          "d[i + 1] || d[i + 2]) return true; } return false; })()")
# The page's buttons and touch controls.
CONTROLS = ("#tools", "#dpad", "#actions")


def tap(browser, x, y):
    for kind in ("touchStart", "touchEnd"):
        browser.call("Input.dispatchTouchEvent", type=kind,
                     touchPoints=[{"x": x, "y": y}] if kind == "touchStart" else [])
    frames(browser, 2)


def covered(browser, name, failures, under=("#view", "#start")):
    """No button or control over the picture or the start panel."""
    for control in CONTROLS:
        for shown in under:
            if overlap(rect(browser, control), rect(browser, shown)):
                failures.append(f"{name}: {control} {rect(browser, control)} covers {shown} "
                                f"{rect(browser, shown)}")


def start_screen_checks(browser, base, failures):
    """Options, or Screenshot, on the start screen, then start: the picture
    is lit within 2 s and no error shows; a click beside the start panel
    starts."""
    browser.call("Emulation.setDeviceMetricsOverride", width=1024, height=700,
                 deviceScaleFactor=1, mobile=False)
    for first in ("options", "screenshot"):
        browser.call("Page.navigate", url=base + "/index.html")
        wait_for(browser, "typeof Module === 'object' && Module.towngamePage.startScreenMs")
        covered(browser, "1024x700", failures)
        browser.evaluate(f"document.getElementById('{first}').click()")
        try:
            if first == "options":
                # The game starts under the menu, which closes to play.
                wait_for(browser, f"towngameMenuShown && {LIT_JS}", 2)
                press(browser, "Escape", "Escape", 27)
            else:
                click(browser, 4, 4)
            wait_for(browser, f"Module.towngamePage.ticks > 1 && {LIT_JS}", 2)
        except RuntimeError as e:
            failures.append(f"{first}, then start: {e}")
        if error_text(browser):
            failures.append(f"{first}, then start: the page shows {error_text(browser)!r}")


def phone_start_checks(browser, base, failures):
    """A phone's start screen and play: nothing over the picture or the
    start panel, the panel's touch lines without keyboard-only ones, a tap
    beside the panel starts; in portrait the menu's rows and text are a
    finger's size."""
    for name, (w, h) in (("phone_start_landscape", (844, 390)), ("phone_start_low", (844, 340)),
                         ("phone_start_portrait", (390, 844))):
        open_phone(browser, w, h, base + "/index.html", "Module.towngamePage.startScreenMs")
        # Where the pointer is not coarse, the first touch shows the
        # controls: here the page is told as that touch would tell it.
        browser.evaluate("document.body.classList.add('touch'); dispatchEvent(new Event('resize'))")
        frames(browser, 2)
        covered(browser, name, failures)
        said = browser.evaluate("document.getElementById('start').innerText")
        for words, meant in (("F12", False), ("Alt+Enter", False), ("Escape", False),
                             ("tap to start", True), ("Jump, Punch", True)):
            if (words in said) != meant:
                failures.append(f"{name}: the start panel {'lacks' if meant else 'lists'} "
                                f"{words!r}")
        save_shot(browser, name)
        view, pad = rect(browser, "#view"), rect(browser, "#dpad")
        tap(browser, (pad[2] + view[0]) / 2 if w > h else w / 2, 4 if w > h else view[1] / 2)
        try:
            wait_for(browser, "Module.towngamePage.ticks > 1", 5)
        except RuntimeError:
            failures.append(f"{name}: a tap beside the start panel does not start")
            continue
        covered(browser, name, failures, under=("#view",))
        save_shot(browser, name.replace("start", "play"))
        if w > h:
            continue
        button = rect(browser, "#options")
        tap(browser, (button[0] + button[2]) / 2, (button[1] + button[3]) / 2)
        wait_for(browser, "towngameMenuShown", 5)
        sizes = browser.evaluate("[...document.querySelectorAll('#menu button, #menu p')].map("
                                 "(e) => [e.tagName, e.getBoundingClientRect().height, "
                                 "parseFloat(getComputedStyle(e).fontSize), e.textContent])")
        for tag, height, font, text in sizes:
            if font < 14 or (tag == "BUTTON" and height < 44):
                failures.append(f"{name}: the menu's {text!r} is {height} px tall, its text "
                                f"{font} px")
        save_shot(browser, "phone_menu")
    browser.call("Emulation.setTouchEmulationEnabled", enabled=False)


def large_window_check(browser, base, failures):
    for dpr in (1, 1.25):
        browser.call("Emulation.setDeviceMetricsOverride", width=1920, height=1080,
                     deviceScaleFactor=dpr, mobile=False)
        browser.call("Page.navigate", url=base + "/index.html?test")
        wait_for(browser, "typeof Module === 'object' && Module.towngamePage.ready")
        view = rect(browser, "#view")
        if view[3] - view[1] < 0.9 * 1080:
            failures.append(f"1920x1080 at {dpr}: the picture is {view}, under 90% of the height")
        # Sharp: scaled up by a whole number to at least the place's device
        # pixels, then only down.
        backing = browser.evaluate("[towngameView.width, towngameView.height]")
        prescale = backing[0] // WIDTH
        if backing != [WIDTH * prescale, HEIGHT * prescale] or \
                backing[1] < (view[3] - view[1]) * dpr - 1 or \
                (prescale - 1) * HEIGHT >= (view[3] - view[1]) * dpr:
            failures.append(f"1920x1080 at {dpr}: the canvas has {backing} pixels for {view}")


def loading_checks(browser, base, failures):
    """The bar on a slow line, and the time to the start screen fresh and
    cached. `base` is an address the browser has not seen."""
    browser.call("Emulation.setDeviceMetricsOverride", width=1024, height=700,
                 deviceScaleFactor=1, mobile=False)
    browser.call("Network.enable")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=20,
                 downloadThroughput=SLOW_LINE_BYTES_S, uploadThroughput=SLOW_LINE_BYTES_S)
    browser.call("Page.navigate", url=base + "/index.html")
    seen, shot = set(), False
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        state = browser.evaluate("typeof Module === 'object' ? [!document.getElementById("
                                 "'loading').hidden, document.getElementById('loading-bar')"
                                 ".value, document.getElementById('loading-text').textContent,"
                                 " Module.towngamePage.startScreenMs] : [false, 0, '', null]")
        if state[3]:
            break
        if state[0] and 0 < state[1] < 1:
            seen.add(round(state[1], 3))
            if not shot and state[1] > 0.3:
                save_shot(browser, "loading")
                shot = True
            if "%" not in state[2] or "kB" not in state[2]:
                failures.append(f"the loading text is {state[2]!r}")
        time.sleep(0.05)
    fresh = browser.evaluate("Module.towngamePage.startScreenMs")
    wire = browser.evaluate("performance.getEntries().reduce((n, e) => n + "
                            "(e.encodedBodySize || 0), 0)")
    print(f"first visit from {base}: {wire} bytes of bodies as the page saw them")
    if len(seen) < 3:
        failures.append(f"on a 1.6 Mbit/s line the loading bar showed {sorted(seen)}")
    save_shot(browser, "start_screen")
    start = browser.evaluate("document.getElementById('start').textContent")
    for words in ("Arrow keys", "jump", "punch", "F12", "Touch", "Press a key or tap"):
        if words not in start:
            failures.append(f"the start screen does not say {words!r}")
    # Tab reaches the page's controls.
    browser.key(True, "Tab", "Tab", 9)
    browser.key(False, "Tab", "Tab", 9)
    focused = browser.evaluate("document.activeElement.tagName")
    if focused not in ("BUTTON", "INPUT"):
        failures.append(f"Tab on the start screen goes to {focused}")
    wait_for(browser, "navigator.serviceWorker.controller !== null || "
                      "navigator.serviceWorker.ready.then(() => true)")
    browser.call("Page.reload")
    wait_for(browser, "typeof Module === 'object' && Module.towngamePage.startScreenMs")
    cached = browser.evaluate("Module.towngamePage.startScreenMs")
    print(f"start screen at 1.6 Mbit/s: {fresh:.0f} ms fresh, {cached:.0f} ms cached")
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    return fresh


def offline_check(browser, server, url, failures):
    wait_for(browser, "navigator.serviceWorker.controller !== null")
    server.shutdown()
    server.server_close()
    try:
        open_play(browser, url)
        wait_for(browser, "Module.towngamePage.firstFrameMs")
    except RuntimeError as e:
        failures.append(f"with the server gone the page does not start: {e}")


def key_checks(browser, base, failures):
    open_play(browser, base + "/index.html")
    browser.evaluate("window.seenKeys = []; addEventListener('keydown', (e) => "
                     "seenKeys.push([e.keyCode, e.defaultPrevented]))")
    browser.evaluate("window.stillHere = true")
    for (key, code, vk, mods), kept in KEY_CASES:
        for kind in ("keyDown", "keyUp"):
            browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                         windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=mods)
        seen = browser.evaluate("seenKeys.pop()")
        if not browser.evaluate("window.stillHere === true"):
            failures.append(f"{key} with modifiers {mods} left the page")
            return
        if seen is None or seen[1] != kept:
            failures.append(f"{key} with modifiers {mods}: defaultPrevented {seen}, "
                            f"not {kept}")
    browser.evaluate("document.getElementById('view').focus()")


def screenshot_button_check(browser, base, failures):
    """The Screenshot button downloads the picture as F12 does."""
    browser.call("Page.navigate", url=base + "/index.html?test")
    wait_for(browser, "typeof Module === 'object' && Module.towngamePage.ready")
    browser.evaluate("towngameTest.start('')")
    with tempfile.TemporaryDirectory(prefix="towngame-button-download-") as downloads:
        browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        browser.evaluate("document.getElementById('screenshot').click()")
        browser.evaluate("towngameTest.run(1).length")
        deadline = time.monotonic() + 30
        names = []
        while time.monotonic() < deadline and not names:
            names = [p.name for p in Path(downloads).iterdir()
                     if p.name.endswith(".png") and not p.name.endswith(".crdownload")]
            time.sleep(0.02)
        if len(names) != 1 or not names[0].startswith("towngame-"):
            failures.append(f"the Screenshot button downloaded {names}, not one towngame-*.png")
        browser.call("Browser.setDownloadBehavior", behavior="default")


def focus_checks(browser, base, failures):
    """Keys let go on blur; no ticks while hidden; frames while unfocused."""
    browser.call("Page.navigate", url=base + "/index.html?test")
    wait_for(browser, "typeof Module === 'object' && Module.towngamePage.ready")
    browser.evaluate("towngameTest.start('')")
    browser.key(True, "ArrowRight", "ArrowRight", 39)
    browser.key(True, "a", "KeyA", 65)
    browser.evaluate("towngameTest.run(1).length")
    browser.evaluate("dispatchEvent(new Event('blur'))")
    browser.evaluate("towngameTest.run(1).length")
    record = browser.evaluate("towngameTest.record()")
    if sorted(record.split()) != sorted("1 down 39 1 down 65 2 up 39 2 up 65".split()):
        failures.append(f"keys held at blur: the game got {record!r}")

    open_play(browser, base + "/index.html")
    hide = ("(on) => { Object.defineProperty(document, 'hidden', {configurable: true, get: "
            "() => on}); Object.defineProperty(document, 'visibilityState', {configurable: "
            "true, get: () => on ? 'hidden' : 'visible'}); document.dispatchEvent("
            "new Event('visibilitychange')); }")
    browser.evaluate(f"window.towngameHide = {hide}; towngameHide(true)")
    before = browser.evaluate("Module.towngamePage.ticks")
    frames(browser, 30)
    after = browser.evaluate("Module.towngamePage.ticks")
    if after != before:
        failures.append(f"hidden, the game ran {after - before} ticks")
    browser.evaluate("towngameHide(false)")
    frames(browser, 2)
    burst = browser.evaluate("Module.towngamePage.ticks") - after
    if burst > 1:
        failures.append(f"shown again, the game ran {burst} ticks at once")
    browser.evaluate("document.hasFocus = () => false")
    ticks, draws = browser.evaluate("[Module.towngamePage.ticks, Module.towngamePage.draws]")
    frames(browser, 30)
    now = browser.evaluate("[Module.towngamePage.ticks, Module.towngamePage.draws]")
    if now[0] <= ticks or now[1] <= draws:
        failures.append(f"unfocused, ticks went {ticks} to {now[0]}, pictures {draws} to {now[1]}")
    browser.evaluate("document.getElementById('pause-unfocused').click()")
    frames(browser, 2)
    paused = browser.evaluate("Module.towngamePage.ticks")
    frames(browser, 30)
    if browser.evaluate("Module.towngamePage.ticks") != paused:
        failures.append("unfocused with the pause box ticked, the game ran on")
    browser.evaluate("document.getElementById('pause-unfocused').click()")


VIEW_PIXELS_JS = ("btoa(String.fromCharCode(...new Uint8Array(towngameView.getContext('2d')"
                  ".getImageData(0, 0, towngameView.width, towngameView.height).data"
                  ".filter((_, i) => i % 997 === 0))))")


def lost_canvas_check(browser, base, failures):
    """Both canvases given back blank, as after a lost context, with the
    game paused (nothing else would draw): the picture comes back."""
    open_play(browser, base + "/index.html")
    browser.evaluate("document.hasFocus = () => false")
    browser.evaluate("document.getElementById('pause-unfocused').click()")
    frames(browser, 3)
    shown = browser.evaluate(VIEW_PIXELS_JS)
    browser.evaluate("for (const c of [towngameCanvas, towngameView]) { c.getContext('2d')"
                     ".clearRect(0, 0, c.width, c.height); c.dispatchEvent(new Event("
                     "'contextrestored')); }")
    frames(browser, 3)
    if browser.evaluate(VIEW_PIXELS_JS) != shown:
        failures.append("after the canvases were restored blank, the picture did not come back")
    browser.evaluate("document.getElementById('pause-unfocused').click()")


# The page's settings in localStorage.
STORED_JS = ("Object.fromEntries(Object.keys(localStorage).filter((k) => "
             "k.startsWith('towngame.')).map((k) => [k, localStorage.getItem(k)]))")
# The menu's chosen row: its text.
CHOSEN_JS = "(document.querySelector('#menu [aria-current]') || {}).textContent || null"


def press(browser, code, key, vk):
    browser.key(True, code, key, vk)
    browser.key(False, code, key, vk)
    frames(browser, 2)


def click(browser, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=1)
    frames(browser, 2)


def menu_shown(browser):
    return browser.evaluate("towngameMenuShown")


def menu_checks(browser, base, failures):
    """The options menu on the page: opened by Escape, Jump rebound to
    Space by pressing Space, kept across a reload; the Options button and
    clicks on its lines."""
    browser.call("Emulation.setDeviceMetricsOverride", width=1024, height=700,
                 deviceScaleFactor=1, mobile=False)
    browser.call("Page.navigate", url=base + "/index.html?test")
    wait_for(browser, "typeof Module === 'object' && Module.towngamePage.ready")
    # A kept value the game cannot use is shown, and its default used; a
    # line feed in a key makes no line of its own.
    browser.evaluate("localStorage.clear(); localStorage.setItem('towngame.key_jump', 'Spcae'); "
                     "localStorage.setItem('towngame.x\\nkey_punch', 'A')")
    open_play(browser, base + "/index.html")
    shown = error_text(browser) or ""
    for words in ("not one the game can use", "Options menu", "towngame.key_jump", "Spcae",
                  "Space", 'unknown setting "x key_punch"'):
        if words not in shown:
            failures.append(f"a bad key_jump kept by the page shows {shown!r}, without {words!r}")
    if re.search(r":\d+:", shown):
        failures.append(f"a bad key_jump kept by the page is named by a line: {shown!r}")
    browser.evaluate("document.getElementById('error-dismiss').click()")
    press(browser, "KeyA", "a", 65)
    if browser.evaluate("Module.towngamePage.gameKeys") != [65]:
        failures.append("with a bad key_jump kept, A does not jump")

    browser.evaluate("localStorage.clear()")
    open_play(browser, base + "/index.html")
    press(browser, "Escape", "Escape", 27)
    if not menu_shown(browser):
        failures.append("Escape does not open the options menu")
        return
    ticks = browser.evaluate("Module.towngamePage.ticks")
    frames(browser, 10)
    if browser.evaluate("Module.towngamePage.ticks") != ticks:
        failures.append("the game ticks on under the open menu")
    save_shot(browser, "menu")
    # Keys, down to jump, its first key, then Space.
    for code, key, vk in [("Enter", "Enter", 13)] + [("ArrowDown", "ArrowDown", 40)] * 4 + \
            [("Enter", "Enter", 13), ("Enter", "Enter", 13), ("Space", " ", 32),
             ("Escape", "Escape", 27)]:
        press(browser, code, key, vk)
    if menu_shown(browser):
        failures.append("Escape does not close the options menu")
    stored = browser.evaluate(STORED_JS)
    if stored != {"towngame.key_jump": "Space"}:
        failures.append(f"after rebinding Jump to Space, localStorage holds {stored}")
    frames(browser, 10)
    if browser.evaluate("Module.towngamePage.ticks") <= ticks:
        failures.append("the game does not go on after the menu closed")
    if browser.evaluate("Module.towngamePage.gameKeys.length") != 0:
        failures.append(f"keys typed in the menu reached the game: "
                        f"{browser.evaluate('Module.towngamePage.gameKeys')}")

    # Kept across a reload: Space jumps (the game gets A's key), A does not.
    open_play(browser, base + "/index.html")
    press(browser, "Space", " ", 32)
    press(browser, "KeyA", "a", 65)
    got = browser.evaluate("Module.towngamePage.gameKeys")
    if got != [65]:
        failures.append(f"after a reload, Space then A gave the game {got}, not [65] (jump once)")
    start_keys = browser.evaluate("[...document.querySelectorAll('#start-keys dt')]"
                                  ".slice(0, 5).map(e => e.textContent)")
    if start_keys != ["Arrow keys", "Space", "S", "F12", "Alt+Enter"]:
        failures.append(f"after a reload, the start screen lists the keys {start_keys}")

    # The Options button by the mouse, and the chosen line clicked.
    button = rect(browser, "#options")
    click(browser, (button[0] + button[2]) / 2, (button[1] + button[3]) / 2)
    if not menu_shown(browser):
        failures.append("a click on the Options button does not open the menu")
        return
    if browser.evaluate("document.getElementById('options').getAttribute('aria-expanded')") \
            != "true":
        failures.append("the Options button does not say the menu is open")
    keys_row = browser.evaluate(CHOSEN_JS)
    if keys_row != "Keys":
        failures.append(f"the open menu's chosen row is {keys_row!r}, not 'Keys'")
        return
    # Clicked, the Keys screen opens with its first row chosen.
    chosen = rect(browser, "#menu [aria-current]")
    click(browser, (chosen[0] + chosen[2]) / 2, (chosen[1] + chosen[3]) / 2)
    up_row = browser.evaluate(CHOSEN_JS)
    if not menu_shown(browser) or up_row != "up: Up":
        failures.append(f"a click on the Keys row: the chosen row went from {keys_row!r} to "
                        f"{up_row!r}")
    # Beside the menu: it closes, and nothing was written.
    panel = rect(browser, "#menu > div")
    click(browser, max(1, panel[0] / 2), (panel[1] + panel[3]) / 2)
    if menu_shown(browser):
        failures.append("a click beside the menu does not close it")
    stored = browser.evaluate(STORED_JS)
    if stored != {"towngame.key_jump": "Space"}:
        failures.append(f"after the clicks, localStorage holds {stored}")

    # A controller (the standard layout's button numbers): Start opens the
    # menu, south takes the chosen line, east goes back, Start closes.
    for buttons, shown, what in [([9], True, "Start"), ([], True, "Start let go"),
                                 ([0], True, "south"), ([], True, "south let go"),
                                 ([1], True, "east"), ([], True, "east let go"),
                                 ([9], False, "Start again")]:
        browser.evaluate(fake_gamepads(buttons, [0, 0]))
        frames(browser, 3)
        if menu_shown(browser) != shown:
            failures.append(f"the controller's {what}: the menu is "
                            f"{'shown' if menu_shown(browser) else 'closed'}")
        if what == "south" and browser.evaluate(CHOSEN_JS) == keys_row:
            failures.append("the controller's south button does not take the chosen line")
        if what == "east" and browser.evaluate(CHOSEN_JS) != keys_row:
            failures.append("the controller's east button does not go back")
    if browser.evaluate("Module.towngamePage.gameKeys") != [65]:
        failures.append(f"the controller in the menu gave the game "
                        f"{browser.evaluate('Module.towngamePage.gameKeys')}")
    browser.evaluate("localStorage.clear()")


class RecordingHandler(http.server.SimpleHTTPRequestHandler):
    """A plain static server, as Python's and many hosts are (no
    compression, no cache headers), that records each answer's path, status
    and body bytes, holds a request for stall.ini until it is let go, and
    sends endless.ini without end."""

    def send_head(self):
        if self.path.split("?")[0].endswith("/stall.ini"):
            self.server.let_go.wait(60)
            return None
        if self.path.split("?")[0].endswith("/endless.ini"):
            self.send_endless()
            return None
        return super().send_head()

    def send_endless(self):
        """A body of unannounced length that goes on until the reader stops
        (64 MB at most)."""
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        try:
            for _ in range(1024):
                self.wfile.write(b";" * 65536)
        except OSError:
            pass

    def log_request(self, code="-", size="-"):
        self.server.answers.append((self.path, int(code) if str(code).isdigit() else 0))

    def copyfile(self, source, output):
        before = source.tell()
        try:
            super().copyfile(source, output)
        except OSError:
            # The page gave the download up (a level too large).
            pass
        self.server.sent[self.path] = self.server.sent.get(self.path, 0) + source.tell() - before

    def log_message(self, *args):
        pass


class EncodingHandler(RecordingHandler):
    """A server that sends its .gz files as gzip-encoded bodies, as some
    configurations do: the browser inflates them before the page sees them."""

    def end_headers(self):
        if self.path.split("?")[0].endswith(".gz"):
            self.send_header("Content-Encoding", "gzip")
        super().end_headers()


def serve_plain(folder, handler=RecordingHandler):
    """`folder` served by `handler`; the server and its base URL."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(handler, directory=folder))
    server.answers, server.sent, server.let_go = [], {}, threading.Event()
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def page_copy(web_dir, folder):
    for name in (Path(web_dir) / "page_files.txt").read_text().split() + ["page_files.txt"]:
        shutil.copy(Path(web_dir) / name, Path(folder) / name)


def plain_visit_check(browser, web_dir, failures):
    """A first visit from a plain static server: at most MOST_PLAIN bytes,
    and no file sent twice, the offline copy's included; on the slow line."""
    with tempfile.TemporaryDirectory(prefix="towngame-plain-page-") as folder:
        page_copy(web_dir, folder)
        server, base = serve_plain(folder)
        try:
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", offline=False, latency=20,
                         downloadThroughput=SLOW_LINE_BYTES_S, uploadThroughput=SLOW_LINE_BYTES_S)
            browser.call("Page.navigate", url=base + "/index.html")
            fresh = wait_for(browser, "typeof Module === 'object' && "
                                      "Module.towngamePage.startScreenMs", seconds=60)
            browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            wait_for(browser, "navigator.serviceWorker.controller !== null")
            # The worker's copy is made once it is there.
            wait_for(browser, "caches.keys().then((k) => Promise.all(k.map((n) => caches.open(n)"
                              ".then((c) => c.keys())))).then((l) => l.flat().length > 0)")
            sent = sum(server.sent.values())
            sent_twice = sorted({p for p, code in server.answers if code == 200 and
                                 [q for q, c in server.answers if c == 200].count(p) > 1})
            print(f"first visit from a plain server: {sent} bytes in "
                  f"{sum(1 for _, c in server.answers if c == 200)} files, start screen at "
                  f"1.6 Mbit/s after {fresh:.0f} ms")
            if sent > MOST_PLAIN:
                failures.append(f"a first visit from a plain server sends {sent} bytes, more "
                                f"than {MOST_PLAIN}: {server.sent}")
            if sent_twice:
                failures.append(f"a first visit from a plain server fetches {sent_twice} twice")
            icons = browser.evaluate("fetch('manifest.webmanifest').then((a) => a.json())"
                                     ".then((m) => m.icons.map((i) => [i.sizes, i.purpose]))")
            for icon in (["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]):
                if icon not in icons:
                    failures.append(f"the manifest has no icon {icon}: {icons}")
            if not browser.evaluate("document.querySelector('link[rel=apple-touch-icon]') !== "
                                    "null"):
                failures.append("the page names no apple-touch-icon")
        finally:
            server.let_go.set()
            server.shutdown()


def encoded_gz_check(browser, web_dir, failures):
    """The .gz files inflated by the browser already start the game too."""
    with tempfile.TemporaryDirectory(prefix="towngame-encoded-page-") as folder:
        page_copy(web_dir, folder)
        server, base = serve_plain(folder, EncodingHandler)
        try:
            open_play(browser, base + "/index.html")
            if error_text(browser):
                failures.append(f"with gzip-encoded .gz files the page says "
                                f"{error_text(browser)!r}")
        except RuntimeError as e:
            failures.append(f"with gzip-encoded .gz files the game does not start: {e}")
        finally:
            server.shutdown()


# Levels given by ?level= that the game cannot play as they are, and words
# the page's message must hold.
LEVEL_TROUBLES = [
    ("map.tmj", b'{"type": "map", "layers": []}', ["cannot play the level file map.tmj",
                                                   "empty level", "Tiled"]),
    ("large.ini", b"[Allg]\n" + b";" * 2_000_000, ["cannot play the level file large.ini",
                                                   "larger than 1 MiB"]),
    ("picture.png", None, ["cannot play the level file picture.png", "no level file"]),
    ("warned.ini", b"[Stone]\nX1=9x\nY1=4\nT1=1\n", ["warned.ini has mistakes",
                                                      "warned.ini:2: warning", "reads as 0"]),
    ("stall.ini", None, ["download stopped", "sent nothing", "stall.ini"]),
    ("huge.ini", b"[Allg]\n" + b";" * 9_000_000, ["too large to be a level", "huge.ini",
                                                   "9000007 bytes"]),
    ("endless.ini", None, ["too large to be a level", "more than 8388608 bytes"]),
]


def level_checks(browser, source, web_dir, failures):
    """A level dropped on the page, and one from ?level=, restart the game
    on it (its ticks begin again, its picture is its own); the dropped one is
    kept, and on the next visit the options menu's Levels screen plays it,
    the message of the level before it gone;
    levels the game cannot play, one with mistakes, a stalled download and
    one from another site each say so on the page."""
    with tempfile.TemporaryDirectory(prefix="towngame-level-page-") as folder:
        page_copy(web_dir, folder)
        level = "[Allg]\npos_x=120\npos_y=90\n"
        (Path(folder) / "empty.ini").write_text(level)
        for name, body, _ in LEVEL_TROUBLES:
            if body is not None:
                (Path(folder) / name).write_bytes(body)
        shutil.copy(Path(web_dir) / "icon-32.png", Path(folder) / "picture.png")
        server, base = serve_plain(folder)
        other, other_base = serve(folder)
        try:
            open_play(browser, base + "/index.html")
            wait_for(browser, "Module.towngamePage.ticks > 20")
            town = browser.evaluate("towngameTest.canvas()")
            browser.evaluate(f"(() => {{ const t = new DataTransfer(); t.items.add(new File("
                             f"[{level!r}], 'my level.ini')); dispatchEvent(new DragEvent("
                             f"'drop', {{dataTransfer: t, cancelable: true}})); }})()")
            wait_for(browser, "Module.towngamePage.ticks < 10 && Module.towngamePage.ticks > 0")
            frames(browser, 2)
            if browser.evaluate("towngameTest.canvas()") == town:
                failures.append("a dropped level shows the town's picture")
            if not browser.evaluate("Module.FS.analyzePath('/levels/my_level.ini').exists"):
                failures.append("the dropped level is not /levels/my_level.ini")
            if browser.evaluate("localStorage.getItem('towngame-level:my_level.ini')") is None:
                failures.append("the dropped level is not kept in localStorage")
            # Kept for the next visit: the options menu's Levels screen plays it,
            # and the message of the level played before it goes.
            open_play(browser, base + "/index.html?level=warned.ini")
            wait_for(browser, SHOWN_ERROR)
            wait_for(browser, "Module.towngamePage.ticks > 20")
            if not browser.evaluate("Module.FS.analyzePath('/levels/my_level.ini').exists"):
                failures.append("the kept level is not back in /levels on the next visit")
            for code, key, vk in [("Escape", "Escape", 27)] + \
                    [("ArrowDown", "ArrowDown", 40)] * 3 + [("Enter", "Enter", 13)] * 2:
                press(browser, code, key, vk)
            wait_for(browser, "Module.towngamePage.ticks < 10 && Module.towngamePage.ticks > 0")
            frames(browser, 2)
            if browser.evaluate("towngameTest.canvas()") == town:
                failures.append("the level chosen under Levels shows the town's picture")
            if error_text(browser):
                failures.append("the level chosen under Levels leaves the message of the one "
                                f"before: {error_text(browser)!r}")
            open_play(browser, base + "/index.html?level=empty.ini")
            frames(browser, 2)
            if browser.evaluate("towngameTest.canvas()") == town:
                failures.append("?level=empty.ini shows the town's picture")
            if error_text(browser):
                failures.append(f"?level=empty.ini shows {error_text(browser)!r}")
            browser.call("Page.navigate", url=base + "/index.html?level=missing.ini")
            wait_for(browser, SHOWN_ERROR)
            if "level file could not be downloaded" not in error_text(browser):
                failures.append(f"?level=missing.ini shows {error_text(browser)!r}")
            for name, _, words in LEVEL_TROUBLES:
                open_play(browser, f"{base}/index.html?level={name}")
                shown = wait_for(browser, SHOWN_ERROR)
                save_shot(browser, f"level_{name.replace('.', '_')}")
                for w in words:
                    if w not in shown:
                        failures.append(f"?level={name}: the page says {shown!r}, without {w!r}")
            browser.call("Page.navigate",
                         url=f"{base}/index.html?level={other_base}/empty.ini")
            shown = wait_for(browser, SHOWN_ERROR)
            if "another site" not in shown or "CORS" not in shown:
                failures.append(f"a level from another site without CORS shows {shown!r}")
        finally:
            server.let_go.set()
            server.shutdown()
            other.shutdown()


# Damage done to a copy of the page, and what the page must say.
BROKEN_PAGES = [
    ("missing wasm", lambda folder: (folder / "towngame.wasm.gz").unlink(),
     ["could not be downloaded", "check the connection", "towngame.wasm.gz", "404"]),
    ("truncated data", lambda folder: (folder / "towngame.data.gz").write_bytes(
        (folder / "towngame.data.gz").read_bytes()[:5000]),
     ["arrived incomplete", "reload", "towngame.data.gz", "5000 bytes"]),
    ("damaged wasm", lambda folder: (folder / "towngame.wasm.gz").write_bytes(
        (folder / "towngame.wasm.gz").read_bytes()[:10] +
        b"\0" * ((folder / "towngame.wasm.gz").stat().st_size - 10)),
     ["arrived damaged", "towngame.wasm.gz", "SHA-256"]),
]


def error_checks(browser, web_dir, failures):
    for name, damage, words in BROKEN_PAGES:
        with tempfile.TemporaryDirectory(prefix="towngame-broken-page-") as folder:
            folder = Path(folder)
            for f in (Path(web_dir) / "page_files.txt").read_text().split() + ["page_files.txt"]:
                shutil.copy(Path(web_dir) / f, folder / f)
            damage(folder)
            server, base = serve_page(folder)
            try:
                browser.call("Page.navigate", url=base + "/index.html")
                shown = wait_for(browser, SHOWN_ERROR)
                if name == "truncated data":
                    save_shot(browser, "error")
                for w in words:
                    if w not in shown:
                        failures.append(f"{name}: the page says {shown!r}, without {w!r}")
                browser.evaluate("document.getElementById('error-dismiss').click()")
                if error_text(browser):
                    failures.append(f"{name}: the message stays after Dismiss")
                if browser.evaluate("document.title") != "towngame":
                    failures.append(f"{name}: the title is {browser.evaluate('document.title')}")
            finally:
                server.shutdown()
    browser.call("Page.navigate", url=(Path(web_dir).resolve() / "index.html").as_uri())
    shown = wait_for(browser, SHOWN_ERROR)
    if "static web server" not in shown or "scripts/web" not in shown:
        failures.append(f"from file:// the page says {shown!r}")


def main():
    source, web_dir = sys.argv[1:3]
    failures = size_problems(web_dir)
    browser = Chromium()
    server, base = serve_page(web_dir)
    failures += server_problems(base) + level_server_problems(web_dir)
    try:
        phone_checks(browser, base, failures)
        phone_start_checks(browser, base, failures)
        start_screen_checks(browser, base, failures)
        large_window_check(browser, base, failures)
        key_checks(browser, base, failures)
        screenshot_button_check(browser, base, failures)
        focus_checks(browser, base, failures)
        lost_canvas_check(browser, base, failures)
        menu_checks(browser, base, failures)
        error_checks(browser, web_dir, failures)
        level_checks(browser, source, web_dir, failures)
        plain_visit_check(browser, web_dir, failures)
        encoded_gz_check(browser, web_dir, failures)
        # On an address of their own, which no visit has cached yet; last, as
        # they take the server away.
        server.shutdown()
        server, base = serve_page(web_dir)
        loading_checks(browser, base, failures)
        offline_check(browser, server, base + "/index.html", failures)
    finally:
        browser.close()
        try:
            server.shutdown()
        except OSError:
            pass
    status = "ok" if not failures else "FAILED"
    print(f"{status}: the player's page: sizes, the server's {len(SERVER_CASES)} answers and "
          f"{len(LEVEL_SERVER_CASES)} with --levels, "
          f"a phone in portrait and landscape with touch, a large window, the loading bar on "
          f"a slow line, offline after one visit, the start screen's buttons and taps, "
          f"{len(KEY_CASES)} keys kept or left to the browser, the Screenshot button, blur, "
          f"hidden and unfocused, a lost canvas, the options menu, "
          f"levels on the page ({len(LEVEL_TROUBLES)} with troubles, one from another site), "
          f"a first visit from a plain server, .gz files sent gzip-encoded, "
          f"{len(BROKEN_PAGES)} broken downloads and file://")
    for f in failures:
        print(f"  {f}")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
