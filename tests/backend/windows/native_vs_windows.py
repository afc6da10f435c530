"""Native against Windows: the Linux game and the Windows exe under Wine
give byte-identical state lines and screenshots with the same pixels,
compressed as well as the native ones, on the sample level and on a hostile
level, under key sessions.

Usage: native_vs_windows.py SOURCE_DIR NATIVE_BINARY WINE_RUN TOWNGAME_EXE"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
from webcheck import (compression_problem, first_difference, headless_run,  # noqa: E402
                      hostile_level, key_session, png_rgb)


def compare(name, native, windows, data_dir, ticks, script, frames_per_tick, shots):
    runs = [headless_run(command, data_dir, ticks, script, frames_per_tick, shots)
            for command in (native, windows)]
    (native_lines, native_shots), (windows_lines, windows_shots) = runs
    failures = []
    if native_lines != windows_lines:
        a, b = native_lines.splitlines(), windows_lines.splitlines()
        i = next((k for k in range(min(len(a), len(b))) if a[k] != b[k]), min(len(a), len(b)))
        failures.append(f"state lines differ from line {i + 1} on ({len(a)} native, "
                        f"{len(b)} Windows lines)")
    for t in shots:
        wn, hn, pn = png_rgb(native_shots[t][0])
        ww, hw, pw = png_rgb(windows_shots[t][0])
        difference = first_difference(pn, pw, wn) if (wn, hn) == (ww, hw) else \
            f"sizes {wn}x{hn} and {ww}x{hw}"
        if difference:
            failures.append(f"screenshot of tick {t}: {difference}")
        size = compression_problem(windows_shots[t][0], native_shots[t][0])
        if size:
            failures.append(f"screenshot of tick {t}: {size}")
    lines = native_lines.count(b"\n")
    status = "ok" if not failures else "FAILED"
    print(f"{status}: {name}: {lines} state lines, {len(shots)} screenshots")
    for f in failures:
        print(f"  {f}")
    return not failures


def main():
    source, native, wine_run, exe = sys.argv[1:5]
    windows = [wine_run, exe]
    ok = compare("sample level, key session", [native], windows, source, 600,
                 key_session(11, 600), 1, (0, 37, 300, 600))
    with tempfile.TemporaryDirectory(prefix="towngame-hostile-") as folder:
        hostile_level(source, folder)
        ok &= compare("hostile level, key session, 3 frames per tick", [native], windows,
                      folder, 400, key_session(29, 400), 3, (0, 1, 150, 400))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
