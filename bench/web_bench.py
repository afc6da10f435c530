"""The browser build's figures in headless Chromium: the frame benchmark
(bench/web_frame_bench.cpp) on web_bench.html with the cost of putting a
picture on the canvas, and the time from page load to the first frame on
127.0.0.1, for a fresh profile and again with the browser's cache.

Usage: web_bench.py WEB_BUILD_DIR"""

import functools
import http.server
import statistics
import sys
import threading
import time

sys.path.insert(0, str(__import__("pathlib").Path(__file__).parent.parent / "tests" / "web"))
from webcheck import Chromium  # noqa: E402

LOADS = 7


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def wait_for(browser, expression, seconds=120):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(0.02)
    raise RuntimeError(f"the page never got to {expression!r}")


def main():
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=sys.argv[1]))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}"
    browser = Chromium()
    try:
        loads = []
        for n in range(LOADS):
            browser.call("Page.navigate", url=f"{base}/index.html?load={n}")
            loads.append(wait_for(browser, f"location.search === '?load={n}' && "
                                           "typeof Module === 'object' && "
                                           "Module.towngamePage.firstFrameMs"))
        browser.call("Page.navigate", url=f"{base}/web_bench.html")
        wait_for(browser, "typeof benchDone !== 'undefined' && benchDone")
        for line in browser.evaluate("benchLines"):
            print(f"browser {line}")
        print(f"page load to first frame: {loads[0]:.0f} ms fresh, "
              f"{statistics.median(loads[1:]):.0f} ms median of {LOADS - 1} cached loads")
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
