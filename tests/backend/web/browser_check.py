"""A real browser: headless Chromium opens the served page in test mode,
types keys, reads the state lines through the page's test functions, and
compares them byte for byte, and the canvas pixel for pixel (text
included), with the native game's headless run under the keys the page
recorded. F12 downloads the picture on screen, compressed as natively (and
without pako says on the page that it cannot), and a missing picture shows
the native error box's text on the page. Then the page opened for play
draws its first frame once a key leaves the start screen.

Usage: browser_check.py SOURCE_DIR NATIVE_BINARY WEB_BUILD_DIR"""

import base64
import json
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from webcheck import (Chromium, compression_problem, fake_gamepads, first_difference,
                      headless_run, png_rgb, rgba_to_rgb, serve, wait_for)

WIDTH, HEIGHT = 745, 574

# (key, code, virtual-key code) as the keyboard reports them.
KEYS = {"right": ("ArrowRight", "ArrowRight", 39), "left": ("ArrowLeft", "ArrowLeft", 37),
        "down": ("ArrowDown", "ArrowDown", 40), "a": ("a", "KeyA", 65), "s": ("s", "KeyS", 83)}

# Ticks to run, then keys to press (+) or release (-), in turn.
SESSION = [5, "+right", 12, "-right", 2, "+a", 3, "-a", 6, "+down", 8, "+s", 2, "-s", 4,
           "-down", "+left", 9, "-left", 15]


# Controller states in turn (pressed standard-layout buttons, left stick
# axes; None: no controller), and the input-file words of the key events
# each makes after the next tick.
GAMEPAD_STEPS = [
    ([15], [0, 0], ["1", "down", "39"]),
    ([15, 0], [0, 0], ["2", "down", "65"]),
    ([0], [0, -0.9], ["3", "up", "39", "3", "down", "38"]),
    ([2], [0.1, 0.2], ["4", "up", "65", "4", "down", "83", "4", "up", "38"]),
    (None, None, ["5", "up", "83"]),
]


