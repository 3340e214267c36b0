"""Offline, updates, installing: after one visit the service worker serves
the whole page from its cache, so a reload calculates with the network cut
and the server gone, and with a server that never answers; a new version of the site, and then the older one put
back (a rollback, its files dated earlier), each shows on the next visit and
replaces the cache; Chromium finds the page installable from its manifest;
and an engine that does not arrive intact is reported on the page.
Run: /usr/bin/python3 offline_e2e.py SITE_DIR
"""
import json
import shutil
import struct
import sys
import tempfile
import threading
import unittest
from pathlib import Path

import browser as web
import serve
import site_build
from browser import Browser, scores, served

web.require_browser()
SITE = web.site_dir()

WAIT_FOR_CONTROL = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(() => {
  if (navigator.serviceWorker.controller) done(true);
  else navigator.serviceWorker.addEventListener('controllerchange', () => done(true));
});
"""
CACHE_NAMES = "const done = arguments[arguments.length - 1]; caches.keys().then(done);"


def calculate(page, nets):
    page.type_nets(nets)
    page.field("calculate").click()
    web.wait_for(page, lambda: scores(page)[0] != "" or not page.field("error").get_property("hidden"))


class Stalling(serve.SiteHandler):
    """A server that, once `stalled` is set, answers nothing for the page
    until it is cleared: a network that is there but does not deliver."""

    stalled = threading.Event()
    released = threading.Event()

    def _answer(self, send_body):
        if self.stalled.is_set() and self.path.split("?")[0] in ("/", "/index.html"):
            self.released.wait(60)
        super()._answer(send_body)


class Offline(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="tavlora-site-")
        self.site = Path(self.work.name, "site")
        shutil.copytree(SITE, self.site)
        self.page = Browser("tr-TR")

    def tearDown(self):
        self.page.close()
        self.work.cleanup()

    def test_a_reload_calculates_with_no_network_and_no_server(self):
        with served(self.site) as url:
            self.page.open(url)
            self.assertTrue(self.page.driver.execute_async_script(WAIT_FOR_CONTROL))
        # The server is gone, and the browser is told it has no network at all.
        self.page.cdp("Network.enable")
        self.page.cdp("Network.emulateNetworkConditions",
                      {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.page.driver.refresh()
        self.page.wait_ready()
        calculate(self.page, ("40", "30", "60"))
        self.assertEqual(scores(self.page), ["88,010", "78,900", "83,990"])
        calculate(self.page, ("abc", "0", "0"))
        self.assertEqual(self.page.field("error-message").text, "Sayısal 1 Net: 'abc' bir sayı değil.")
        self.assertEqual(self.page.field("error-detail").text, "'abc' is not a valid floating point value.")

    def test_a_network_that_does_not_answer_gets_the_page_from_the_cache(self):
        Stalling.stalled.clear()
        Stalling.released.clear()
        with served(self.site, Stalling) as url:
            try:
                self.page.open(url)
                self.page.driver.execute_async_script(WAIT_FOR_CONTROL)
                Stalling.stalled.set()
                self.page.driver.refresh()
                self.page.wait_ready()  # the server holds the page back until the end
                calculate(self.page, ("40", "30", "60"))
                self.assertEqual(scores(self.page), ["88,010", "78,900", "83,990"])
            finally:
                Stalling.released.set()

    def test_chromium_finds_the_page_installable(self):
        with served(self.site) as url:
            self.page.open(url)
            self.page.driver.execute_async_script(WAIT_FOR_CONTROL)
            self.assertEqual(self.page.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
            manifest = self.page.cdp("Page.getAppManifest")
            self.assertEqual(manifest["errors"], [])
            manifest_name = web.asset(self.site, "manifest", ".webmanifest")
            self.assertEqual(manifest["url"], url + manifest_name)
            parsed = json.loads((self.site / manifest_name).read_text())
            self.assertEqual(parsed["display"], "standalone")
            self.assertEqual(sorted((icon["sizes"], icon["purpose"]) for icon in parsed["icons"]),
                             [("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")])
            for icon in parsed["icons"]:
                png = (self.site / icon["src"]).read_bytes()
                width, height = struct.unpack(">II", png[16:24])  # the PNG header's size
                self.assertEqual(f"{width}x{height}", icon["sizes"])

    def test_an_engine_that_does_not_load_is_reported(self):
        (self.site / web.asset(self.site, "tavlora", ".wasm")).write_bytes(b"<html>not the engine</html>")
        with served(self.site) as url:
            self.page.driver.get(url)
            web.wait_for(self.page, lambda: not self.page.field("engine-failed").get_property("hidden"))
            self.assertEqual(self.page.field("engine-failed").get_attribute("role"), "alert")
            self.assertIn("yüklenemedi", self.page.field("engine-failed").text)

    def test_an_update_and_a_rollback_are_each_seen_on_the_next_visit(self):
        # The next version: a marked heading and another style sheet, built as
        # the web build builds the site. Its files carry the same time as the
        # first one's, as two unpacked release zips may; the rollback's files
        # are a day older than the version it replaces.
        sources = site_build.sources_copy(self.work.name)
        index = sources / "index.html"
        index.write_text(index.read_text().replace("<h1>", '<h1 data-version="next">'))
        with open(sources / "style.css", "a", encoding="utf-8") as style:
            style.write("h1 { letter-spacing: .01em; }\n")
        following = site_build.build(SITE, Path(self.work.name, "next"), sources)
        following_cache = site_build.cache_name(following)
        live = Path(self.work.name, "live")
        released = 1700000000
        site_build.publish(self.site, live, released)
        first_cache = "tavlora-" + site_build.version(SITE)

        def heading():
            return self.page.driver.find_element("tag name", "h1").get_attribute("data-version")

        def caches():
            return self.page.driver.execute_async_script(CACHE_NAMES)

        with served(live) as url:
            self.page.open(url)
            self.page.driver.execute_async_script(WAIT_FOR_CONTROL)
            (first,) = caches()
            self.assertRegex(first, r"^tavlora-\d+\.\d+\.\d+-[0-9a-f]{16}$")
            self.assertTrue(first.startswith(first_cache))
            self.assertIsNone(heading())

            site_build.publish(following, live, released)
            self.page.open(url)
            self.assertEqual(heading(), "next", "the update is not shown on the next visit")
            # The update is in place once its cache is the only one, as its
            # worker's activation leaves it: one read of the names, compared
            # whole. (Two reads, "one cache" and "not the old one", can pass
            # between them when the new worker opens its cache while still
            # installing; the rollback's visit then comes while the old worker
            # controls the page, and Chromium makes no update check after it,
            # since by then that worker is no longer the active one.)
            self.assertNotEqual(following_cache, first)
            web.wait_for(self.page, lambda: caches() == [following_cache])

            site_build.publish(self.site, live, released - 86400)
            self.page.open(url)
            self.assertIsNone(heading(), "the rollback is not shown on the next visit")
            web.wait_for(self.page, lambda: caches() == [first])

        # The server is gone: the cache holds the version put back, whole.
        self.page.driver.refresh()
        self.page.wait_ready()
        self.assertIsNone(heading())
        calculate(self.page, ("40", "30", "60"))
        self.assertEqual(scores(self.page), ["88,010", "78,900", "83,990"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
