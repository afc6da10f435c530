"""The Windows exe's window under Wine on an X display (Xvfb with openbox):
it opens with a client area of 745x574 and the caption of the dialogue
line; keys typed into it reach the game (the state lines of the run equal
those of a headless replay of the keys it recorded); Alt+Enter fills the
screen and comes back; F12 saves the picture
the headless run draws for one of those ticks, pixel for pixel; Ctrl+Q
closes it with exit code 0. The options menu, with a fresh settings file in
the prefix's %APPDATA%: Escape opens it over the picture and the ticks stop,
Jump is rebound to Space by pressing it, which writes the one line
`key_jump = Space`, an F12 picture taken under it has no menu, and once
Escape closes it Space jumps and A does nothing.

Usage: window_under_wine.py SOURCE_DIR WINE_RUN TOWNGAME_EXE
Needs DISPLAY, xdotool and xwininfo; says so and passes without them."""

import json
import os
import shutil
import struct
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


def record_so_far(game, name):
    """The record of the running game as far as it has come: under its
    temporary name beside the file until the run ends
    (docs/reliability.md)."""
    parts = sorted(game.glob(f".{name}.towngame-*"))
    return parts[0].read_text() if parts else ""


def xwininfo_fields(window):
    """What xwininfo says of the window, by name ("Width", "Absolute
    upper-left X"...)."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    return dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)


def client_size(window):
    fields = xwininfo_fields(window)
    return int(fields.get("Width", 0)), int(fields.get("Height", 0))


# The frame rate counter's line at the top left: "FPS: 60".
FRAME_RATE_BOX = (50, 14)


def without_frame_rate(pixels, width):
    """The RGB picture with the frame rate counter's box blacked out."""
    out = bytearray(pixels)
    for y in range(FRAME_RATE_BOX[1]):
        out[3 * y * width:3 * (y * width + FRAME_RATE_BOX[0])] = bytes(3 * FRAME_RATE_BOX[0])
    return bytes(out)


def xwd_rgb(window):
    """The window's client area as xwd reads it: width, height, RGB bytes."""
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True,
                          timeout=PATIENCE_S, check=True).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colors = fields[19]
    if bits_per_pixel != 32:
        raise RuntimeError(f"xwd gave {bits_per_pixel} bits a pixel, not 32")
    start = header_size + 12 * colors
    rows = b"".join(dump[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
                    for y in range(height))
    # Each pixel's four bytes, least significant first where byte_order is 0.
    red, green, blue = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    out = bytearray(3 * width * height)
    out[0::3], out[1::3], out[2::3] = rows[red::4], rows[green::4], rows[blue::4]
    return width, height, bytes(out)


# The menu's panel paper (backend/common/menu_page.cpp), and how many of its
# pixels say the panel is shown.
PAPER = bytes((255, 255, 220))
PANEL_PIXELS = 10000
# The menu's keys, from the first screen down to Jump's first key, which
# Space then takes.
REBIND_JUMP = ("Return", "Down", "Down", "Down", "Down", "Return", "Return", "space")


def paper_pixels(rgb):
    return sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] == PAPER)


def settings_folder(wine_run):
    """The Wine prefix's %APPDATA%\\towngame, as a path here."""
    appdata = subprocess.run([wine_run, "cmd", "/c", "echo", "%APPDATA%"], capture_output=True,
                             text=True, timeout=PATIENCE_S).stdout.strip()
    unix = subprocess.run([wine_run, "winepath", "-u", appdata], capture_output=True, text=True,
                          timeout=PATIENCE_S).stdout.strip()
    if not appdata or not unix:
        raise RuntimeError(f"cannot find the prefix's %APPDATA% (got {appdata!r}, {unix!r})")
    return Path(unix) / "towngame"


def setting_lines(file):
    if not file.exists():
        return []
    return [line for line in file.read_text().splitlines() if line and not line.startswith("#")]


# The overlay's line along the bottom: F12's message, shown under the menu.
OVERLAY_LINE = 17


