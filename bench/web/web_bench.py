"""The browser build's figures in headless Chromium: the frame benchmark
(bench/web/web_frame_bench.cpp) on web_bench.html with the cost of putting a
picture on the canvas; the time from page load to the start screen and to
the first frame on 127.0.0.1, for a fresh profile and again with the
browser's cache; and the idle game's CPU against a page that puts the same
picture on a canvas on every animation frame (the game's page presents only
changed pictures).

The idle figures come from one browser run and one window size: the game,
the every-frame page and a page that only asks for animation frames (the
least any page drawing on every frame costs) each in a tab of its own,
measured in turns while the other two are frozen, and the median taken of
the repeats. Two figures per page: the page's main thread (Chromium's
TaskDuration) and the whole browser's CPU time (every process of it, from
/proc), which also counts the compositor's and the display's work.

Usage: web_bench.py WEB_BUILD_DIR"""

import os
import statistics
import sys
import time

sys.path.insert(0, str(__import__("pathlib").Path(__file__).parents[2] / "tests" / "backend" / "web"))
from webcheck import Chromium, serve, wait_for  # noqa: E402

LOADS = 7
# Per page and repeat: a second to settle after it is thawed, then the
# measured stretch.
SETTLE_S = 1
IDLE_S = 4
REPEATS = 5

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

# Animation frames asked for and nothing done in them.
FRAMES_ONLY = """(() => {
    const next = () => requestAnimationFrame(next);
    requestAnimationFrame(next);
})()"""


def browser_cpu_s(browser):
    """CPU seconds the browser's processes (its own session) have used."""
    tick = os.sysconf("SC_CLK_TCK")
    total = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # After the name: state, ppid, pgrp, session, ..., utime, stime.
        if int(fields[3]) == browser.process.pid:
            total += int(fields[11]) + int(fields[12])
    return total / tick


def task_s(browser):
    metrics = browser.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def open_tab(browser, width=800, height=640):
    """A new tab of the window's size; its session id."""
    browser.session = None
    target = browser.call("Target.createTarget", url="about:blank")["targetId"]
    browser.session = browser.call("Target.attachToTarget", targetId=target,
                                   flatten=True)["sessionId"]
    browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=False)
    browser.call("Page.enable")
    browser.call("Performance.enable")
    return browser.session


def set_frozen(browser, session, frozen):
    browser.session = session
    browser.call("Page.setWebLifecycleState", state="frozen" if frozen else "active")
    if not frozen:
        # Frozen is hidden too; thawed, the tab is shown again.
        browser.call("Page.bringToFront")


def idle_share(browser, session):
    """The tab's main-thread time and the browser's CPU time per second of
    wall time, over IDLE_S, with the tab thawed."""
    set_frozen(browser, session, False)
    time.sleep(SETTLE_S)
    t0, m0, c0 = time.monotonic(), task_s(browser), browser_cpu_s(browser)
    time.sleep(IDLE_S)
    m1, c1, t1 = task_s(browser), browser_cpu_s(browser), time.monotonic()
    set_frozen(browser, session, True)
    return (m1 - m0) / (t1 - t0), (c1 - c0) / (t1 - t0)


def idle_figures(browser, game, picture_rgba):
    """Per page (game, every frame, frames only): the medians over REPEATS of
    (main thread, whole browser) per second, and the medians of the game's
    ratios to the every-frame page within each repeat; with the pictures
    the game put on its canvas per second."""
    every = open_tab(browser)
    browser.evaluate(f"window.picture_rgba = {picture_rgba}; {EVERY_FRAME}")
    frames = open_tab(browser)
    browser.evaluate(FRAMES_ONLY)
    tabs = {"game": game, "every": every, "frames": frames}
    for session in tabs.values():
        set_frozen(browser, session, True)
    runs = {name: [] for name in tabs}
    draws, draw_s = 0, 0.0
    for _ in range(REPEATS):
        for name, session in tabs.items():
            if name == "game":
                browser.session = game
                d0, t0 = browser.evaluate("Module.towngamePage.draws"), time.monotonic()
            runs[name].append(idle_share(browser, session))
            if name == "game":
                set_frozen(browser, game, False)
                draws += browser.evaluate("Module.towngamePage.draws") - d0
                draw_s += time.monotonic() - t0
                set_frozen(browser, game, True)
    for session in (every, frames):
        browser.session = session
        browser.call("Page.close")
    browser.session = game
    set_frozen(browser, game, False)
    medians = {name: tuple(statistics.median(r[k] for r in rs) for k in (0, 1))
               for name, rs in runs.items()}
    ratios = tuple(statistics.median(g[k] / e[k] for g, e in zip(runs["game"], runs["every"]))
                   for k in (0, 1))
    return medians, ratios, draws / draw_s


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
        game = browser.session
        loads, screens = [], []
        for n in range(LOADS):
            browser.call("Page.navigate", url=f"{base}/index.html?load={n}")
            wait_for(browser, f"location.search === '?load={n}' && typeof Module === 'object'")
            loads.append(start(browser))
            screens.append(browser.evaluate("Module.towngamePage.startScreenMs"))
        rgba = browser.evaluate("Array.from(towngameContext.getImageData(0, 0, 745, 574).data)")
        medians, ratios, draws = idle_figures(browser, game, rgba)
        browser.call("Page.navigate", url=f"{base}/web_bench.html")
        wait_for(browser, "typeof benchDone !== 'undefined' && benchDone", seconds=120)
        for line in browser.evaluate("benchLines"):
            print(f"browser {line}")
        print(f"page load to start screen: {screens[0]:.0f} ms fresh, "
              f"{statistics.median(screens[1:]):.0f} ms median of {LOADS - 1} cached loads")
        print(f"page load to first frame (a key at the start screen): {loads[0]:.0f} ms fresh, "
              f"{statistics.median(loads[1:]):.0f} ms median of {LOADS - 1} cached loads")
        print(f"idle, medians of {REPEATS} turns of {IDLE_S} s, % of a core "
              f"(page's main thread / whole browser):")
        for name, text in (("game", "the game (it put %.1f pictures a second)" % draws),
                           ("every", "a picture put every frame"),
                           ("frames", "animation frames, nothing drawn")):
            main_share, all_share = medians[name]
            print(f"  {text}: {100 * main_share:.2f}% / {100 * all_share:.2f}%")
        print(f"  the game against a picture put every frame: ratio {ratios[0]:.2f} "
              f"(main thread) / {ratios[1]:.2f} (whole browser)")
    finally:
        browser.close()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
