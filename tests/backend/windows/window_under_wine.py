"""The Windows exe's window under Wine on an X display (Xvfb with openbox):
it opens with a client area of 745x574 and the caption of the dialogue
line; keys typed into it reach the game (the state lines of the run equal
those of a headless replay of the keys it recorded); Alt+Enter fills the
screen and comes back; F12 saves the picture
the headless run draws for one of those ticks, pixel for pixel; Ctrl+Q
closes it with exit code 0.

Usage: window_under_wine.py SOURCE_DIR WINE_RUN TOWNGAME_EXE
Needs DISPLAY, xdotool and xwininfo; says so and passes without them."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
from webcheck import first_difference, headless_run, png_rgb  # noqa: E402

CLIENT = (745, 574)
# How long the window may take to do what is asked (a first Wine start on a
# loaded machine takes some seconds).
PATIENCE_S = 60


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                          timeout=PATIENCE_S).stdout.strip()


def wait_until(what, test):
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        value = test()
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError(f"gave up waiting for {what}")


class StateLines:
    """The state lines of a run's standard output as they come."""

    def __init__(self, stream):
        self.raw = []
        self.thread = threading.Thread(target=self.read, args=(stream,), daemon=True)
        self.thread.start()

    def read(self, stream):
        for line in iter(stream.readline, b""):
            self.raw.append(line)

    def __call__(self):
        return [json.loads(line) for line in list(self.raw)]


def client_size(window):
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    fields = dict(line.strip().split(": ", 1) for line in info.splitlines()
                  if ": " in line)
    return int(fields.get("Width", 0)), int(fields.get("Height", 0))


# The frame rate counter's line at the top left: "FPS: 60".
FRAME_RATE_BOX = (50, 14)


def without_frame_rate(pixels, width):
    """The RGB picture with the frame rate counter's box blacked out."""
    out = bytearray(pixels)
    for y in range(FRAME_RATE_BOX[1]):
        out[3 * y * width:3 * (y * width + FRAME_RATE_BOX[0])] = bytes(3 * FRAME_RATE_BOX[0])
    return bytes(out)


def main():
    source, wine_run, exe = (str(Path(a).resolve()) for a in sys.argv[1:4])
    missing = [tool for tool in ("xdotool", "xwininfo") if not shutil.which(tool)]
    if not os.environ.get("DISPLAY") or missing:
        print(f"skipped: the window needs an X display and {', '.join(missing) or 'DISPLAY'}")
        return 0
    problems = []
    with tempfile.TemporaryDirectory(prefix="towngame-wine-window-") as folder:
        game = Path(folder)
        for part in ("pics", "data"):
            shutil.copytree(Path(source) / part, game / part)
        (game / "shots").mkdir()
        caption = json.loads(headless_run([wine_run, exe], game, 0, "")[0].splitlines()[0])[
            "Caption"]
        wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL) if shutil.which("openbox") else None
        run = subprocess.Popen([wine_run, exe, "--no-settings", "--dump-state", "-",
                                "--record", "keys.txt", "--screenshot-folder", "shots"],
                               cwd=game, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            first_word = caption.split()[0]
            window = wait_until("the window", lambda: xdotool("search", "--onlyvisible",
                                                              "--name", first_word))
            window = window.splitlines()[0]
            title = xdotool("getwindowname", window)
            if title != caption:
                problems.append(f"caption {title!r}, not {caption!r}")
            size = client_size(window)
            if size != CLIENT:
                problems.append(f"client area {size[0]}x{size[1]}, not {CLIENT[0]}x{CLIENT[1]}")
            xdotool("windowactivate", "--sync", window)
            xdotool("windowfocus", "--sync", window)
            state_lines = StateLines(run.stdout)
            start_x = wait_until("the first ticks", lambda: state_lines()[2:3])[0]["PlayerX"]
            xdotool("keydown", "Right")
            moved = wait_until("the player walking right",
                               lambda: [s for s in state_lines() if s["PlayerX"] > start_x])
            xdotool("keyup", "Right")
            tick = moved[0]["tick"]
            wait_until("a tick after the key", lambda: len(state_lines()) > tick + 5)
            xdotool("key", "a")
            wait_until("a few more ticks", lambda: len(state_lines()) > tick + 15)
            # Alt+Enter: the whole screen, and back to the window's own size.
            screen = tuple(int(v) for v in xdotool("getdisplaygeometry").split())
            xdotool("key", "alt+Return")
            try:
                wait_until("full screen", lambda: client_size(window) == screen)
                xdotool("key", "alt+Return")
                wait_until("the window again", lambda: client_size(window) == CLIENT)
            except RuntimeError as e:
                problems.append(f"Alt+Enter: {e} (client area {client_size(window)})")
            xdotool("key", "F12")
            wait_until("the screenshot", lambda: list((game / "shots").glob("*.png")))
            xdotool("key", "ctrl+q")
            run.wait(timeout=PATIENCE_S)
            state_lines.thread.join(PATIENCE_S)
            err = run.stderr.read()
        finally:
            if run.poll() is None:
                run.kill()
                run.communicate()
            if wm:
                wm.terminate()
                wm.wait()
        if run.returncode != 0:
            problems.append(f"exit code {run.returncode}: {err.decode(errors='replace')[:300]}")
        lines = b"".join(state_lines.raw)
        ticks = lines.count(b"\n") - 1
        keys = (game / "keys.txt").read_text()
        if "down 39" not in keys or "down 65" not in keys:
            problems.append(f"the typed keys are not in the record: {keys!r}")
        shot = sorted((game / "shots").glob("*.png"))[0].read_bytes()
        candidates = range(max(0, ticks - 30), ticks + 1)
        headless_lines = headless_run([wine_run, exe], game, ticks, keys)[0]
        # The window draws 60 frames a second, and the picture shows the
        # frame rate: six frames a tick draw the same.
        shots = headless_run([wine_run, exe], game, ticks, keys, 6, candidates)[1]
        if headless_lines != lines:
            problems.append(f"the window's {ticks + 1} state lines differ from the headless "
                            "replay of its record")
        w, h, pixels = png_rgb(shot)
        if (w, h) != CLIENT:
            problems.append(f"screenshot {w}x{h}")
        matches = [t for t in candidates if png_rgb(shots[t][0])[2] == pixels]
        if not matches:
            # A loaded machine may draw a frame or two fewer in a second:
            # then the frame rate counter alone may differ.
            matches = [t for t in candidates
                       if without_frame_rate(png_rgb(shots[t][0])[2], w) ==
                       without_frame_rate(pixels, w)]
        if not matches:
            if os.environ.get("TOWNGAME_KEEP_PICTURES"):
                keep = Path(os.environ["TOWNGAME_KEEP_PICTURES"])
                (keep / "window.png").write_bytes(shot)
                (keep / "headless.png").write_bytes(shots[ticks][0])
            last = png_rgb(shots[ticks][0])[2]
            problems.append("the F12 picture is the headless picture of no tick near the end "
                            f"(against the last: {first_difference(last, pixels, w)})")
        print(f"{'ok' if not problems else 'FAILED'}: window under Wine: {ticks + 1} state "
              f"lines, keys {keys.split()}, F12 picture = headless tick {matches[:1]}")
    for p in problems:
        print(f"  {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