def wait_for_files(folder, seconds=30):
    """The names of the finished downloads in `folder`, once there is one."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        names = sorted(p.name for p in Path(folder).iterdir())
        if names and not any(n.endswith(".crdownload") for n in names):
            return names
        time.sleep(0.02)
    return []


def native_error_text(native, source, missing):
    """The error box text of the native game when `missing` is not there."""
    with tempfile.TemporaryDirectory(prefix="towngame-missing-") as folder:
        shutil.copytree(Path(source) / "pics", Path(folder) / "pics")
        shutil.copytree(Path(source) / "data", Path(folder) / "data")
        (Path(folder) / missing).unlink()
        done = subprocess.run([native, "--headless", "--ticks", "0", "--data-dir", folder],
                              capture_output=True, text=True, timeout=60)
        first = done.stderr.splitlines()[0]
        if not first.startswith("error: "):
            raise RuntimeError(f"the native game reported {done.stderr!r}")
        return first[len("error: "):]


def main():
    source, native, web_dir = sys.argv[1:4]
    server, base = serve(web_dir)
    url = base + "/index.html"
    browser = Chromium()
    failures = []
    try:
        browser.call("Page.navigate", url=url + "?test")
        wait_for(browser, "typeof Module === 'object' && Module.towngamePage.ready")
        problem = browser.evaluate("towngameTest.start('')")
        if problem:
            raise RuntimeError(f"the test start failed: {problem}")
        ticks = 0
        for step in SESSION:
            if isinstance(step, int):
                browser.evaluate(f"towngameTest.run({step}).length")
                ticks += step
            else:
                key, code, vk = KEYS[step[1:]]
                browser.key(step[0] == "+", code, key, vk)
        page_lines = browser.evaluate("towngameTest.run(0)").encode()
        record = browser.evaluate("towngameTest.record()")
        canvas = rgba_to_rgb(base64.b64decode(browser.evaluate("towngameTest.canvas()")))
        picture = rgba_to_rgb(base64.b64decode(browser.evaluate("towngameTest.picture()")))
        title = browser.evaluate("document.title")

        native_lines, shots = headless_run([native], source, ticks, record, 1, (ticks,))
        if record.count("\n") != sum(1 for s in SESSION if isinstance(s, str)):
            failures.append(f"the page recorded {record.count(chr(10))} key events:\n{record}")
        if page_lines != native_lines:
            a, b = native_lines.splitlines(), page_lines.splitlines()
            i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
            failures.append(f"state lines differ from line {i + 1} on ({len(a)} native, "
                            f"{len(b)} in the page)")
        width, height, native_picture = png_rgb(shots[ticks][0])
        red = sum(1 for y in range(60) for x in range(60)
                  if canvas[3 * (y * WIDTH + x):3 * (y * WIDTH + x) + 3] == b"\xff\0\0")
        if red == 0:
            failures.append("the canvas shows no red debug text in its top-left corner")
        for name, pixels in (("canvas", canvas), ("test picture", picture)):
            difference = first_difference(native_picture, pixels, width)
            if (width, height) != (WIDTH, HEIGHT) or difference:
                failures.append(f"the {name} at tick {ticks} is not the native screenshot: "
                                f"{difference}")
        caption = json.loads(native_lines.splitlines()[-1])["Caption"]
        if title != caption:
            failures.append(f"the page title is {title!r}, the caption {caption!r}")

        # F12 downloads the picture on screen; the session sees it with the
        # next tick's events, before that tick's frame.
        with tempfile.TemporaryDirectory(prefix="towngame-download-") as downloads:
            browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
            browser.key(True, "F12", "F12", 123)
            browser.key(False, "F12", "F12", 123)
            browser.evaluate("towngameTest.run(1).length")
            names = wait_for_files(downloads)
            if len(names) != 1 or not names[0].startswith("towngame-") \
                    or not names[0].endswith(".png"):
                failures.append(f"F12 downloaded {names}, not one towngame-*.png")
            else:
                download = (Path(downloads) / names[0]).read_bytes()
                shot = png_rgb(download)
                difference = first_difference(canvas, shot[2], WIDTH)
                if shot[:2] != (WIDTH, HEIGHT) or difference:
                    failures.append(f"the F12 download is not the canvas: {difference}")
                size = compression_problem(download, shots[ticks][0])
                if size:
                    failures.append(f"the F12 download: {size}")

        # Without pako the page cannot compress: F12 says so on the page.
        browser.evaluate("delete globalThis.pako")
        browser.key(True, "F12", "F12", 123)
        browser.key(False, "F12", "F12", 123)
        browser.evaluate("towngameTest.run(1).length")
        shown = browser.evaluate("document.getElementById('message').textContent")
        if "cannot compress" not in shown or "pako_deflate.min.js did not load" not in shown:
            failures.append(f"F12 without pako shows {shown!r} on the page")

        # Game controllers through the Gamepad API's standard layout, as the
        # native map has them: d-pad and left stick walk, south jumps, west
        # punches; a controller that goes lets go of its keys.
        browser.evaluate("towngameTest.start('')")
        got = []
        for buttons, axes, expected in GAMEPAD_STEPS:
            browser.evaluate(fake_gamepads(buttons, axes))
            before = browser.evaluate("towngameTest.record()")
            browser.evaluate("towngameTest.run(1).length")
            after = browser.evaluate("towngameTest.record()")
            got.append(after[len(before):].split())
            if got[-1] != expected:
                failures.append(f"controller {buttons} {axes}: the game got {got[-1]}, "
                                f"not {expected}")

        # A picture missing: the page shows the native error box's text.
        missing = "pics/gfx/dialog/Anführung.bmp"
        expected = native_error_text(native, source, missing)
        browser.evaluate(f"Module.FS.unlink('/{missing}')")
        browser.evaluate("towngameTest.start('')")
        shown = browser.evaluate("[getComputedStyle(document.getElementById('message')).display, "
                                 "document.getElementById('message').textContent]")
        if shown != ["block", "towngame" + expected]:
            failures.append(f"with {missing} missing the page shows {shown}, not the message "
                            f"{expected!r}")

        browser.call("Page.navigate", url=url)
        wait_for(browser, "location.search === '' && typeof Module === 'object' "
                          "&& Module.towngamePage.startScreenMs")
        browser.key(True, "Space", " ", 32)
        browser.key(False, "Space", " ", 32)
        first_frame = wait_for(browser, "location.search === '' && typeof Module === 'object' "
                                        "&& Module.towngamePage.firstFrameMs")
        print(f"page load to first frame: {first_frame:.0f} ms")
    finally:
        browser.close()
        server.shutdown()
    status = "ok" if not failures else "FAILED"
    print(f"{status}: the page in Chromium: state lines and canvas after {ticks} ticks under "
          f"{record.count(chr(10))} typed key events as natively; the F12 download, compressed, "
          f"and F12's message without pako; {len(GAMEPAD_STEPS)} controller states; the error "
          f"message for a missing picture")
    for f in failures:
        print(f"  {f}")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
