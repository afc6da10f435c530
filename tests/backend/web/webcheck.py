"""Shared by the web checks: PNG pixels, runs of the native and the node
build's headless runner, key sessions, a hostile level, a fake game
controller, and a headless Chromium driven over --remote-debugging-pipe."""

import fcntl
import functools
import http.server
import json
import os
import random
import select
import shutil
import signal
import stat
import struct
import subprocess
import tempfile
import threading
import time
import zlib
from pathlib import Path


def png_rgb(data):
    """(width, height, bytes of R, G, B per pixel) of an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"PNG kind not handled: depth {depth}, colour {colour}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    pixels = b"".join(rows)
    if channels == 4:
        pixels = b"".join(pixels[i:i + 3] for i in range(0, len(pixels), 4))
    return width, height, pixels


# A screenshot of ours is compressed as natively, by zlib at its best level
# or a deflate as good: at most this many times the size of the native
# game's file of the same picture. Stored blocks come to 30 times, the
# canvas's own PNG encoder twice, zlib's fastest level one and a half.
MOST_OVER_NATIVE = 1.25


def compression_problem(png, native_png):
    """What is wrong with the size of screenshot `png` against the native
    file of the same picture, as text; None when it is compressed."""
    if len(png) <= len(native_png) * MOST_OVER_NATIVE:
        return None
    return (f"{len(png)} bytes, not compressed as natively: more than {MOST_OVER_NATIVE} times "
            f"the native file's {len(native_png)}")


def rgba_to_rgb(rgba):
    out = bytearray(len(rgba) // 4 * 3)
    out[0::3], out[1::3], out[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
    return bytes(out)


def first_difference(a, b, width):
    """Where two RGB pictures first differ, as text; None when equal."""
    if a == b:
        return None
    if len(a) != len(b):
        return f"sizes differ: {len(a)} and {len(b)} bytes"
    i = next(k for k in range(len(a)) if a[k] != b[k]) // 3
    count = sum(1 for k in range(0, len(a), 3) if a[k:k + 3] != b[k:k + 3])
    return (f"{count} pixels differ, the first at ({i % width}, {i // width}): "
            f"{a[3 * i:3 * i + 3].hex()} against {b[3 * i:3 * i + 3].hex()}")


def key_session(seed, ticks, keys=(37, 38, 39, 40, 65, 83, 88, 89)):
    """An input file of presses and releases of the game's keys."""
    rng = random.Random(seed)
    held, lines = set(), []
    for tick in range(ticks):
        for _ in range(rng.choice((0, 0, 1, 2))):
            key = rng.choice(keys)
            lines.append(f"{tick} {'up' if key in held else 'down'} {key}")
            held ^= {key}
    return "\n".join(lines) + "\n"


def hostile_level(source, folder):
    """A data folder holding the game's pictures and a level of extreme
    values: coordinates at the 32-bit ends, types outside every list."""
    folder = Path(folder)
    shutil.copytree(Path(source) / "pics", folder / "pics")
    (folder / "data").mkdir()
    shutil.copy(Path(source) / "data" / "npc.txt", folder / "data" / "npc.txt")
    top, bottom = 2**31 - 1, -2**31
    huge = [top, bottom, top - 20, bottom + 20, top // 39, bottom // 39 - 1, 0, -1]
    lines = ["[Allg]", "pos_x=2147483600", "pos_y=-7", "[Stone]"]
    for n in range(1, 41):
        k = n % 8
        lines += [f"X{n}={huge[k]}", f"Y{n}={huge[(k + 1) % 8]}",
                  f"T{n}={[99, -11, 16, 7, 2, 5, 3, bottom][k]}"]
    lines.append("[Wall]")
    for n in range(1, 41):
        k = n % 8
        lines += [f"X{n}={huge[(k + 2) % 8]}", f"Y{n}={huge[(k + 3) % 8]}",
                  f"T{n}={[12, -1, 10, top, 5, 8, 1, 3][k]}",
                  f"G{n}={[-17, 10, 0, top, 9, 1, -16, bottom][k]}"]
    lines.append("[Enemy]")
    for n in range(1, 21):
        k = n % 8
        lines += [f"X{n}={[310, top, bottom, 5, -300, 0, top - 1, 40][k]}",
                  f"Y{n}={[200, bottom, top, -5, 300, 0, 2, 99][k]}",
                  f"T{n}={[12, 1, 2, -1, top, 0, 11, bottom][k]}",
                  f"E{n}={huge[k]}", f"S{n}={huge[(k + 5) % 8]}"]
    (folder / "data" / "test.ini").write_text("\n".join(lines) + "\n")
    return folder


def headless_run(command, data_dir, ticks, script, frames_per_tick=1, screenshots=()):
    """Runs `command` (the native binary, or node and the node runner)
    headless in `data_dir`; returns the state lines and, by tick, the
    screenshots' PNG bytes and permission bits."""
    with tempfile.TemporaryDirectory(prefix="towngame-webcheck-") as work:
        work = Path(work)
        (work / "input.txt").write_text(script)
        args = list(command) + ["--headless", "--ticks", str(ticks), "--frames-per-tick",
                                str(frames_per_tick), "--input", str(work / "input.txt"),
                                "--dump-state", str(work / "state.txt"), "--data-dir", str(data_dir)]
        for t in screenshots:
            args += ["--screenshot", f"{t}:{work / f'shot{t}.png'}"]
        done = subprocess.run(args, capture_output=True, timeout=300)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} exited with {done.returncode}: "
                               f"{done.stderr.decode(errors='replace')}")
        shots = {t: ((work / f"shot{t}.png").read_bytes(),
                     stat.S_IMODE((work / f"shot{t}.png").stat().st_mode)) for t in screenshots}
        return (work / "state.txt").read_bytes(), shots


