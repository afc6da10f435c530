"""The Windows window program as a player meets it, under Wine on X screens
of its own (Xvfb with openbox):

- started as Explorer starts it (no standard error to read) with the exe
  alone in a folder, the first box it shows is the English sentence that
  says no folder holds pics/ and data/ and what to do;
- a read-only settings file: the options menu's change that cannot be saved
  shows as an overlay line along the picture's bottom edge;
- on a 1920x1080 screen, --window-position 5000,5000, a place on a monitor
  that is not there and --scale 8 open the window inside the screen, the
  scale's note on standard error and in the overlay;
- at 150% display scaling on a 3840x2160 screen the window opens at twice
  the picture's size, sharp.

TOWNGAME_KEEP_PICTURES=FOLDER keeps the screens it saw as PNG files there.
Usage: window_troubles_under_wine.py SOURCE_DIR WINE_RUN TOWNGAME_EXE
Needs Xvfb, openbox, xdotool, xwininfo, xwd and xprop; says so and passes without
them."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from window_under_wine import (CLIENT, PANEL_PIXELS, PATIENCE_S, REBIND_JUMP,  # noqa: E402
                               paper_pixels, wait_until, xdotool, xwd_rgb, xwininfo_fields)

WINE = os.environ.get("TOWNGAME_WINE", "/usr/lib/wine/wine64")
TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xwd", "xprop")
# The overlay's strips (backend/common/window_picture.cpp).
OVERLAY_PAPER = bytes((255, 255, 200))


class Screen:
    """An Xvfb screen of the given size with openbox on it, as DISPLAY."""

    def __init__(self, width, height):
        number = next(n for n in range(140, 200)
                      if not Path(f"/tmp/.X11-unix/X{n}").exists()
                      and not Path(f"/tmp/.X{n}-lock").exists())
        self.display = f":{number}"
        self.size = (width, height)
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0",
                                      f"{width}x{height}x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until("the X screen", lambda: Path(f"/tmp/.X11-unix/X{number}").exists())
        self.env = dict(os.environ, DISPLAY=self.display)
        os.environ["DISPLAY"] = self.display
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wait_until("openbox", lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
            text=True).stdout)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()


def stop_prefix():
    """Ends the Wine prefix's programs (this run's own prefix)."""
    subprocess.run([str(Path(WINE).with_name("wineserver64")), "-k"],
                   env=dict(os.environ, WINEPREFIX=os.environ["TOWNGAME_WINEPREFIX"]),
                   timeout=PATIENCE_S)


def geometry(window):
    """The client area's place and size on the screen."""
    f = xwininfo_fields(window)
    return (int(f["Absolute upper-left X"]), int(f["Absolute upper-left Y"]), int(f["Width"]),
            int(f["Height"]))


def painted(window):
    """Whether the client area shows more than black."""
    return any(xwd_rgb(window)[2])


def bottom_paper(window):
    """The overlay's pale yellow pixels in the client area's bottom rows."""
    width, height, rgb = xwd_rgb(window)
    start = 3 * width * (height - 20)
    return sum(1 for i in range(start, len(rgb), 3) if rgb[i:i + 3] == OVERLAY_PAPER)


