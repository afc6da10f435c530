#!/usr/bin/env python3
"""python3 tests/named_paths.py ROOT

Every path of the repository that the documents and the comments name is
there: fails, naming file:line and the path, where one is not.

Read are the documents (README.md, HACKING.md, docs/*.md, src/**/README.md)
whole, and of the sources and build files (under src, tests, tools, bench,
fuzz, scripts and cmake, and .clang-tidy, CMakeLists.txt and
CMakePresets.json) their comments only: code and its strings name paths of
the test's files and of the player's folders, not the repository's. JSON has
no comments, so CMakePresets.json is read whole.

A path is a run of names joined by slashes, not inside another path, whose
first name is
  - a top-level folder of the repository (src/, docs/, tests/, .ci/ ...):
    checked from the repository's root, folders too; or
  - a folder of src/, and whose last name has a dot (platform/file_lookup.h,
    the way an include names a header): checked from src/.
Not paths: a run followed by a placeholder or a pattern (<layer>, *, {a,b},
$VAR, %VAR%), holding "..." or a name in capitals (src/FOLDER, as CMake's
usage lines write an argument); build outputs (build/, build-web/ ...: not
folders of the repository); and addresses (anything with "://").
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1])
TREES = ["src", "tests", "tools", "bench", "fuzz", "scripts", "cmake"]
TOP_FILES = [".clang-tidy", "CMakeLists.txt", "CMakePresets.json"]

PATH = re.compile(r"(?<![\w.\-/\\$~])[\w.\-]+(?:/[\w.\-]*)+")
ADDRESS = re.compile(r"[a-z][a-z0-9+.\-]*://\S*")
PLACEHOLDER_NEXT = set("<*{$%")
CAPITALS = re.compile(r"(^|/)[A-Z][A-Z0-9_]*(/|$)")


def spans_to_text(text, spans):
    """TEXT with all but SPANS blanked out, its lines where they were."""
    out = [c if c == "\n" else " " for c in text]
    for start, end in spans:
        out[start:end] = text[start:end]
    return "".join(out)


def string_end(text, i, quote, multiline=True, escapes=True):
    """The index after the string literal opened by the quote at I."""
    j = i + 1
    while j < len(text):
        c = text[j]
        if escapes and c == "\\":
            j += 2
            continue
        if c == quote:
            return j + 1
        if c == "\n" and not multiline:
            return j
        j += 1
    return j


def c_comments(text, js=False):
    """The comments of C++ (or, with JS, JavaScript): // and /* */."""
    spans = []
    i = 0
    while i < len(text):
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            spans.append((i + 2, end))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end
            spans.append((i + 2, end))
            i = end + 2
        elif c == '"' and not js and text[i - 1 : i] == "R":
            # A raw string: R"delimiter( ... )delimiter".
            open_paren = text.find("(", i)
            delimiter = text[i + 1 : open_paren]
            close = text.find(")" + delimiter + '"', open_paren)
            i = len(text) if close < 0 else close + len(delimiter) + 2
        elif c == '"' or c == "`" and js:
            i = string_end(text, i, c, multiline=c == "`")
        elif c == "'":
            # After a digit or letter it is a digit separator (100'000).
            if i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_"):
                i += 1
            else:
                i = string_end(text, i, c, multiline=False)
        elif c == "/" and js and re.search(r"(^|[(,=:\[!&|?{};])\s*$", text[:i][-40:]):
            # A regular expression literal.
            j = i + 1
            in_class = False
            while j < len(text) and text[j] != "\n":
                if text[j] == "\\":
                    j += 1
                elif text[j] == "[":
                    in_class = True
                elif text[j] == "]":
                    in_class = False
                elif text[j] == "/" and not in_class:
                    break
                j += 1
            i = j + 1
        else:
            i += 1
    return spans


