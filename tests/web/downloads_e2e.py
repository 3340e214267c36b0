"""The site as the programs' home: a release's site (built as scripts/release.sh
builds it, with the Windows zip and the Debian package beside its download
page) links from the page to the download page, which lists each file with a
link that gives its bytes, its size, its SHA-256 and the one line that
installs it, and SHA256SUMS that `sha256sum -c` accepts; the service worker
keeps none of it; nothing scrolls sideways on a 320 px phone, and axe-core
finds no violation of its WCAG 2.1 A/AA rules, light and dark. A site built
without the programs says that it has none.
Run: /usr/bin/python3 downloads_e2e.py SITE_DIR
(axe-core from $TAVLORA_AXE, installed by the test fixture with npm ci)
"""
import base64
import hashlib
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import browser as web
import site_build
from browser import Browser, served

web.require_browser()
SITE = web.site_dir()
VERSION = site_build.version(SITE)

FETCH_BYTES = """
const done = arguments[arguments.length - 1];
fetch(arguments[0]).then((r) => r.arrayBuffer()).then((buffer) => {
  let text = '';
  for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
  done(btoa(text));
}, (error) => done('failed: ' + error));
"""
WAIT_FOR_CONTROL = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(() => {
  if (navigator.serviceWorker.controller) done(true);
  else navigator.serviceWorker.addEventListener('controllerchange', () => done(true));
});
"""
CACHED_URLS = """
const done = arguments[arguments.length - 1];
(async () => {
  const urls = [];
  for (const name of await caches.keys()) {
    for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
  }
  return urls;
})().then(done);
"""


RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']}})
  .then((result) => done(result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))));
"""


def thousands(number):
    return f"{number:,}".replace(",", ".")  # as Turkish writes them: 300.001


class DownloadPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        work = cls.enterClassContext(tempfile.TemporaryDirectory(prefix="tavlora-downloads-"))
        programs = Path(work, "release")
        programs.mkdir()
        # Stand-ins for the release's two programs, of sizes that need a thousands mark.
        cls.files = {
            f"Tavlora-{VERSION}-win64.zip": b"PK\3\4" + bytes(range(256)) * 1172,
            f"tavlora_{VERSION}_amd64.deb": b"!<arch>\n" + bytes(range(251)) * 492,
        }
        for name, body in cls.files.items():
            Path(programs, name).write_bytes(body)
        Path(programs, f"Tavlora-{VERSION}-web.zip").write_bytes(b"not listed")
        cls.site = site_build.build(SITE, Path(work, "site"), downloads=programs)
        cls.url = cls.enterClassContext(served(cls.site))
        cls.page = cls.enterClassContext(Browser("tr-TR"))
        cls.download_url = cls.url + "indir/"

    def fetch(self, url):
        answer = self.page.driver.execute_async_script(FETCH_BYTES, url)
        self.assertFalse(answer.startswith("failed"), f"{url}: {answer}")
        return base64.b64decode(answer)

    def test_the_page_leads_to_the_download_page(self):
        self.page.open(self.url)
        link = self.page.driver.find_element("link text", "Windows ve Linux için indir")
        link.click()
        web.wait_for(self.page, lambda: self.page.driver.current_url == self.download_url)
        self.assertEqual(self.page.driver.find_element("tag name", "h1").text, "Windows ve Linux için indir")
        self.page.driver.find_element("link text", "Hesaplayıcıya dön").click()
        web.wait_for(self.page, lambda: self.page.driver.current_url == self.url)
        self.page.wait_ready()

    def test_each_file_has_its_link_size_sum_and_install_line(self):
        driver = self.page.driver
        driver.get(self.download_url)
        text = driver.find_element("tag name", "main").text
        commands = [element.text for element in driver.find_elements("css selector", "pre code")]
        windows, debian = self.files
        cases = [  # file, its one-line install
            (windows, f'Expand-Archive {windows} $env:LOCALAPPDATA -Force; & '
                      f'"$env:LOCALAPPDATA\\Tavlora-{VERSION}-win64\\Tavlora.exe"'),
            (debian, f"sudo apt install ./{debian}"),
        ]
        for name, install in cases:
            with self.subTest(file=name):
                body = self.files[name]
                link = driver.find_element("link text", name)
                self.assertEqual(link.get_attribute("href"), self.download_url + name)
                self.assertEqual(self.fetch(link.get_attribute("href")), body)
                self.assertIn(f"{name} {round(len(body) / 1024)} KB ({thousands(len(body))} bayt)", text)
                self.assertIn(f"SHA-256: {hashlib.sha256(body).hexdigest()}", text)
                self.assertIn(install, commands)
        self.assertIn("sha256sum -c --ignore-missing SHA256SUMS", commands)
        self.assertIn(f"(Get-FileHash {windows}).Hash", commands)

        # SHA256SUMS lists the two programs (not the web zip, which holds it),
        # and sha256sum itself accepts it beside the downloaded files.
        sums = self.fetch(driver.find_element("link text", "SHA256SUMS").get_attribute("href"))
        self.assertEqual(sums.decode(), "".join(f"{hashlib.sha256(self.files[name]).hexdigest()}  {name}\n"
                                                for name in (debian, windows)))
        self.assertIn(f"SHA256SUMS {len(sums)} bayt", text)
        with tempfile.TemporaryDirectory(prefix="tavlora-downloaded-") as folder:
            Path(folder, "SHA256SUMS").write_bytes(sums)
            for name in self.files:
                Path(folder, name).write_bytes(self.fetch(self.download_url + name))
            checked = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=folder,
                                     capture_output=True, text=True, check=False)
            self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_the_service_worker_keeps_none_of_it(self):
        driver = self.page.driver
        self.page.open(self.url)
        driver.execute_async_script(WAIT_FOR_CONTROL)
        driver.get(self.download_url)
        for name in self.files:
            self.fetch(self.download_url + name)
        cached = driver.execute_async_script(CACHED_URLS)
        self.assertIn(self.url, cached)
        self.assertEqual([url for url in cached if "/indir/" in url], [])

    def test_readable_on_a_small_phone_light_and_dark(self):
        axe = Path(os.environ.get("TAVLORA_AXE", ""))
        self.assertTrue(axe.is_file(), f"axe-core not found at '{axe}' (set TAVLORA_AXE; ctest installs it)")
        driver = self.page.driver
        for scheme in ("light", "dark"):
            with self.subTest(scheme=scheme):
                self.page.cdp("Emulation.setDeviceMetricsOverride",
                              {"width": 320, "height": 640, "deviceScaleFactor": 2, "mobile": True})
                self.page.cdp("Emulation.setEmulatedMedia",
                              {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
                try:
                    driver.get(self.download_url)
                    widths = driver.execute_script(
                        "const e = document.documentElement; return [e.scrollWidth, e.clientWidth];")
                    self.assertLessEqual(widths[0], widths[1])
                    driver.execute_script(axe.read_text())
                    self.assertEqual(driver.execute_async_script(RUN_AXE), [])
                finally:
                    self.page.cdp("Emulation.clearDeviceMetricsOverride")

    def test_a_site_built_without_the_programs_says_so(self):
        page = (SITE / "indir" / "index.html").read_text()
        self.assertIn("Bu yapıda program dosyası yok", page)
        self.assertNotIn(".deb", page)
        self.assertEqual(sorted(path.name for path in (SITE / "indir").iterdir()), ["index.html"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
