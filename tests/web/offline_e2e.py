"""Offline, updates, installing: after one visit the service worker serves
the whole page from its cache, so a reload calculates with the network cut
and the server gone; a new version of the site replaces the old cache;
Chromium finds the page installable from its manifest; and an engine that
does not arrive intact is reported on the page.
Run: /usr/bin/python3 offline_e2e.py SITE_DIR
"""
import json
import re
import shutil
import struct
import sys
import tempfile
import unittest
from pathlib import Path

import browser as web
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

    def test_chromium_finds_the_page_installable(self):
        with served(self.site) as url:
            self.page.open(url)
            self.page.driver.execute_async_script(WAIT_FOR_CONTROL)
            self.assertEqual(self.page.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
            manifest = self.page.cdp("Page.getAppManifest")
            self.assertEqual(manifest["errors"], [])
            self.assertEqual(manifest["url"], url + "manifest.webmanifest")
            parsed = json.loads((self.site / "manifest.webmanifest").read_text())
            self.assertEqual(parsed["display"], "standalone")
            self.assertEqual(sorted((icon["sizes"], icon["purpose"]) for icon in parsed["icons"]),
                             [("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")])
            for icon in parsed["icons"]:
                png = (self.site / icon["src"]).read_bytes()
                width, height = struct.unpack(">II", png[16:24])  # the PNG header's size
                self.assertEqual(f"{width}x{height}", icon["sizes"])

    def test_an_engine_that_does_not_load_is_reported(self):
        (self.site / "tavlora.wasm").write_bytes(b"<html>not the engine</html>")
        with served(self.site) as url:
            self.page.driver.get(url)
            web.wait_for(self.page, lambda: not self.page.field("engine-failed").get_property("hidden"))
            self.assertEqual(self.page.field("engine-failed").get_attribute("role"), "alert")
            self.assertIn("yüklenemedi", self.page.field("engine-failed").text)

    def test_a_new_version_replaces_the_old_cache(self):
        with served(self.site) as url:
            self.page.open(url)
            self.page.driver.execute_async_script(WAIT_FOR_CONTROL)
            old = self.page.driver.execute_async_script(CACHE_NAMES)
            self.assertEqual(len(old), 1)
            self.assertRegex(old[0], r"^tavlora-\d+\.\d+\.\d+-[0-9a-f]{16}$")
            # Publish a new version: changed content, so a new cache name.
            worker = self.site / "sw.js"
            new_name = old[0][:-16] + "0123456789abcdef"
            worker.write_text(re.sub(r"tavlora-[0-9.]+-[0-9a-f]{16}", new_name, worker.read_text()))
            index = self.site / "index.html"
            index.write_text(index.read_text().replace("<h1>", "<h1 data-version=\"new\">"))
            self.page.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => done(true));")
            web.wait_for(self.page, lambda: self.page.driver.execute_async_script(CACHE_NAMES) == [new_name])
            self.page.driver.refresh()
            self.page.wait_ready()
            self.assertEqual(self.page.driver.find_element("tag name", "h1").get_attribute("data-version"), "new")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