def hash_comments(text, quotes, docstrings=False, multiline=True):
    """The comments of CMake, Python, shell and YAML: # to the line's end,
    where # starts a word outside a string; with DOCSTRINGS, Python's
    triple-quoted strings too."""
    spans = []
    i = 0
    while i < len(text):
        c = text[i]
        if docstrings and text.startswith(('"""', "'''"), i):
            end = text.find(text[i : i + 3], i + 3)
            end = len(text) if end < 0 else end
            spans.append((i + 3, end))
            i = end + 3
        elif c in quotes:
            i = string_end(text, i, c, multiline=multiline, escapes=c != "'" or docstrings)
        elif c == "\\":
            i += 2
        elif c == "#" and (i == 0 or text[i - 1] in " \t\n(;"):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            if not text.startswith("#!", i):
                spans.append((i + 1, end))
            i = end
        else:
            i += 1
    return spans


def markup_comments(text):
    """The comments of HTML and XML, and of the scripts in a page."""
    spans = [(m.start(1), m.end(1)) for m in re.finditer(r"<!--(.*?)-->", text, re.S)]
    for m in re.finditer(r"<script[^>]*>(.*?)</script>", text, re.S):
        spans += [(m.start(1) + s, m.start(1) + e) for s, e in c_comments(m.group(1), js=True)]
    return spans


def readable_text(path):
    """What of the file at PATH names paths, with its lines in place, or
    None for a file of data (pictures, levels, fuzz inputs)."""
    name = os.path.basename(path)
    extension = os.path.splitext(name)[1]
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if extension in (".md", ".json"):
        return text
    if extension in (".h", ".cpp", ".in"):
        return spans_to_text(text, c_comments(text))
    if extension == ".js":
        return spans_to_text(text, c_comments(text, js=True))
    if extension in (".html", ".manifest"):
        return spans_to_text(text, markup_comments(text))
    if extension == ".cmake" or name == "CMakeLists.txt":
        return spans_to_text(text, hash_comments(text, '"'))
    if extension == ".py":
        return spans_to_text(text, hash_comments(text, "\"'", docstrings=True, multiline=False))
    if extension == ".sh" or name == ".clang-tidy" or text.startswith("#!/"):
        return spans_to_text(text, hash_comments(text, "\"'"))
    return None


def files_read():
    """The repository's files this check reads, relative to ROOT."""
    files = ["README.md", "HACKING.md"] + TOP_FILES
    files += sorted(
        "docs/" + name for name in os.listdir(os.path.join(ROOT, "docs")) if name.endswith(".md")
    )
    for tree in TREES:
        for folder, subfolders, names in os.walk(os.path.join(ROOT, tree)):
            subfolders.sort()
            for name in sorted(names):
                files.append(os.path.relpath(os.path.join(folder, name), ROOT))
    return [f for f in files if os.path.isfile(os.path.join(ROOT, f))]


def folders_of(path):
    return {
        name
        for name in os.listdir(path)
        if os.path.isdir(os.path.join(path, name)) and name != ".git"
    }


def main():
    top = {name for name in folders_of(ROOT) if not name.startswith("build")}
    layers = folders_of(os.path.join(ROOT, "src"))
    missing = []
    checked = 0
    for relative in files_read():
        text = readable_text(os.path.join(ROOT, relative))
        if text is None:
            continue
        for number, line in enumerate(text.split("\n"), 1):
            line = ADDRESS.sub(" ", line)
            for match in PATH.finditer(line):
                path = match.group(0).rstrip(".")
                following = line[match.end() : match.end() + 1]
                if following in PLACEHOLDER_NEXT or "..." in path or CAPITALS.search(path):
                    continue
                first, last = path.split("/")[0], path.rstrip("/").split("/")[-1]
                if first in top:
                    base = ROOT
                elif first in layers and "." in last:
                    base = os.path.join(ROOT, "src")
                else:
                    continue
                checked += 1
                if not os.path.exists(os.path.join(base, path)):
                    missing.append(f"{relative}:{number}: names {path}, which is not there")
    for line in missing:
        print(line)
    if missing:
        print(f"{len(missing)} named path(s) missing")
        return 1
    print(f"{checked} named paths, every one there")
    return 0


if __name__ == "__main__":
    sys.exit(main())
