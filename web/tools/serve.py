#!/usr/bin/env python3
"""Serves the built site on http://127.0.0.1:PORT until interrupted.

    python3 web/tools/serve.py SITE_DIR [PORT]     PORT 0 picks a free one

Only the loopback address is bound, and only files are served (no folder
listings). Each file gets the type a browser needs (application/wasm for
WebAssembly.instantiateStreaming, the manifest's own type), and every answer
carries the page's Content-Security-Policy as a header too, with the parts a
<meta> tag cannot hold. Nothing is logged per request.

Caching follows the site's names: a file whose name carries its content's
hash (app.0123456789.js) never changes, so it may be kept for a year; every
other file (index.html, sw.js, the download page and its files) is revalidated
on each use, by an ETag made from its content. No Last-Modified is sent: a
file's time says nothing about which build it belongs to, and an older build
put back (a rollback) carries older times. Text, scripts and WebAssembly are
sent gzip-compressed to a browser that accepts it.
"""
import functools
import gzip
import hashlib
import http
import http.server
import os
import re
import sys
import threading

CONTENT_SECURITY_POLICY = (
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"
)

# name.<10 hex digits of the content's SHA-256>.ext, as web/tools/build-site.mjs names assets.
HASHED_NAME = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
IMMUTABLE = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".zip": "application/zip",
    ".deb": "application/vnd.debian.binary-package",
}
# Files without an extension (SHA256SUMS) are text.
PLAIN_TEXT = "text/plain; charset=utf-8"
# Already compressed formats (PNG, zip, .deb) gain nothing from gzip.
COMPRESSIBLE = ("text/", "application/wasm", "application/manifest+json", "application/json",
                "image/svg+xml")


class CompressedCache:
    """gzip -9 of each content served, computed once: keyed by the content's
    digest, so a changed file is compressed anew whatever its time."""

    def __init__(self, limit=64):
        self._lock = threading.Lock()
        self._entries = {}
        self._limit = limit

    def get(self, digest, body):
        with self._lock:
            packed = self._entries.get(digest)
        if packed is None:
            packed = gzip.compress(body, compresslevel=9, mtime=0)
            with self._lock:
                if len(self._entries) >= self._limit:
                    self._entries.clear()
                self._entries[digest] = packed
        return packed


def accepts_gzip(header):
    """True when an Accept-Encoding header allows gzip (or any coding) with q > 0."""
    allowed = {}
    for part in (header or "").split(","):
        coding, _, parameters = part.strip().partition(";")
        quality = 1.0
        for parameter in parameters.split(";"):
            name, _, value = parameter.strip().partition("=")
            if name.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if coding:
            allowed[coding.strip().lower()] = quality
    return allowed.get("gzip", allowed.get("*", 0.0)) > 0


def etag_matches(header, etag):
    """If-None-Match: "*" or a list of tags, compared weakly (W/ ignored)."""
    if header is None:
        return False
    tags = [tag.strip() for tag in header.split(",")]
    return "*" in tags or etag in (tag[2:] if tag.startswith("W/") else tag for tag in tags)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    compressed = CompressedCache()

    def do_GET(self):
        self._answer(send_body=True)

    def do_HEAD(self):
        self._answer(send_body=False)

    def _answer(self, send_body):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].split("#", 1)[0].endswith("/"):
                self.send_response(http.HTTPStatus.MOVED_PERMANENTLY)
                self.send_header("Location", self.path.split("?", 1)[0] + "/")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            path = os.path.join(path, "index.html")
        try:
            with open(path, "rb") as file:
                body = file.read()
        except OSError:
            self.send_error(http.HTTPStatus.NOT_FOUND, "File not found")
            return

        name = os.path.basename(path)
        content_type = TYPES.get(os.path.splitext(name)[1].lower(), PLAIN_TEXT)
        compressible = content_type.startswith(COMPRESSIBLE)
        digest = hashlib.sha256(body).hexdigest()
        etag = f'"{digest[:32]}"'
        encoding = None
        if compressible and accepts_gzip(self.headers.get("Accept-Encoding")):
            packed = self.compressed.get(digest, body)
            if len(packed) < len(body):  # a few bytes of text come out longer
                body, encoding = packed, "gzip"
                etag = f'"{digest[:32]}-gzip"'  # another representation, another tag

        not_modified = etag_matches(self.headers.get("If-None-Match"), etag)
        self.send_response(http.HTTPStatus.NOT_MODIFIED if not_modified else http.HTTPStatus.OK)
        self.send_header("Cache-Control", IMMUTABLE if HASHED_NAME.search(name) else REVALIDATE)
        self.send_header("ETag", etag)
        if compressible:
            self.send_header("Vary", "Accept-Encoding")
        if not not_modified:
            self.send_header("Content-Type", content_type)
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body and not not_modified:
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the browser went away (a reload, a closed tab)

    def end_headers(self):
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def make_server(site_dir, port=0, handler=SiteHandler):
    """A ThreadingHTTPServer for `site_dir` on 127.0.0.1:`port`, not yet serving."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=str(site_dir)))


def main(argv):
    if len(argv) not in (2, 3):
        print("usage: serve.py SITE_DIR [PORT]", file=sys.stderr)
        return 2
    port = int(argv[2]) if len(argv) == 3 else 8080
    try:
        server = make_server(argv[1], port)
    except OSError as error:
        print(f"serve.py: cannot listen on 127.0.0.1:{port}: {error.strerror}", file=sys.stderr)
        return 2
    print(f"Serving {argv[1]} on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
