"""How the page arrives: on a first visit every file crosses the network once,
compressed where that helps, and the service worker stores its copies
without asking the server again (Chromium's net log holds the worker's
requests as well as the page's); and nothing on the page moves when the
engine arrives late (no layout shift at all, on a phone and a desktop, with
either decimal mark).
Run: /usr/bin/python3 delivery_e2e.py SITE_DIR
"""
import collections
import gzip
import sys
import time
import unittest

import browser as web
import net_log
import serve
from browser import Browser, served

web.require_browser()
SITE = web.site_dir()

TEXT_TYPES = ("text/", "application/wasm", "application/manifest+json", "image/svg+xml")


class FirstVisit(unittest.TestCase):
    def test_each_file_crosses_the_network_once_compressed(self):
        visit = web.first_visit(SITE)
        url, held, log = visit.url, visit.stored, visit.log

        kept = web.worker_files(SITE)
        self.assertEqual(sorted(held), sorted(url if name == "./" else url + name for name in kept))

        fetched = [request for request in net_log.requests(log)
                   if request.url.startswith(url) and request.from_network]
        counts = collections.Counter(request.path for request in fetched)
        self.assertEqual([path for path, count in counts.items() if count > 1], [],
                         "files that crossed the network more than once")
        for name in [*kept, "sw.js"]:
            self.assertIn("/" if name == "./" else "/" + name, counts)

        for request in fetched:
            with self.subTest(path=request.path):
                self.assertEqual(request.status, 200)
                name = request.path.lstrip("/") or "index.html"
                original = (SITE / name).read_bytes()
                self.assertEqual(request.body_bytes, int(request.headers["content-length"]))
                packed = len(gzip.compress(original, 9, mtime=0))
                if request.headers["content-type"].startswith(TEXT_TYPES) and packed < len(original):
                    self.assertEqual(request.headers.get("content-encoding"), "gzip")
                    self.assertEqual(request.body_bytes, packed)
                else:
                    self.assertIsNone(request.headers.get("content-encoding"))
                    self.assertEqual(request.body_bytes, len(original))


class SlowEngine(serve.SiteHandler):
    """The site as a slow network gives it: the engine arrives a second after
    the page has been drawn."""

    def _answer(self, send_body):
        if self.path.endswith(".wasm"):
            time.sleep(1.0)
        super()._answer(send_body)


class NoLayoutShift(unittest.TestCase):
    def test_nothing_moves_when_the_engine_arrives(self):
        cases = [  # browser language, view, the note shown before the engine is there
            ("tr-TR", "phone", "Ondalık ayırıcı: virgül (,); netler nokta (.) ile de yazılabilir."),
            ("en-US", "phone", "Ondalık ayırıcı: nokta (.); netler virgül (,) ile de yazılabilir."),
            ("tr-TR", "desktop", "Ondalık ayırıcı: virgül (,); netler nokta (.) ile de yazılabilir."),
        ]
        with served(SITE, SlowEngine) as url:
            for language, view, note in cases:
                with self.subTest(language=language, view=view):
                    page = Browser(language)
                    try:
                        page.cdp("Emulation.setDeviceMetricsOverride", web.VIEWS[view])
                        page.driver.get(url)
                        web.wait_for(page, lambda: page.driver.execute_script(
                            "return document.readyState !== 'loading'"))
                        self.assertNotEqual(page.driver.execute_script(
                            "return document.documentElement.dataset.ready"), "true",
                            "the engine came too early for this test")
                        self.assertEqual(page.field("mark-note").text, note)
                        page.wait_ready()
                        shifts = page.driver.execute_async_script(web.LAYOUT_SHIFTS)
                        self.assertEqual(shifts, [])
                        self.assertEqual(page.field("mark-note").text, note)
                    finally:
                        page.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
