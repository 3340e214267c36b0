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
import tempfile
import time
import unittest
from pathlib import Path

import browser as web
import net_log
import serve
from browser import Browser, served

web.require_browser()
SITE = web.site_dir()

WAIT_FOR_CACHE = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(async () => {
  const names = await caches.keys();
  const cache = await caches.open(names[0]);
  done((await cache.keys()).map((request) => request.url));
});
"""
LAYOUT_SHIFTS = """
const done = arguments[arguments.length - 1];
const shifts = [];
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    shifts.push({value: entry.value, input: entry.hadRecentInput,
                 nodes: entry.sources.map((source) => source.node ? source.node.outerHTML.slice(0, 80) : '')});
  }
}).observe({type: 'layout-shift', buffered: true});
requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => done(shifts), 200)));
"""
TEXT_TYPES = ("text/", "application/wasm", "application/manifest+json", "image/svg+xml")


class FirstVisit(unittest.TestCase):
    def test_each_file_crosses_the_network_once_compressed(self):
        with tempfile.TemporaryDirectory(prefix="tavlora-netlog-") as work:
            log_file = Path(work, "net-log.json")
            page = Browser("tr-TR", net_log=log_file)
            try:
                with served(SITE) as url:
                    page.open(url)
                    held = page.driver.execute_async_script(WAIT_FOR_CACHE)
            finally:
                page.close()  # the net log is complete once the browser has ended
            log = net_log.load(log_file)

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
    VIEWS = {
        "phone": {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True},
        "desktop": {"width": 1100, "height": 760, "deviceScaleFactor": 1, "mobile": False},
    }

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
                        page.cdp("Emulation.setDeviceMetricsOverride", self.VIEWS[view])
                        page.driver.get(url)
                        web.wait_for(page, lambda: page.driver.execute_script(
                            "return document.readyState !== 'loading'"))
                        self.assertNotEqual(page.driver.execute_script(
                            "return document.documentElement.dataset.ready"), "true",
                            "the engine came too early for this test")
                        self.assertEqual(page.field("mark-note").text, note)
                        page.wait_ready()
                        shifts = page.driver.execute_async_script(LAYOUT_SHIFTS)
                        self.assertEqual(shifts, [])
                        self.assertEqual(page.field("mark-note").text, note)
                    finally:
                        page.close()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
