"""The page as a player meets it, in headless Chromium, served as
scripts/web serves it (gzip, only the page's files): the download's size
against its targets; the server sends only the page's files, gzip and cache
headers; a phone (390x844 and 844x390, touch) sees the whole
picture beside or above the touch controls, whose d-pad and Jump give the
game the keyboard's keys; a large window is filled; on a slow line the
loading bar shows and advances, and after one visit the page starts with the
server gone; only the game's keys are kept from the browser; keys are let go
when the page loses the focus; no ticks while the page is hidden, and
frames go on while it is unfocused; the Screenshot button downloads the
picture; a level dropped on the page or named by
?level= is played; a missing or truncated file and file:// are explained in
English; a bad setting kept by the page is shown and its default used; the
options menu, opened by Escape, rebinds Jump to Space by the key
pressed, stops the ticks while open, keeps only key_jump in localStorage,
and the binding holds after a reload; the Options button opens it and a
click takes the line under it, one beside the picture closes it.

Usage: page_check.py SOURCE_DIR WEB_BUILD_DIR
With TOWNGAME_WEB_SHOTS=FOLDER the screens it sees are saved there."""

import base64
import gzip
import json
import os
import shutil
import sys
import tempfile
import time
import urllib.error
import urllib.request
from pathlib import Path

from webcheck import Chromium, serve, wait_for

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "scripts"))
from serve_page import serve_page  # noqa: E402

WIDTH, HEIGHT = 745, 574
# What a player downloads, at most, in bytes (600 KB and 220 KB, decimal): as
# a plain static server sends the files, and gzip-compressed.
MOST_PLAIN = 600_000
MOST_GZIP = 220_000
# Only for browsers without a gzip decoder, and the icons a browser fetches
# when the page is installed.
NOT_LOADED = {"towngame.data", "icon-128.png", "icon-256.png"}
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


def phone_checks(browser, base, failures):
    for name, (w, h) in (("phone_portrait", (390, 844)), ("phone_landscape", (844, 390))):
        browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=3,
                     mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.call("Page.navigate", url=base + "/index.html?test")
        wait_for(browser, "typeof Module === 'object' && Module.towngamePage.ready")
        browser.evaluate("towngameTest.start('')")
        # Where the pointer is not coarse, the first touch shows the controls.
        for kind in ("touchStart", "touchEnd"):
            browser.call("Input.dispatchTouchEvent", type=kind,
                         touchPoints=[{"x": w / 2, "y": 2}] if kind == "touchStart" else [])
        if not browser.evaluate("document.body.classList.contains('touch')"):
            failures.append(f"{name}: a touch screen gets no touch controls")
            continue
        view = rect(browser, "#view")
        if view[0] < 0 or view[1] < 0 or view[2] > w + 0.5 or view[3] > h + 0.5:
            failures.append(f"{name}: the picture {view} is not inside the {w}x{h} viewport")
        for control in ("#dpad", "#actions"):
            if overlap(view, rect(browser, control)):
                failures.append(f"{name}: {control} covers the picture {view}")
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


# The page's settings in localStorage.
STORED_JS = ("Object.fromEntries(Object.keys(localStorage).filter((k) => "
             "k.startsWith('towngame.')).map((k) => [k, localStorage.getItem(k)]))")
