"""A real browser: headless Chromium opens the served page in test mode,
types keys, reads the state lines through the page's test functions, and
compares them byte for byte, and the canvas pixel for pixel (text
included), with the native game's headless run under the keys the page
recorded. Then the page opened for play draws its first frame by itself.

Usage: browser_check.py SOURCE_DIR NATIVE_BINARY WEB_BUILD_DIR"""

import base64
import functools
import http.server
import json
import sys
import threading
import time

from webcheck import Chromium, first_difference, headless_run, png_rgb, rgba_to_rgb

WIDTH, HEIGHT = 745, 574

# (key, code, virtual-key code) as the keyboard reports them.
KEYS = {"right": ("ArrowRight", "ArrowRight", 39), "left": ("ArrowLeft", "ArrowLeft", 37),
        "down": ("ArrowDown", "ArrowDown", 40), "a": ("a", "KeyA", 65), "s": ("s", "KeyS", 83)}

# Ticks to run, then keys to press (+) or release (-), in turn.
SESSION = [5, "+right", 12, "-right", 2, "+a", 3, "-a", 6, "+down", 8, "+s", 2, "-s", 4,
           "-down", "+left", 9, "-left", 15]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def wait_for(browser, expression, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(0.02)
    message = browser.evaluate("document.getElementById('message').textContent")
    raise RuntimeError(f"the page never got to {expression!r}; its message: {message!r}")


def main():
    source, native, web_dir = sys.argv[1:4]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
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
        width, height, native_picture = png_rgb(shots[ticks])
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

        browser.call("Page.navigate", url=url)
        first_frame = wait_for(browser, "location.search === '' && typeof Module === 'object' "
                                        "&& Module.towngamePage.firstFrameMs")
        print(f"page load to first frame: {first_frame:.0f} ms")
    finally:
        browser.close()
        server.shutdown()
    status = "ok" if not failures else "FAILED"
    print(f"{status}: the page in Chromium: {ticks} ticks under {record.count(chr(10))} typed "
          f"key events against the native run")
    for f in failures:
        print(f"  {f}")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
