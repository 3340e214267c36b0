#!/usr/bin/env python3
"""Serves the built site on http://127.0.0.1:PORT until interrupted.

    python3 web/tools/serve.py SITE_DIR [PORT]     PORT 0 picks a free one

Only the loopback address is bound. Each file gets the type a browser needs
(application/wasm for WebAssembly.instantiateStreaming, the manifest's own
type), and every answer carries the page's Content-Security-Policy as a header
too, with the parts a <meta> tag cannot hold. Nothing is logged per request.
"""
import functools
import http.server
import sys

CONTENT_SECURITY_POLICY = (
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
    "img-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"
)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".mjs": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".png": "image/png",
    }

    def end_headers(self):
        self.send_header("Content-Security-Policy", CONTENT_SECURITY_POLICY)
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        # The service worker must be checked for a new version on every visit.
        if self.path.split("?")[0].endswith("sw.js"):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def make_server(site_dir, port=0):
    """A ThreadingHTTPServer for `site_dir` on 127.0.0.1:`port`, not yet serving."""
    handler = functools.partial(SiteHandler, directory=str(site_dir))
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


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
