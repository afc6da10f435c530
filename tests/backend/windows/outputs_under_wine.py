"""The outputs' rules against the Windows exe under Wine, one row each: a
full device, the same path twice, an output that is an input (by another
name, by a hard link: the same-file check by volume and file index), an
existing file replaced whole through a temporary name, a failed start that
leaves the outputs alone, binary standard output, a closed standard output,
Ctrl+C (Wine's SIGINT) ending a run after the tick at hand, names Windows
keeps for devices refused and a missing drive named as one. Each row
gives the exit code and the message, and shows the files left whole or
untouched.

Usage: outputs_under_wine.py SOURCE_DIR WINE_RUN TOWNGAME_EXE"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
from pathlib import Path


def keep(path):
    path.write_text("keep me\n")


def expect_kept(path):
    return [] if path.read_text() == "keep me\n" else [f"{path.name} was changed"]


def expect_state_lines(text, at_least):
    lines = text.splitlines(keepends=True)
    problems = []
    if not text.endswith(b"\n"):
        problems.append("the last line is cut off")
    if b"\r" in text:
        problems.append("a carriage return in the state lines: standard output is not binary")
    good = 0
    for line in lines:
        try:
            json.loads(line)
            good += 1
        except ValueError:
            problems.append(f"not a JSON line: {line[:80]!r}")
    if good < at_least:
        problems.append(f"{good} state lines, fewer than {at_least}")
    return problems


def nothing_made(game, out):
    made = sorted(p.name for p in game.iterdir() if p.name not in ("pics", "data"))
    return [f"made {made}"] if made else []


def no_leftovers(game):
    left = [p.name for p in game.iterdir() if ".towngame-" in p.name]
    return [f"temporary files left: {left}"] if left else []


# Every row runs in a folder named in more than one script, as a player's
# folder may be: its name must survive every turn between text and path.
FOLDER_PREFIX = "towngame-wine-outputs-J\u00f6rg-\u042e\u043b\u044f-"

# name, arguments, exit code, text the output holds, prepare, check;
# shell=True rows are run by the shell, with GAME standing for the exe.
CASES = [
    ("StateDumpToAFullDevice", ["--headless", "--ticks", "3", "--dump-state", "/dev/full"], 1,
     "cannot write the state file Z:/dev/full: ", None, None),
    ("ScreenshotToAFullDevice", ["--headless", "--ticks", "3", "--screenshot", "2:/dev/full"], 1,
     "cannot write the screenshot Z:/dev/full: ", None, None),
    ("SamePathTwice", ["--headless", "--ticks", "3", "--dump-state", "o.txt", "--screenshot",
                       "2:o.txt"], 2, "are the same file", None,
     lambda g, out: [] if not (g / "o.txt").exists() else ["o.txt was made"]),
    ("StateDumpOverTheLevelFileByAnotherCase",
     ["--headless", "--ticks", "3", "--dump-state", "data/TEST.INI"], 2,
     "is an input of the game", None,
     lambda g, out: [] if b"[Allg]" in (g / "data" / "test.ini").read_bytes()
     else ["the level file was changed"]),
    ("StateDumpOverTheLevelFileThroughAHardLink",
     ["--headless", "--ticks", "3", "--dump-state", "hard.ini"], 2, "is an input of the game",
     lambda g: os.link(g / "data" / "test.ini", g / "hard.ini"), None),
    ("ExistingFileReplacedWhole", ["--headless", "--ticks", "3", "--dump-state", "out.jsonl"], 0,
     "", lambda g: keep(g / "out.jsonl"),
     lambda g, out: expect_state_lines((g / "out.jsonl").read_bytes(), 4) + no_leftovers(g)),
    ("FailedStartWithABadDataFolder",
     ["--headless", "--ticks", "3", "--data-dir", "missing", "--dump-state", "kept.jsonl"], 2,
     "the data folder missing does not exist", lambda g: keep(g / "kept.jsonl"),
     lambda g, out: expect_kept(g / "kept.jsonl")),
    ("NamesInAnyScript", ["--headless", "--ticks", "3", "--level", "data/\u00c4rger.ini",
                          "--dump-state", "zust\u00e4nde-\u042e.jsonl", "--screenshot",
                          "2:bild-\u00fc.png"], 0, "",
     lambda g: shutil.copy(g / "data" / "test.ini", g / "data" / "\u00c4rger.ini"),
     lambda g, out: expect_state_lines((g / "zust\u00e4nde-\u042e.jsonl").read_bytes(), 4) +
     ([] if (g / "bild-\u00fc.png").read_bytes()[:4] == b"\x89PNG" else ["no screenshot"])),
    ("StandardOutputIsBinary", ["--headless", "--ticks", "5", "--dump-state", "-"], 0, "", None,
     lambda g, out: expect_state_lines(out, 6)),
    ("StandardOutputClosed", "GAME --headless --ticks 3 --dump-state - >&-", 1,
     "cannot write the state file standard output: ", None, None),
    ("HelpToAClosedStandardOutput", "GAME --help >&-", 1, "cannot write to standard output",
     None, None),
    # Names Windows keeps for devices, in any case and with any extension,
    # refused before anything is made; NUL stays the null device.
    ("ReservedNameAsStateFile", ["--headless", "--ticks", "3", "--dump-state", "aux.png"], 2,
     "aux.png names AUX, which Windows keeps for a device", None, nothing_made),
    ("ReservedNameAsSerialPort", ["--headless", "--ticks", "3", "--dump-state", "COM1"], 2,
     "COM1 names COM1, which Windows keeps for a device", None, nothing_made),
    ("ReservedNameAsScreenshot",
     ["--headless", "--ticks", "3", "--screenshot", "2:shots/Lpt9.x.png"], 2,
     "Lpt9.x.png names LPT9, which Windows keeps for a device", None, nothing_made),
    ("ReservedNameAsTiledFolder", ["--export-tiled", "prn"], 2,
     "names PRN, which Windows keeps for a device", None, nothing_made),
    ("NulStaysTheNullDevice", ["--headless", "--ticks", "3", "--dump-state", "NUL"], 0, "", None,
     nothing_made),
    # A drive that is not there (Wine's prefix has C: and Z: only), in the
    # system's words for it.
    ("MissingDriveForTheStateFile", ["--headless", "--ticks", "3", "--dump-state", "Q:/s.txt"], 1,
     "cannot write the state file Q:/s.txt: Invalid drive", None, None),
    ("MissingDriveForTheMap", ["--map", "Q:\\map.png"], 1, "Q:\\map.png: Invalid drive", None,
     None),
    ("MissingDriveForTiled", ["--export-tiled", "Q:\\tiled"], 1,
     "cannot make the folder Q:\\tiled: Invalid drive", None, None),
]


def run_case(case, source, wine_run, exe):
    name, args, exit_code, says, prepare, check = case
    with tempfile.TemporaryDirectory(prefix=FOLDER_PREFIX) as folder:
        game = Path(folder)
        for part in ("pics", "data"):
            shutil.copytree(Path(source) / part, game / part)
        if prepare:
            prepare(game)
        if isinstance(args, str):
            command = args.replace("GAME", f"'{wine_run}' '{exe}'")
            done = subprocess.run(["/bin/sh", "-c", command], cwd=game, capture_output=True,
                                  timeout=120)
        else:
            done = subprocess.run([wine_run, exe] + args, cwd=game, capture_output=True,
                                  timeout=120)
        problems = []
        if done.returncode != exit_code:
            problems.append(f"exit code {done.returncode}, not {exit_code}")
        message = done.stderr.decode(errors="replace")
        if says not in message:
            problems.append(f"standard error lacks {says!r}: {message[:300]!r}")
        if check:
            try:
                problems += check(game, done.stdout)
            except OSError as e:
                problems.append(f"{e.strerror}: {e.filename}")
        return problems


def interrupted_run(source, wine_run, exe):
    """Ctrl+C (SIGINT, which Wine hands the console as CTRL_C_EVENT) after
    three lines: the run ends after the tick at hand with 130, its lines
    whole."""
    with tempfile.TemporaryDirectory(prefix=FOLDER_PREFIX) as folder:
        game = Path(folder)
        for part in ("pics", "data"):
            shutil.copytree(Path(source) / part, game / part)
        p = subprocess.Popen([wine_run, exe, "--headless", "--ticks", "100000000",
                              "--dump-state", "-"], cwd=game, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, bufsize=0)
        # Unbuffered: communicate() reads the pipe itself, past any buffer.
        head = b"".join(p.stdout.readline() for _ in range(3))
        p.send_signal(signal.SIGINT)
        rest, _ = p.communicate(timeout=60)
        problems = [] if p.returncode == 130 else [f"exit code {p.returncode}, not 130"]
        return problems + expect_state_lines(head + rest, 3)


def main():
    source, wine_run, exe = (str(Path(a).resolve()) for a in sys.argv[1:4])
    failed = 0
    results = [(c[0], run_case(c, source, wine_run, exe)) for c in CASES]
    results.append(("InterruptMidRunIntoAPipe", interrupted_run(source, wine_run, exe)))
    for name, problems in results:
        print(f"{'ok' if not problems else 'FAILED'}: {name}")
        for p in problems:
            print(f"  {p}")
        failed += bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
