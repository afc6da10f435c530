"""The browser build's figures in headless Chromium: the frame benchmark
(bench/web/web_frame_bench.cpp) on web_bench.html with the cost of putting a
picture on the canvas; the time from page load to the start screen and to
the first frame on 127.0.0.1, for a fresh profile and again with the
browser's cache; and the idle page's main-thread time against a page that
puts the same picture on a canvas on every animation frame, in the same
browser run (the page presents only changed pictures).

Usage: web_bench.py WEB_BUILD_DIR"""

import statistics
import sys
import time

sys.path.insert(0, str(__import__("pathlib").Path(__file__).parents[2] / "tests" / "backend" / "web"))
from webcheck import Chromium, serve, wait_for  # noqa: E402

LOADS = 7
IDLE_S = 5

# The same picture as the game's, put on a canvas of its size 60 times a
# second: what the page did before it presented only changes.
EVERY_FRAME = """(() => {
    const canvas = document.createElement('canvas');
    canvas.width = 745;
    canvas.height = 574;
    document.body.append(canvas);
    const context = canvas.getContext('2d');
    const picture = new ImageData(new Uint8ClampedArray(picture_rgba), 745, 574);
    const put = () => { context.putImageData(picture, 0, 0); requestAnimationFrame(put); };
    requestAnimationFrame(put);
})()"""


def main_thread_share(browser):
    """The page's main-thread busy time per second of wall time, over IDLE_S."""
    def busy():
        metrics = browser.call("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")
    time.sleep(1)
    t0, b0 = time.monotonic(), busy()
    time.sleep(IDLE_S)
    return (busy() - b0) / (time.monotonic() - t0)


def start(browser):
    wait_for(browser, "typeof Module === 'object' && Module.towngamePage.startScreenMs")
    browser.key(True, "Space", " ", 32)
    browser.key(False, "Space", " ", 32)
    return wait_for(browser, "Module.towngamePage.firstFrameMs")


def main():
    server, base = serve(sys.argv[1])
    browser = Chromium()
    try:
        browser.call("Performance.enable")
        loads, screens = [], []
        for n in range(LOADS):
            browser.call("Page.navigate", url=f"{base}/index.html?load={n}")
            wait_for(browser, f"location.search === '?load={n}' && typeof Module === 'object'")
            loads.append(start(browser))
            screens.append(browser.evaluate("Module.towngamePage.startScreenMs"))
        game = main_thread_share(browser)
        rgba = browser.evaluate("Array.from(towngameContext.getImageData(0, 0, 745, 574).data)")
        browser.call("Page.navigate", url="about:blank")
        time.sleep(0.5)
        browser.evaluate(f"window.picture_rgba = {rgba}; {EVERY_FRAME}")
        every_frame = main_thread_share(browser)
        browser.call("Page.navigate", url=f"{base}/web_bench.html")
        wait_for(browser, "typeof benchDone !== 'undefined' && benchDone", seconds=120)
        for line in browser.evaluate("benchLines"):
            print(f"browser {line}")
        print(f"page load to start screen: {screens[0]:.0f} ms fresh, "
              f"{statistics.median(screens[1:]):.0f} ms median of {LOADS - 1} cached loads")
        print(f"page load to first frame (a key at the start screen): {loads[0]:.0f} ms fresh, "
              f"{statistics.median(loads[1:]):.0f} ms median of {LOADS - 1} cached loads")
        print(f"idle main thread: the game {100 * game:.2f}% of a core, a picture put every "
              f"frame {100 * every_frame:.2f}%: ratio {game / every_frame:.2f}")
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
