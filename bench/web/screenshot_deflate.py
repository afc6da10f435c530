"""The ways the browser build can compress a screenshot, measured on the
sample level's screenshots (ticks 0 and 300 of a key session): the bytes of
the PNG file each gives and the time each takes to compress the filtered
rows of the game's PNG encoder (the canvas: to encode the whole picture).

- natively: zlib at level 9 (Python's zlib, the system's zlib the game links);
- under node: node's zlib.deflateSync at level 9, and pako at level 9;
- in headless Chromium: pako at level 9, CompressionStream('deflate'), and
  the canvas's own PNG encoder (putImageData, then toBlob), whose pixels are
  checked against the native screenshot.

Then a screenshot whole (filtering, deflate, the file written), as the
player gets it: F12 on the page in test mode (the tick it is taken in, less
a tick without), and --screenshot in the node runner and the native game (a
run of 0 ticks with one, less one without).

Each time is the median of ROUNDS runs after WARM_UP runs.

Usage: screenshot_deflate.py SOURCE_DIR NATIVE_BINARY WEB_BUILD_DIR"""

import base64
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "tests" / "backend" / "web"))
from webcheck import (Chromium, first_difference, headless_run, key_session, png_rgb,  # noqa: E402
                      serve, wait_for)

TICKS = (0, 300)
WARM_UP, ROUNDS = 3, 15
HERE = Path(__file__).parent


def idat(png):
    """The PNG's image data (its IDAT chunks joined), and the bytes of the
    file around it (signature, IHDR, chunk headers, IEND)."""
    at, data = 8, b""
    while at < len(png):
        (length,) = struct.unpack(">I", png[at:at + 4])
        if png[at + 4:at + 8] == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    return data, len(png) - len(data)


def timed(call):
    for _ in range(WARM_UP):
        out = call()
    times = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        out = call()
        times.append((time.perf_counter() - start) * 1000)
    return out, statistics.median(times)


def page_screenshot_ms(browser, base):
    """F12 on the page, from its key to the download offered."""
    browser.call("Page.navigate", url=f"{base}/index.html?test")
    wait_for(browser, "typeof Module === 'object' && Module.towngamePage.ready")
    browser.evaluate("towngameTest.start('')")
    browser.call("Browser.setDownloadBehavior", behavior="deny")
    tick = ("(() => { const start = performance.now(); towngameTest.run(1); "
            "return performance.now() - start; })()")
    with_shot, without = [], []
    for n in range(WARM_UP + ROUNDS):
        without.append(browser.evaluate(tick))
        browser.key(True, "F12", "F12", 123)
        browser.key(False, "F12", "F12", 123)
        with_shot.append(browser.evaluate(tick))
    return statistics.median(with_shot[WARM_UP:]) - statistics.median(without[WARM_UP:])


def runner_screenshot_ms(runner, source, work):
    """--screenshot in a headless run: a run of 0 ticks with one, less one
    without."""
    command = runner + ["--headless", "--ticks", "0", "--data-dir", source]
    shot = command + ["--screenshot", f"0:{work / 'runner.png'}"]
    return (timed(lambda: subprocess.run(shot, check=True, capture_output=True))[1] -
            timed(lambda: subprocess.run(command, check=True, capture_output=True))[1])


def main():
    source, native, web_build = sys.argv[1:4]
    _, shots = headless_run([native], source, max(TICKS), key_session(11, max(TICKS)), 1, TICKS)
    rows = []
    with tempfile.TemporaryDirectory(prefix="towngame-deflate-bench-") as work:
        work = Path(work)
        shutil.copy(Path(web_build) / "pako_deflate.min.js", work)
        shutil.copy(HERE / "screenshot_deflate.html", work / "index.html")
        pictures = {}
        for t in TICKS:
            png = shots[t][0]
            compressed, around = idat(png)
            raw = zlib.decompress(compressed)
            width, height, rgb = png_rgb(png)
            pictures[t] = (width, height, rgb, around, raw, compressed)
            (work / f"raw{t}.bin").write_bytes(raw)
            rgba = bytearray(width * height * 4)
            rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = \
                rgb[0::3], rgb[1::3], rgb[2::3], b"\xff" * (width * height)
            (work / f"rgba{t}.bin").write_bytes(bytes(rgba))
            level9, ms = timed(lambda: zlib.compress(raw, 9))
            same = ", the game's own file" if level9 == compressed else ", NOT the game's file"
            rows.append((t, "native: zlib level 9" + same, around + len(level9), ms))
            rows.append((t, "stored blocks, uncompressed (the browser build before pako)",
                         around + 2 + len(raw) + 5 * -(-len(raw) // 65535) + 4, None))

        node = subprocess.run(["node", str(HERE / "screenshot_deflate_node.js"), str(work),
                               *map(str, TICKS), str(WARM_UP), str(ROUNDS)],
                              capture_output=True, text=True, timeout=600,
                              env=dict(os.environ, NODE_PATH="/usr/share/nodejs"))
        if node.returncode != 0:
            raise RuntimeError(f"the node measurement failed: {node.stderr}")
        for line in node.stdout.splitlines():
            entry = json.loads(line)
            rows.append((entry["tick"], entry["name"],
                         pictures[entry["tick"]][3] + entry["bytes"], entry["ms"]))

        native_ms = runner_screenshot_ms([native], source, work)
        node_ms = runner_screenshot_ms(["node", str(Path(web_build) / "towngame_node.js")],
                                       source, work)
        server, base = serve(str(work))
        build_server, base_of_build = serve(web_build)
        browser = Chromium()
        try:
            browser.call("Page.navigate", url=f"{base}/index.html")
            wait_for(browser, "typeof benchReady !== 'undefined' && benchReady")
            for t in TICKS:
                width, height, rgb, around, raw, compressed = pictures[t]
                results = browser.evaluate(
                    f"benchPicture({t}, {width}, {height}, {WARM_UP}, {ROUNDS})")
                for entry in results:
                    name, size = entry["name"], entry["bytes"]
                    if "png" in entry:
                        shown = png_rgb(base64.b64decode(entry["png"]))
                        difference = first_difference(rgb, shown[2], width)
                        name += ", pixels " + ("as natively" if not difference else difference)
                    elif "zlib" in entry:
                        stream = base64.b64decode(entry["zlib"])
                        same = zlib.decompress(stream) == raw
                        name += ", inflates " + ("to the rows" if same else "WRONG")
                        if stream == compressed:
                            name += ", the native file's bytes"
                        size += around
                    rows.append((t, name, size, entry["ms"]))
            page_ms = page_screenshot_ms(browser, base_of_build)
        finally:
            browser.close()
            server.shutdown()
            build_server.shutdown()

    print(f"{'tick':>4}  {'PNG bytes':>9}  {'ms':>7}  way")
    for t, name, size, ms in rows:
        shown_ms = f"{ms:7.2f}" if ms is not None else "      -"
        print(f"{t:>4}  {size:>9}  {shown_ms}  {name}")
    print(f"a screenshot whole, the sample level at its start: F12 on the page {page_ms:.1f} ms; "
          f"--screenshot {node_ms:.1f} ms in the node runner, {native_ms:.1f} ms natively")
    return 0


if __name__ == "__main__":
    sys.exit(main())