def menu_differences(shot, shown):
    """Where the shown picture above the overlay's line is not the
    screenshot darkened (the menu's panel halves every pixel around it): the
    box of those pixels, or None."""
    width, height = shot[0], shot[1]
    box = None
    for i in range(0, 3 * width * (height - OVERLAY_LINE), 3):
        if any(shown[2][i + c] != (shot[2][i + c] >> 1) for c in range(3)):
            x, y = (i // 3) % width, (i // 3) // width
            box = (x, y, x, y) if box is None else (
                min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return box


def check_menu(game, wine_run, exe, first_word):
    """The options menu row (the window's caption starting with
    `first_word`); its problems."""
    problems = []
    box = None
    folder = settings_folder(wine_run)
    ini = folder / "towngame.ini"
    made_folder = not folder.exists()
    kept = ini.read_bytes() if ini.exists() else None
    if kept is not None:
        ini.unlink()
    shots = game / "menu-shots"
    shots.mkdir()
    run = subprocess.Popen([wine_run, exe, "--dump-state", "-", "--record", "menu-keys.txt",
                            "--screenshot-folder", "menu-shots"],
                           cwd=game, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        window = wait_until("the window", lambda: xdotool("search", "--onlyvisible", "--name",
                                                          first_word)).splitlines()[0]
        xdotool("windowactivate", "--sync", window)
        xdotool("windowfocus", "--sync", window)
        state_lines = StateLines(run.stdout)
        wait_until("the first ticks", lambda: state_lines()[2:3])
        # Escape: the panel's pale paper over the picture.
        xdotool("key", "Escape")
        wait_until("the menu", lambda: paper_pixels(xwd_rgb(window)[2]) > PANEL_PIXELS)
        held = len(state_lines())
        for key in REBIND_JUMP:
            xdotool("key", key)
        wait_until("the settings file", lambda: setting_lines(ini))
        xdotool("key", "F12")
        shot_file = wait_until("the screenshot", lambda: sorted(shots.glob("*.png")))[0]
        shown = xwd_rgb(window)
        if len(state_lines()) != held:
            problems.append(f"menu: the game ticked under it ({held} state lines when it "
                            f"opened, {len(state_lines())} later)")
        shot = png_rgb(wait_until("the whole screenshot", shot_file.read_bytes))
        box = menu_differences(shot, shown)
        if box is None:
            problems.append("menu: the F12 picture darkened is the window's whole picture: "
                            "the screenshot has the menu's panel in it")
        elif not (box[0] > 0 and box[1] > 0 and box[2] < CLIENT[0] - 1
                  and box[3] < CLIENT[1] - OVERLAY_LINE - 1
                  and abs(box[0] + box[2] - CLIENT[0] + 1) <= 1):
            problems.append(f"menu: the window differs from the F12 picture darkened in {box}, "
                            "not in a panel in the middle")
        if os.environ.get("TOWNGAME_KEEP_PICTURES"):
            keep = Path(os.environ["TOWNGAME_KEEP_PICTURES"])
            (keep / "menu-shot.png").write_bytes(shot_file.read_bytes())
            (keep / "menu-shown.rgb").write_bytes(shown[2])
        xdotool("key", "Escape")
        wait_until("the ticks going on", lambda: len(state_lines()) > held + 2)
        # Space held jumps now; A held does nothing.
        xdotool("keydown", "space")
        wait_until("Space holding jump",
                   lambda: [s for s in state_lines()[held:] if s["HeldJump"]])
        xdotool("keyup", "space")
        wait_until("Space let go", lambda: not state_lines()[-1]["HeldJump"])
        xdotool("keydown", "a")
        after_a = len(state_lines())
        wait_until("a few ticks with A held", lambda: len(state_lines()) > after_a + 5)
        xdotool("keyup", "a")
        if any(s["HeldJump"] for s in state_lines()[after_a:]):
            problems.append("menu: A still holds jump after Jump was rebound to Space")
        xdotool("key", "ctrl+q")
        run.wait(timeout=PATIENCE_S)
        state_lines.thread.join(PATIENCE_S)
        err = run.stderr.read()
    finally:
        if run.poll() is None:
            run.kill()
            run.communicate()
        written = setting_lines(ini)
        if ini.exists():
            ini.unlink()
        if kept is not None:
            ini.write_bytes(kept)
        elif made_folder and folder.exists():
            shutil.rmtree(folder)
    if run.returncode != 0:
        problems.append(f"menu: exit code {run.returncode}: {err.decode(errors='replace')[:300]}")
    if written != ["key_jump = Space"]:
        problems.append(f"menu: the settings file has {written}, not ['key_jump = Space']")
    keys = (game / "menu-keys.txt").read_text().split("\n")
    presses = [line.split(" ", 1)[1] for line in keys if line]
    if presses != ["down 65", "up 65"]:
        problems.append(f"menu: the record has {presses}, not Space's jump alone")
    print(f"{'ok' if not problems else 'FAILED'}: the options menu under Wine: "
          f"{written}, record {presses}, the window's panel at {box}")
    return problems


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
            # Away from the window, the key held goes up for the game.
            xdotool("windowminimize", "--sync", window)
            wait_until("Right let go when the window lost the keyboard",
                       lambda: "up 39" in record_so_far(game, "keys.txt"))
            xdotool("keyup", "Right")
            xdotool("windowactivate", "--sync", window)
            xdotool("windowfocus", "--sync", window)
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
            if shutil.which("xwd"):
                menu_problems = check_menu(game, wine_run, exe, first_word)
            else:
                menu_problems = []
                print("skipped: the options menu under Wine needs xwd (x11-apps)")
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
    problems += menu_problems
    for p in problems:
        print(f"  {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
