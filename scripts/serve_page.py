"""Serves the browser page from its build folder on 127.0.0.1: only the
page's own files (those page_files.txt lists; anything else is 404), gzip-
compressed where the browser takes it and it helps, versioned addresses
(file?v=...) kept by caches for a year, everything else checked again on
every load (ETag); with --levels DIR also the files of DIR (not its
subfolders) under levels/, for ?level=levels/NAME. scripts/web runs it;
the browser checks import it.

Usage: serve_page.py BUILD_DIR [PORT] [--levels DIR]"""

import argparse
import gzip
import hashlib
import http.server
import os
import sys
import threading
from pathlib import Path
from urllib.parse import parse_qs, quote, unquote, urlsplit

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".gz": "application/gzip", ".data": "application/octet-stream",
         ".txt": "text/plain; charset=utf-8"}
# Already compressed: gzip would only add to them.
STORED = {".png", ".gz"}
YEAR_S = 365 * 24 * 3600


class PageFiles:
    """The page's files, read again when one changes on disk (a rebuild)."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.cache = {}
        self.lock = threading.Lock()

    def names(self):
        listed = self.folder / "page_files.txt"
        return set(listed.read_text().split()) if listed.is_file() else set()

    def get(self, name):
        """(bytes, gzip bytes or None, etag) of `name`, or None."""
        if name not in self.names():
            return None
        path = self.folder / name
        try:
            info = path.stat()
        except OSError:
            return None
        key = (info.st_mtime_ns, info.st_size)
        with self.lock:
            hit = self.cache.get(name)
            if hit and hit[0] == key:
                return hit[1]
            body = path.read_bytes()
            packed = None if path.suffix in STORED else gzip.compress(body, 9, mtime=0)
            if packed is not None and len(packed) >= len(body):
                packed = None
            entry = (body, packed, '"' + hashlib.sha256(body).hexdigest()[:32] + '"')
            self.cache[name] = (key, entry)
            return entry


def level_file(folder, name):
    """The bytes of level file `name` in `folder` (a plain name, no folder
    of its own), or None."""
    if folder is None or not name or "/" in name or "\\" in name or name.startswith("."):
        return None
    path = Path(folder) / name
    try:
        return path.read_bytes() if path.is_file() else None
    except OSError:
        return None


class PageHandler(http.server.BaseHTTPRequestHandler):
    files = None
    levels = None
    quiet = False

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, with_body):
        address = urlsplit(self.path)
        name = unquote(address.path).lstrip("/") or "index.html"
        if name.startswith("levels/"):
            self.answer_level(name[len("levels/"):], with_body)
            return
        found = self.files.get(name)
        if found is None:
            self.send_error(404, "not a file of the page")
            return
        body, packed, etag = found
        versioned = "v" in parse_qs(address.query)
        if self.headers.get("If-None-Match") == etag:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.end_headers()
            return
        use_gzip = packed is not None and "gzip" in self.headers.get("Accept-Encoding", "")
        sent = packed if use_gzip else body
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(Path(name).suffix, "application/octet-stream"))
        self.send_header("Content-Length", str(len(sent)))
        self.send_header("Cache-Control",
                         f"public, max-age={YEAR_S}, immutable" if versioned else "no-cache")
        self.send_header("ETag", etag)
        self.send_header("X-Content-Type-Options", "nosniff")
        if packed is not None:
            self.send_header("Vary", "Accept-Encoding")
        if use_gzip:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        if with_body:
            self.wfile.write(sent)

    def answer_level(self, name, with_body):
        body = level_file(self.levels, name)
        if body is None:
            self.send_error(404, "no such level file")
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=windows-1252"
                         if name.lower().endswith(".ini") else "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def serve_page(folder, port=0, quiet=True, levels=None):
    """Serves the page in `folder` on 127.0.0.1 from a daemon thread, with
    the level files of `levels` under levels/; returns the server (to shut
    down) and its base URL."""
    handler = type("Handler", (PageHandler,),
                   {"files": PageFiles(folder), "levels": levels, "quiet": quiet})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def main():
    parser = argparse.ArgumentParser(prog="serve_page.py",
                                     description="Serves the built browser page on 127.0.0.1.")
    parser.add_argument("folder", help="the build folder holding the page")
    parser.add_argument("port", nargs="?", type=int, default=0, help="the port (default: free)")
    parser.add_argument("--levels", metavar="DIR",
                        help="a folder of level files, served under levels/ for ?level=")
    args = parser.parse_args()
    if not (Path(args.folder) / "page_files.txt").is_file():
        print(f"towngame: {args.folder} holds no built page (page_files.txt is missing): build "
              f"the towngame_page target first", file=sys.stderr)
        return 1
    if args.levels is not None and not Path(args.levels).is_dir():
        print(f"towngame: --levels {args.levels}: there is no such folder", file=sys.stderr)
        return 2
    server, base = serve_page(args.folder, args.port, quiet=False, levels=args.levels)
    print(f"towngame: {base}/", flush=True)
    if args.levels is not None:
        for level in sorted(p.name for p in Path(args.levels).iterdir()
                            if level_file(args.levels, p.name) is not None):
            print(f"towngame: {base}/?level=levels/{quote(level)}", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