def keep(name, window):
    """The window as FOLDER/name.png, when asked."""
    folder = os.environ.get("TOWNGAME_KEEP_PICTURES")
    if not folder:
        return
    width, height, rgb = xwd_rgb(window)
    rows = b"".join(b"\0" + rgb[3 * width * y:3 * width * (y + 1)] for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2,
                                                                  0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    (Path(folder) / f"{name}.png").write_bytes(png)


class Game:
    """The exe in a window, its standard error kept."""

    def __init__(self, wine_run, exe, folder, args):
        self.err = open(folder / "stderr.txt", "wb")
        self.run = subprocess.Popen([wine_run, exe, *args], cwd=folder,
                                    stdout=subprocess.DEVNULL, stderr=self.err)
        self.folder = folder
        self.window = wait_until("the window", lambda: xdotool(
            "search", "--onlyvisible", "--class", "towngame.exe")).splitlines()[0]

    def stderr(self):
        return (self.folder / "stderr.txt").read_text(errors="replace")

    def close(self):
        xdotool("windowactivate", "--sync", self.window)
        xdotool("key", "ctrl+q")
        try:
            return self.run.wait(timeout=PATIENCE_S)
        finally:
            if self.run.poll() is None:
                self.run.kill()
                self.run.wait()
            self.err.close()


def game_folder(source, parent, name):
    folder = parent / name
    for part in ("pics", "data"):
        shutil.copytree(Path(source) / part, folder / part)
    return folder


def check_error_box(wine_run, exe, parent):
    """The exe alone in a folder, started with no standard error: the first
    box is the English sentence; its problems."""
    alone = parent / "alone"
    alone.mkdir()
    shutil.copy(exe, alone / "towngame.exe")
    log = alone / "wine-trace.txt"
    # Wine's message box trace names each box's text; `start` runs the exe
    # as Explorer would, with no standard handles.
    with open(log, "wb") as out:
        run = subprocess.Popen([WINE, "start", "/wait", "towngame.exe"],
                               cwd=alone, stdout=out, stderr=out,
                               env=dict(os.environ, WINEDEBUG="-all,trace+msgbox",
                                        WINEPREFIX=os.environ["TOWNGAME_WINEPREFIX"]))
        try:
            boxes = wait_until("the first box", lambda: [
                line for line in log.read_text(errors="replace").splitlines()
                if "MSGBOX_OnInit" in line])
            keep("error-box", wait_until("the box on the screen", lambda: xdotool(
                "search", "--onlyvisible", "--name", "^towngame$")).splitlines()[0])
        finally:
            stop_prefix()
            run.wait(timeout=PATIENCE_S)
    first = boxes[0]
    print(f"the first box: {first.split('MSGBOX_OnInit', 1)[1].strip()}")
    if "no folder holds both pics/ and data/" not in first or "--data-dir" not in first:
        return [f"error box: the first box is {first!r}, not the English sentence"]
    return []


def play(wine_run, exe, folder, args, what, steps, exit_code):
    """The exe run with `args` in `folder`, `steps(game)` done on its window,
    then closed; the problems and the game."""
    game = Game(wine_run, exe, folder, args)
    problems = []
    try:
        steps(game)
    except RuntimeError as e:
        problems.append(f"{what}: {e}; standard error: {game.stderr()[:300]!r}")
    finally:
        code = game.close()
    if code != exit_code:
        problems.append(f"{what}: exit code {code}, not {exit_code}")
    print(f"{'ok' if not problems else 'FAILED'}: {what}: {game.stderr().strip()!r}")
    return problems


def check_read_only_settings(wine_run, exe, source, parent):
    folder = game_folder(source, parent, "read-only")
    ini = folder / "towngame.ini"
    ini.write_text("# read-only\n")
    ini.chmod(0o444)

    def rebind(game):
        xdotool("windowactivate", "--sync", game.window)
        xdotool("windowfocus", "--sync", game.window)
        wait_until("the picture", lambda: painted(game.window))
        xdotool("key", "Escape")
        wait_until("the menu", lambda: paper_pixels(xwd_rgb(game.window)[2]) > PANEL_PIXELS)
        for key in REBIND_JUMP:
            xdotool("key", key)
        wait_until("the failed save on standard error", lambda: "read-only" in game.stderr())
        xdotool("key", "Escape")
        wait_until("the overlay line", lambda: bottom_paper(game.window) > CLIENT[0] * 5)
        keep("overlay-line", game.window)
    # A save that failed fails the run.
    return play(wine_run, exe, folder, ["--settings", "towngame.ini"],
                "read-only settings, the line in the overlay", rebind, 1)


def check_kept_on_screen(wine_run, exe, source, parent, screen):
    problems = []
    for name, args, note in (("position", ["--window-position", "5000,5000"], None),
                             # A remembered monitor since unplugged.
                             ("monitor", ["--display", "3", "--window-position", "900,700"],
                              None),
                             ("scale", ["--scale", "8"], "scale 8 does not fit the screen's")):
        def on_screen(game, note=note):
            x, y, w, h = wait_until("the window placed", lambda: geometry(game.window))
            if not (x >= 0 and y >= 0 and x + w <= screen.size[0] and y + h <= screen.size[1]):
                raise RuntimeError(f"the client area {w}x{h} at {x},{y} is not inside the "
                                   f"{screen.size[0]}x{screen.size[1]} screen")
            print(f"  the client area {w}x{h} at {x},{y}")
            if note:
                wait_until("the note", lambda: note in game.stderr())
                wait_until("the note in the overlay",
                           lambda: bottom_paper(game.window) > CLIENT[0] * 5)
        problems += play(wine_run, exe, game_folder(source, parent, name),
                         ["--no-settings", *args], " ".join(args), on_screen, 0)
    return problems


def set_log_pixels(wine_run, dpi):
    key = r"HKCU\Control Panel\Desktop"
    command = (["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"]
               if dpi else ["reg", "delete", key, "/v", "LogPixels", "/f"])
    subprocess.run([wine_run, *command], capture_output=True, timeout=PATIENCE_S)
    # Read when a program starts: the prefix starts afresh.
    stop_prefix()


def check_high_dpi(wine_run, exe, source, parent):
    folder = game_folder(source, parent, "dpi")
    set_log_pixels(wine_run, 144)
    problems = []
    try:
        game = Game(wine_run, exe, folder, ["--no-settings"])
        try:
            size = wait_until("the window at twice the size", lambda: (
                geometry(game.window)[2:] if geometry(game.window)[2] > CLIENT[0] else None))
            wait_until("the picture", lambda: painted(game.window))
            keep("window-150-percent", game.window)
        except RuntimeError as e:
            size = geometry(game.window)[2:]
            problems.append(f"150%: {e}")
        finally:
            game.close()
    finally:
        set_log_pixels(wine_run, None)
    if tuple(size) != (2 * CLIENT[0], 2 * CLIENT[1]):
        problems.append(f"150%: the client area is {size[0]}x{size[1]}, not twice "
                        f"{CLIENT[0]}x{CLIENT[1]}")
    print(f"{'ok' if not problems else 'FAILED'}: 150% display scaling: client area "
          f"{size[0]}x{size[1]}")
    return problems


def main():
    source, wine_run, exe = (str(Path(a).resolve()) for a in sys.argv[1:4])
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"skipped: the window program's checks need {', '.join(missing)}")
        return 0
    problems = []
    with tempfile.TemporaryDirectory(prefix="towngame-wine-troubles-") as folder:
        parent = Path(folder)
        screen = Screen(1920, 1080)
        try:
            stop_prefix()
            problems += check_error_box(wine_run, exe, parent)
            problems += check_read_only_settings(wine_run, exe, source, parent)
            problems += check_kept_on_screen(wine_run, exe, source, parent, screen)
        finally:
            stop_prefix()
            screen.close()
        large = Screen(3840, 2160)
        try:
            problems += check_high_dpi(wine_run, exe, source, parent)
        finally:
            stop_prefix()
            large.close()
    for p in problems:
        print(f"  {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
