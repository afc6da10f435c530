"""Serves the browser page from its build folder on 127.0.0.1: only the
page's own files (those page_files.txt lists; anything else is 404), gzip-
compressed where the browser takes it and it helps, versioned addresses
(file?v=...) kept by caches for a year, everything else checked again on
every load (ETag). scripts/web runs it; the browser checks import it.

Usage: serve_page.py BUILD_DIR [PORT]"""

import gzip
import hashlib
import http.server
import os
import sys
import threading
from pathlib import Path
from urllib.parse import parse_qs, unquote, urlsplit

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


class PageHandler(http.server.BaseHTTPRequestHandler):
    files = None
    quiet = False

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, with_body):
        address = urlsplit(self.path)
        name = unquote(address.path).lstrip("/") or "index.html"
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

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def serve_page(folder, port=0, quiet=True):
    """Serves the page in `folder` on 127.0.0.1 from a daemon thread;
    returns the server (to shut down) and its base URL."""
    handler = type("Handler", (PageHandler,), {"files": PageFiles(folder), "quiet": quiet})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    if not (Path(folder) / "page_files.txt").is_file():
        print(f"towngame: {folder} holds no built page (page_files.txt is missing): build the "
              f"towngame_page target first", file=sys.stderr)
        return 1
    server, base = serve_page(folder, port, quiet=False)
    print(f"towngame: {base}/", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
