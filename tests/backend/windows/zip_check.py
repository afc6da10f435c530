"""The Windows zip: one folder towngame-<version>\\ holding towngame.exe,
towngame.com, LICENSE, README.txt and exactly the repository's pics\\ and
data\\; each program at most 3 MB, stripped, importing only Windows system
DLLs, the exe a window program and the .com a console program; the exe
with its icon, manifest (per-monitor DPI awareness, long paths) and version
information with a copyright as resources; README.txt tells of the options
menu.

Usage: zip_check.py SOURCE_DIR ZIP VERSION"""

import re
import subprocess
import sys
import tempfile
import zipfile

MOST_EXE_BYTES = 3_000_000
# Windows's own DLLs, there on every Windows since Vista.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "ole32.dll",
               "msvcrt.dll", "xinput9_1_0.dll", "advapi32.dll"}


def tracked(source):
    out = subprocess.run(["git", "-C", source, "ls-files", "-z", "pics", "data"], check=True,
                         capture_output=True).stdout.decode()
    return {f for f in out.split("\0") if f and not f.endswith(".gitattributes")}


def program_problems(name, data, subsystem):
    """A program's size, imports, subsystem and debug sections; its
    problems, and the DLLs it imports."""
    problems = []
    if len(data) > MOST_EXE_BYTES:
        problems.append(f"{name} is {len(data)} bytes, more than {MOST_EXE_BYTES}")
    with tempfile.NamedTemporaryFile(suffix=".exe") as f:
        f.write(data)
        f.flush()
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", "-h", f.name],
                              capture_output=True, text=True).stdout
    dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)}
    if not dlls or not dlls <= SYSTEM_DLLS:
        problems.append(f"{name} imports beyond the system's DLLs: "
                        f"{sorted(dlls - SYSTEM_DLLS)}")
    if f"({subsystem})" not in dump:
        problems.append(f"{name} is not a {subsystem} program")
    if re.search(r"\.debug_", dump):
        problems.append(f"{name} is not stripped: debug sections left")
    return problems, dlls


def main():
    source, zip_path, version = sys.argv[1:4]
    top = f"towngame-{version}/"
    problems = []
    with zipfile.ZipFile(zip_path) as z:
        names = {n for n in z.namelist() if not n.endswith("/")}
        outside = sorted(n for n in names if not n.startswith(top))
        if outside:
            problems.append(f"outside {top}: {outside[:5]}")
        inside = {n[len(top):] for n in names if n.startswith(top)}
        wanted = {"towngame.exe", "towngame.com", "LICENSE", "README.txt"} | tracked(source)
        if inside != wanted:
            problems.append(f"missing {sorted(wanted - inside)[:5]}, "
                            f"extra {sorted(inside - wanted)[:5]}")
        exe = z.read(top + "towngame.exe") if "towngame.exe" in inside else b""
        com = z.read(top + "towngame.com") if "towngame.com" in inside else b""
        readme = z.read(top + "README.txt") if "README.txt" in inside else b""
    if not exe or not com:
        problems.append("no towngame.exe or no towngame.com")
    if version.encode() not in readme or b"\r\n" not in readme:
        problems.append("README.txt lacks the version or Windows line ends")
    if b"Escape" not in readme or b"options menu" not in readme:
        problems.append("README.txt does not tell of Escape and the options menu")
    exe_problems, dlls = program_problems("towngame.exe", exe, "Windows GUI")
    com_problems, com_dlls = program_problems("towngame.com", com, "Windows CUI")
    problems += exe_problems + com_problems
    if b"PerMonitorV2" not in exe:
        problems.append("no manifest with per-monitor DPI awareness")
    if b"<longPathAware" not in exe:
        problems.append("no longPathAware in the manifest")
    if "LegalCopyright".encode("utf-16-le") not in exe:
        problems.append("no copyright in the version information")
    if "ProductVersion".encode("utf-16-le") not in exe or \
            version.encode("utf-16-le") not in exe:
        problems.append("no version information")
    # The icon directory: a resource of type RT_GROUP_ICON holds entries of
    # 16, 24, 32, 48, 64 and 256 (stored as 0) pixels.
    if b"\x00\x00\x01\x00\x06\x00" not in exe:
        problems.append("no icon group of six sizes")
    print(f"{'ok' if not problems else 'FAILED'}: {zip_path}: {len(inside)} files, "
          f"towngame.exe {len(exe)} bytes, imports {', '.join(sorted(dlls))}; "
          f"towngame.com {len(com)} bytes, imports {', '.join(sorted(com_dlls))}")
    for p in problems:
        print(f"  {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