def run_differences(native, other, other_name, shots):
    """What differs between the native headless run and another build's,
    each as headless_run returns it: the first differing state line, and
    each screenshot's pixels and compression."""
    (native_lines, native_shots), (other_lines, other_shots) = native, other
    failures = []
    if native_lines != other_lines:
        a, b = native_lines.splitlines(), other_lines.splitlines()
        i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
        failures.append(f"state lines differ from line {i + 1} on ({len(a)} native, "
                        f"{len(b)} {other_name} lines)")
    for t in shots:
        wn, hn, pn = png_rgb(native_shots[t][0])
        wo, ho, po = png_rgb(other_shots[t][0])
        difference = first_difference(pn, po, wn) if (wn, hn) == (wo, ho) else \
            f"sizes {wn}x{hn} and {wo}x{ho}"
        if difference:
            failures.append(f"screenshot of tick {t}: {difference}")
        size = compression_problem(other_shots[t][0], native_shots[t][0])
        if size:
            failures.append(f"screenshot of tick {t}: {size}")
    return failures


def report(name, native_lines, shots, failures):
    """Prints one comparison's outcome; true when nothing differed."""
    lines = native_lines.count(b"\n")
    print(f"{'ok' if not failures else 'FAILED'}: {name}: {lines} state lines, "
          f"{len(shots)} screenshots")
    for f in failures:
        print(f"  {f}")
    return not failures


def fake_gamepads(buttons, axes):
    """Script that makes navigator.getGamepads report one such controller."""
    if buttons is None:
        return "navigator.getGamepads = () => []"
    pressed = [{"pressed": b in buttons} for b in range(17)]
    pad = {"index": 0, "connected": True, "mapping": "standard", "buttons": pressed,
           "axes": axes + [0, 0]}
    return (f"navigator.getGamepads = () => [{json.dumps(pad)}]; "
            f"dispatchEvent(new Event('gamepadconnected'))")


# The longest a debugging command may take before the check gives up.
CALL_TIMEOUT_S = 60


class Chromium:
    """A headless Chromium with a fresh profile, driven over
    --remote-debugging-pipe: commands to its fd 3, answers from its fd 4,
    each message JSON ended by a NUL byte."""

    def __init__(self, executable="chromium", width=800, height=640):
        self.profile = tempfile.TemporaryDirectory(prefix="towngame-chromium-",
                                                   ignore_cleanup_errors=True)
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        args = [executable, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-proxy-server", "--disable-dev-shm-usage",
                "--remote-debugging-pipe",
                f"--user-data-dir={self.profile.name}", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def child_fds():
            # Out of the way first: either end may already be fd 3 or 4.
            read_end = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            write_end = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)

        # In a process group of its own, so that its helpers go with it.
        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=child_fds,
                                        start_new_session=True, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None
        try:
            target = self.call("Target.createTarget", url="about:blank")["targetId"]
            self.session = self.call("Target.attachToTarget", targetId=target,
                                     flatten=True)["sessionId"]
            # The new headless mode's window size is the outer one: set the
            # page's own.
            self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=1, mobile=False)
            self.call("Page.enable")
        except BaseException:
            self.close()
            raise

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session is not None:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                ready, _, _ = select.select([self.from_browser], [], [], CALL_TIMEOUT_S)
                if not ready:
                    raise RuntimeError(f"{method}: chromium gave no answer within "
                                       f"{CALL_TIMEOUT_S} s")
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("chromium closed its debugging pipe")
                self.buffer += chunk
            raw, self.buffer = self.buffer.split(b"\0", 1)
            answer = json.loads(raw)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def key(self, down, code, key, vk):
        self.call("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", key=key,
                  code=code, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)

    def close(self):
        try:
            self.session = None
            self.call("Browser.close")
            self.process.wait(timeout=10)
        except (OSError, RuntimeError, subprocess.TimeoutExpired):
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        self.profile.cleanup()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """Serves `folder` on 127.0.0.1 at a free port from a daemon thread;
    returns the server (to shut down) and its base URL."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def wait_for(browser, expression, seconds=30):
    """The page's value of `expression` once it is true; an error naming the
    expression and the page's message line when it never gets there."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = browser.evaluate(expression)
        if value:
            return value
        time.sleep(0.02)
    message = browser.evaluate(
        "document.getElementById('message') ? document.getElementById('message').textContent : ''")
    raise RuntimeError(f"the page never got to {expression!r}; its message: {message!r}")