# The menu's chosen line on the canvas: the rows of its band's colour.
CHOSEN_ROWS_JS = ("(() => { const d = towngameContext.getImageData(0, 0, towngameCanvas.width, "
                  "towngameCanvas.height).data; const rows = []; for (let y = 0; y < "
                  "towngameCanvas.height; ++y) { const i = (y * towngameCanvas.width + "
                  "372) * 4; if (d[i] === 255 && d[i + 1] === 200 && d[i + 2] === 90) "
                  "rows.push(y); } return rows; })()")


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
    # A kept value the game cannot use is shown, and its default used.
    browser.evaluate("localStorage.clear(); localStorage.setItem('towngame.key_jump', 'Spcae')")
    open_play(browser, base + "/index.html")
    shown = error_text(browser) or ""
    for words in ("not one the game can use", "Options menu", "key_jump", "Spcae", "Space"):
        if words not in shown:
            failures.append(f"a bad key_jump kept by the page shows {shown!r}, without {words!r}")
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
    view = rect(browser, "#view")
    on_view = lambda px, py: (view[0] + (px + 0.5) / WIDTH * (view[2] - view[0]),  # noqa: E731
                              view[1] + (py + 0.5) / HEIGHT * (view[3] - view[1]))
    keys_row = browser.evaluate(CHOSEN_ROWS_JS)
    if not keys_row:
        failures.append("the open menu shows no chosen line")
        return
    # The first screen's chosen line is Keys: clicked, the Keys screen opens
    # with its first line chosen, higher up.
    click(browser, *on_view(372, (keys_row[0] + keys_row[-1]) / 2))
    up_row = browser.evaluate(CHOSEN_ROWS_JS)
    if not menu_shown(browser) or not up_row or up_row[0] >= keys_row[0]:
        failures.append(f"a click on the Keys line: the chosen line went from rows "
                        f"{keys_row[:1]} to {up_row[:1]}")
    # Beside the picture: the menu closes, and nothing was written.
    click(browser, max(1, view[0] / 2), (view[1] + view[3]) / 2)
    if menu_shown(browser):
        failures.append("a click beside the picture does not close the menu")
    stored = browser.evaluate(STORED_JS)
    if stored != {"towngame.key_jump": "Space"}:
        failures.append(f"after the clicks, localStorage holds {stored}")

    # A controller (the standard layout's button numbers): Start opens the
    # menu, south takes the chosen line, east goes back, Start closes.
    for buttons, shown, what in [([9], True, "Start"), ([], True, "Start let go"),
                                 ([0], True, "south"), ([], True, "south let go"),
                                 ([1], True, "east"), ([], True, "east let go"),
                                 ([9], False, "Start again")]:
        pressed = [{"pressed": b in buttons} for b in range(17)]
        pad = {"index": 0, "connected": True, "buttons": pressed, "axes": [0, 0, 0, 0]}
        browser.evaluate(f"navigator.getGamepads = () => [{json.dumps(pad)}]")
        frames(browser, 3)
        if menu_shown(browser) != shown:
            failures.append(f"the controller's {what}: the menu is "
                            f"{'shown' if menu_shown(browser) else 'closed'}")
        if what == "south" and browser.evaluate(CHOSEN_ROWS_JS) == keys_row:
            failures.append("the controller's south button does not take the chosen line")
        if what == "east" and browser.evaluate(CHOSEN_ROWS_JS) != keys_row:
            failures.append("the controller's east button does not go back")
    if browser.evaluate("Module.towngamePage.gameKeys") != [65]:
        failures.append(f"the controller in the menu gave the game "
                        f"{browser.evaluate('Module.towngamePage.gameKeys')}")
    browser.evaluate("localStorage.clear()")


def level_checks(browser, source, web_dir, failures):
    """A level dropped on the page, and one from ?level=, restart the game
    on it (its ticks begin again, its picture is its own); the dropped one is
    kept, and on the next visit the options menu's Levels screen plays it."""
    with tempfile.TemporaryDirectory(prefix="towngame-level-page-") as folder:
        for name in (Path(web_dir) / "page_files.txt").read_text().split() + ["page_files.txt"]:
            shutil.copy(Path(web_dir) / name, Path(folder) / name)
        level = "[Allg]\npos_x=120\npos_y=90\n"
        (Path(folder) / "empty.ini").write_text(level)
        server, base = serve(folder)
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
            # Kept for the next visit: the options menu's Levels screen plays it.
            open_play(browser, base + "/index.html")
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
        finally:
            server.shutdown()


# Damage done to a copy of the page, and what the page must say.
BROKEN_PAGES = [
    ("missing wasm", lambda folder: (folder / "towngame.wasm").unlink(),
     ["could not be downloaded", "check the connection", "towngame.wasm", "404"]),
    ("truncated data", lambda folder: (folder / "towngame.data.gz").write_bytes(
        (folder / "towngame.data.gz").read_bytes()[:5000]),
     ["arrived incomplete", "reload", "towngame.data.gz", "5000 bytes"]),
    ("damaged wasm", lambda folder: (folder / "towngame.wasm").write_bytes(
        b"\0" * (folder / "towngame.wasm").stat().st_size),
     ["arrived damaged", "towngame.wasm", "SHA-256"]),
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
    failures += server_problems(base)
    try:
        phone_checks(browser, base, failures)
        large_window_check(browser, base, failures)
        key_checks(browser, base, failures)
        screenshot_button_check(browser, base, failures)
        focus_checks(browser, base, failures)
        menu_checks(browser, base, failures)
        error_checks(browser, web_dir, failures)
        level_checks(browser, source, web_dir, failures)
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
    print(f"{status}: the player's page: sizes, the server's {len(SERVER_CASES)} answers, "
          f"a phone in portrait and landscape with touch, a large window, the loading bar on "
          f"a slow line, offline after one visit, {len(KEY_CASES)} keys kept or left to the "
          f"browser, the Screenshot button, blur, hidden and unfocused, the options menu, "
          f"levels on the page, "
          f"{len(BROKEN_PAGES)} broken downloads and file://")
    for f in failures:
        print(f"  {f}")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
