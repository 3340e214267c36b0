"""The local server (web/tools/serve.py) as a browser and its caches see it:
cache lifetimes by name (a year for a name that carries its content's hash,
revalidation for the rest), ETags made from the content alone and no
Last-Modified, so that a file put back with an older time is still seen as
changed; gzip for text, scripts and WebAssembly when the browser accepts it;
the page's headers on every answer; folders, HEAD and paths outside the site.
Run: python3 serve_test.py
"""
import gzip
import http.client
import os
import sys
import tempfile
import threading
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "web" / "tools"))
import serve  # noqa: E402

WASM = b"\0asm\1\0\0\0" + bytes(range(256)) * 40
FILES = {
    "index.html": b"<!doctype html><title>x</title>" + b"<p>Tavlora</p>" * 200,
    "sw.js": b"const CACHE = 'x';\n" * 100,
    "app.0123456789.js": b"import x from './tavlora.abcdef0123.js';\n" * 50,
    "style.0123456789.css": b"body { margin: 0 }\n" * 100,
    "tavlora.abcdef0123.wasm": WASM,
    "manifest.0123456789.webmanifest": b'{"name": "Tavlora", "icons": []}' * 20,
    "tiny.0123456789.js": b"x",
    "icon.0123456789.svg": b"<svg xmlns='http://www.w3.org/2000/svg'></svg>" * 20,
    "icon-192.0123456789.png": b"\x89PNG\r\n\x1a\n" + bytes(300),
    "indir/index.html": b"<!doctype html><title>indir</title>" + b"<p>indir</p>" * 50,
    "indir/Tavlora-2.1.0-win64.zip": b"PK\3\4" + bytes(500),
    "indir/tavlora_2.1.0_amd64.deb": b"!<arch>\n" + bytes(500),
    "indir/SHA256SUMS": (b"0" * 64 + b"  tavlora_2.1.0_amd64.deb\n") * 2,
    "empty/.keep": b"",
}


