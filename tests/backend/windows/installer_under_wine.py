"""The per-user installer under Wine: a silent install puts the zip's files
in %LOCALAPPDATA%\\Programs\\towngame with a Start-menu entry and an entry
under HKCU's Uninstall key (name, version, publisher, icon, size); the game
starts from the installed folder with its data found beside it; a silent
uninstall removes the program, the entry and the key, and keeps the
player's settings.

Usage: installer_under_wine.py WINE_RUN SETUP_EXE ZIP VERSION
(TOWNGAME_WINEPREFIX names the Wine prefix, as scripts/wine-run takes it)"""

import json
import os
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\towngame"
SETTINGS_TEXT = b"# the player's own\r\nscale = 2\r\n"


def wait_for_wine():
    """Until every program in the prefix has ended: an NSIS uninstaller
    hands its work to a copy of itself and returns at once."""
    wine = Path(os.environ.get("TOWNGAME_WINE", "/usr/lib/wine/wine64"))
    subprocess.run([str(wine.parent / "wineserver"), "-w"], check=True, timeout=120,
                   env=dict(os.environ, WINEPREFIX=os.environ["TOWNGAME_WINEPREFIX"]))


def run(wine_run, *args, cwd=None):
    done = subprocess.run([wine_run, *args], capture_output=True, timeout=120, cwd=cwd)
    wait_for_wine()
    return done


def registry_values(wine_run):
    """The uninstall key's values by name, or None when the key is not there."""
    done = run(wine_run, "reg", "query", UNINSTALL_KEY)
    if done.returncode != 0:
        return None
    values = {}
    for line in done.stdout.decode(errors="replace").splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def user_folder():
    users = Path(os.environ["TOWNGAME_WINEPREFIX"]) / "drive_c" / "users"
    return next(p for p in sorted(users.iterdir()) if p.name != "Public")


def check_installed(wine_run, installed, shortcut, zip_files, version):
    problems = []
    present = {str(p.relative_to(installed)).replace("\\", "/")
               for p in installed.rglob("*") if p.is_file()}
    if present != zip_files | {"uninstall.exe"}:
        problems.append(f"installed files: missing {sorted(zip_files - present)[:5]}, "
                        f"extra {sorted(present - zip_files - {'uninstall.exe'})[:5]}")
    if not shortcut.is_file():
        problems.append(f"no Start-menu entry {shortcut}")
    values = registry_values(wine_run)
    if values is None:
        return problems + [f"no uninstall entry {UNINSTALL_KEY}"]
    wanted = {"DisplayName": "towngame", "DisplayVersion": version,
              "Publisher": "The towngame developers"}
    for name, value in wanted.items():
        if values.get(name) != value:
            problems.append(f"uninstall entry {name} is {values.get(name)!r}, not {value!r}")
    if not values.get("DisplayIcon", "").lower().endswith("\\towngame.exe,0"):
        problems.append(f"uninstall entry DisplayIcon is {values.get('DisplayIcon')!r}")
    if "uninstall.exe" not in values.get("UninstallString", ""):
        problems.append(f"uninstall entry UninstallString is {values.get('UninstallString')!r}")
    if int(values.get("EstimatedSize", "0"), 0) < 1000:
        problems.append(f"uninstall entry EstimatedSize is {values.get('EstimatedSize')!r} KB")
    return problems


def check_start(wine_run, installed):
    """A headless run from another folder: the data is found beside the exe."""
    with tempfile.TemporaryDirectory() as elsewhere:
        done = run(wine_run, str(installed / "towngame.exe"), "--headless", "--ticks", "30",
                   "--dump-state", "-", cwd=elsewhere)
    lines = done.stdout.splitlines()
    if done.returncode != 0 or len(lines) != 31:
        return [f"the installed game: exit {done.returncode}, {len(lines)} state lines, "
                f"{done.stderr.decode(errors='replace')[:300]!r}"]
    try:
        [json.loads(line) for line in lines]
    except ValueError:
        return ["the installed game's state lines are not JSON"]
    return []


def main():
    wine_run, setup, zip_path = (str(Path(a).resolve()) for a in sys.argv[1:4])
    version = sys.argv[4]
    with zipfile.ZipFile(zip_path) as z:
        top = f"towngame-{version}/"
        zip_files = {n[len(top):] for n in z.namelist() if not n.endswith("/")}
    user = user_folder()
    installed = user / "AppData" / "Local" / "Programs" / "towngame"
    shortcut = (user / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" /
                "Programs" / "towngame.lnk")
    settings = user / "AppData" / "Roaming" / "towngame" / "towngame.ini"

    problems = []
    done = run(wine_run, setup, "/S")
    if done.returncode != 0:
        problems.append(f"the silent install exits {done.returncode}")
    problems += check_installed(wine_run, installed, shortcut, zip_files, version)
    if not problems:
        problems += check_start(wine_run, installed)

    settings.parent.mkdir(parents=True, exist_ok=True)
    settings.write_bytes(SETTINGS_TEXT)
    done = run(wine_run, str(installed / "uninstall.exe"), "/S")
    if done.returncode != 0:
        problems.append(f"the silent uninstall exits {done.returncode}")
    if installed.exists():
        left = sorted(str(p.relative_to(installed)) for p in installed.rglob("*"))
        problems.append(f"the program's folder is left, holding {left[:5]}")
    if shortcut.exists():
        problems.append("the Start-menu entry is left")
    if registry_values(wine_run) is not None:
        problems.append("the uninstall entry is left")
    if not settings.is_file() or settings.read_bytes() != SETTINGS_TEXT:
        problems.append("the player's settings file was not kept as it was")
    settings.unlink(missing_ok=True)

    verdict = "FAILED" if problems else "ok"
    summary = (f"{verdict}: {Path(setup).name}: {Path(setup).stat().st_size} bytes; silent "
               "install, a start from the installed folder, silent uninstall")
    print("\n  ".join([summary] + problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
