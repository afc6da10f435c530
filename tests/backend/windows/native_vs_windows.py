"""Native against Windows: the Linux game and the Windows exe under Wine
give byte-identical state lines and screenshots with the same pixels,
compressed as well as the native ones, on the sample level and on a hostile
level, under key sessions.

Usage: native_vs_windows.py SOURCE_DIR NATIVE_BINARY WINE_RUN TOWNGAME_EXE"""

import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
from webcheck import (headless_run, hostile_level, key_session, report,  # noqa: E402
                      run_differences)


def compare(name, native, windows, data_dir, ticks, script, frames_per_tick, shots):
    runs = [headless_run(command, data_dir, ticks, script, frames_per_tick, shots)
            for command in (native, windows)]
    return report(name, runs[0][0], shots, run_differences(runs[0], runs[1], "Windows", shots))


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