class Server(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="tavlora-serve-")
        cls.site = Path(cls.work.name, "site")
        for name, body in FILES.items():
            path = cls.site / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(body)
        Path(cls.work.name, "secret.txt").write_text("outside the site")
        cls.server = serve.make_server(cls.site, 0)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.work.cleanup()

    def ask(self, path, method="GET", **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1], timeout=10)
        try:
            connection.request(method, path, headers=headers)
            response = connection.getresponse()
            return response, response.read()
        finally:
            connection.close()

    def test_lifetimes_types_and_compression_by_file(self):
        year, revalidate = "public, max-age=31536000, immutable", "no-cache"
        cases = [  # path, Cache-Control, Content-Type, compressed
            ("/", revalidate, "text/html; charset=utf-8", True),
            ("/index.html", revalidate, "text/html; charset=utf-8", True),
            ("/sw.js", revalidate, "text/javascript; charset=utf-8", True),
            ("/app.0123456789.js", year, "text/javascript; charset=utf-8", True),
            ("/style.0123456789.css", year, "text/css; charset=utf-8", True),
            ("/tavlora.abcdef0123.wasm", year, "application/wasm", True),
            ("/manifest.0123456789.webmanifest", year, "application/manifest+json", True),
            ("/icon.0123456789.svg", year, "image/svg+xml", True),
            ("/icon-192.0123456789.png", year, "image/png", False),
            ("/indir/", revalidate, "text/html; charset=utf-8", True),
            ("/indir/Tavlora-2.1.0-win64.zip", revalidate, "application/zip", False),
            ("/indir/tavlora_2.1.0_amd64.deb", revalidate, "application/vnd.debian.binary-package", False),
            ("/indir/SHA256SUMS", revalidate, "text/plain; charset=utf-8", True),
            # gzip would make it longer: sent as it is.
            ("/tiny.0123456789.js", year, "text/javascript; charset=utf-8", False),
        ]
        for path, lifetime, content_type, compressed in cases:
            with self.subTest(path=path):
                name = path.lstrip("/") or "index.html"
                original = FILES[name + "index.html" if name.endswith("/") else name]
                response, body = self.ask(path, **{"Accept-Encoding": "gzip, deflate, br"})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Cache-Control"), lifetime)
                self.assertEqual(response.getheader("Content-Type"), content_type)
                self.assertIsNone(response.getheader("Last-Modified"))
                self.assertEqual(response.getheader("Content-Length"), str(len(body)))
                self.assertIn("frame-ancestors 'none'", response.getheader("Content-Security-Policy"))
                self.assertEqual(response.getheader("X-Content-Type-Options"), "nosniff")
                if compressed:
                    self.assertEqual(response.getheader("Content-Encoding"), "gzip")
                    self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                    self.assertEqual(gzip.decompress(body), original)
                    self.assertLess(len(body), len(original))
                else:
                    self.assertIsNone(response.getheader("Content-Encoding"))
                    self.assertEqual(body, original)

    def test_gzip_only_for_a_browser_that_accepts_it(self):
        for accept, compressed in ((None, False), ("identity", False), ("gzip;q=0, br", False),
                                   ("br;q=1.0, gzip;q=0.5", True), ("*", True), ("GZIP", True)):
            with self.subTest(accept=accept):
                headers = {} if accept is None else {"Accept-Encoding": accept}
                response, body = self.ask("/tavlora.abcdef0123.wasm", **headers)
                self.assertEqual(response.getheader("Content-Encoding"), "gzip" if compressed else None)
                self.assertEqual(gzip.decompress(body) if compressed else body, WASM)
                # Each form has its own tag: a cache must not answer one with the other.
                self.assertEqual(response.getheader("ETag").endswith('-gzip"'), compressed)

    def test_a_changed_file_is_seen_whatever_its_time(self):
        path = self.site / "sw.js"
        first, _ = self.ask("/sw.js")
        tag = first.getheader("ETag")
        self.assertRegex(tag, r'^"[0-9a-f]{32}"$')
        # Unchanged: the tag answers 304, without a body, whatever the time says.
        os.utime(path, (1, 1))
        again, body = self.ask("/sw.js", **{"If-None-Match": tag})
        self.assertEqual((again.status, body, again.getheader("ETag")), (304, b"", tag))
        self.assertEqual(again.getheader("Cache-Control"), "no-cache")
        listed, _ = self.ask("/sw.js", **{"If-None-Match": f'"other", W/{tag}'})
        self.assertEqual(listed.status, 304)
        try:
            # An older build put back, dated long before the one the browser
            # holds: a time-based check would answer 304; the content's tag does not.
            path.write_bytes(b"const CACHE = 'older';\n")
            os.utime(path, (1, 1))
            back, body = self.ask("/sw.js", **{"If-None-Match": tag,
                                               "If-Modified-Since": "Fri, 01 Jan 2100 00:00:00 GMT"})
            self.assertEqual((back.status, body), (200, b"const CACHE = 'older';\n"))
            self.assertNotEqual(back.getheader("ETag"), tag)
        finally:
            path.write_bytes(FILES["sw.js"])

    def test_head_folders_and_paths_outside_the_site(self):
        head, body = self.ask("/index.html", method="HEAD", **{"Accept-Encoding": "gzip"})
        self.assertEqual((head.status, body), (200, b""))
        full, packed = self.ask("/index.html", **{"Accept-Encoding": "gzip"})
        self.assertEqual(head.getheader("Content-Length"), str(len(packed)))
        self.assertEqual(head.getheader("ETag"), full.getheader("ETag"))

        moved, _ = self.ask("/indir?x=1")
        self.assertEqual((moved.status, moved.getheader("Location")), (301, "/indir/"))
        for path in ("/empty/", "/missing.js", "/../secret.txt", "/%2e%2e/secret.txt", "/indir/../../secret.txt"):
            with self.subTest(path=path):
                response, body = self.ask(path)
                self.assertEqual(response.status, 404)
                self.assertNotIn(b"outside the site", body)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
