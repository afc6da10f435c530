"""The browser build's figures in headless Chromium: the frame benchmark
(bench/web/web_frame_bench.cpp) on web_bench.html with the cost of putting a
picture on the canvas, and the time from page load to the first frame on
127.0.0.1, for a fresh profile and again with the browser's cache.

Usage: web_bench.py WEB_BUILD_DIR"""

import statistics
import sys

sys.path.insert(0, str(__import__("pathlib").Path(__file__).parents[2] / "tests" / "backend" / "web"))
from webcheck import Chromium, serve, wait_for  # noqa: E402

LOADS = 7


def main():
    server, base = serve(sys.argv[1])
    browser = Chromium()
    try:
        loads = []
        for n in range(LOADS):
            browser.call("Page.navigate", url=f"{base}/index.html?load={n}")
            loads.append(wait_for(browser, f"location.search === '?load={n}' && "
                                           "typeof Module === 'object' && "
                                           "Module.towngamePage.firstFrameMs"))
        browser.call("Page.navigate", url=f"{base}/web_bench.html")
        wait_for(browser, "typeof benchDone !== 'undefined' && benchDone", seconds=120)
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
