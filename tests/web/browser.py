"""Shared pieces of the web page's browser tests: the site served on a free
loopback port, and Debian's Chromium in headless mode driven by selenium.

A test module calls require_browser() first; it exits with 77 (CTest's skip)
when Chromium, ChromeDriver or selenium is missing on this machine.
"""
import contextlib
import dataclasses
import functools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path

SKIP = 77
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "web" / "tools"))
import serve  # noqa: E402  (the project's own server, web/tools/serve.py)
import net_log  # noqa: E402  (Chromium's net log, tests/web/net_log.py)


def site_dir():
    """The built site: the first argument of the test, or $TAVLORA_WEB_SITE."""
    path = Path(os.environ.get("TAVLORA_WEB_SITE", sys.argv[1] if len(sys.argv) > 1 else ""))
    if not (path / "index.html").is_file():
        sys.exit(f"no built site in '{path}' (give the site folder as the first argument)")
    return path


def asset(site, stem, extension):
    """The site's name of an asset, which carries its content's hash:
    asset(site, "tavlora", ".wasm") is "tavlora.0123456789.wasm"."""
    pattern = re.compile(rf"{re.escape(stem)}\.[0-9a-f]{{10}}{re.escape(extension)}")
    names = [path.name for path in Path(site).iterdir() if pattern.fullmatch(path.name)]
    if len(names) != 1:
        raise AssertionError(f"{site} holds {len(names)} files {stem}.<hash>{extension}, not one")
    return names[0]


def worker_files(site):
    """The files the site's service worker keeps ('./' is the page), each
    with its SHA-256, as its sw.js lists them."""
    found = re.search(r"^const FILES = (\{.*?\});$", (Path(site) / "sw.js").read_text(), re.S | re.M)
    return json.loads(found.group(1))


def chromium_binary():
    return os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")


def require_browser():
    missing = [name for name, found in (("chromium", chromium_binary()),
                                        ("chromedriver", shutil.which("chromedriver")))
               if not found]
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append("python3-selenium")
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(SKIP)


# Chromium without its network chatter, which this machine's closed network refuses.
QUIET_FLAGS = ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-default-apps", "--no-default-browser-check")


@functools.lru_cache(maxsize=None)
def sandbox_flags():
    """["--no-sandbox"] exactly where Chromium's sandbox cannot run, else [].

    As root Chromium refuses to start with its sandbox. Elsewhere the sandbox
    needs unprivileged user namespaces or the setuid helper (chromium-sandbox),
    which a chroot or a default container may not have: one start of Chromium
    with its sandbox tells, rather than a guess from the user or the machine."""
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        return ["--no-sandbox"]
    with tempfile.TemporaryDirectory(prefix="tavlora-chromium-probe-") as profile:
        probe = subprocess.run([chromium_binary(), *QUIET_FLAGS, f"--user-data-dir={profile}",
                                "--dump-dom", "about:blank"],
                               capture_output=True, text=True, timeout=120, check=False)
    if probe.returncode != 0 and "No usable sandbox" in probe.stderr:
        print("Chromium's sandbox is unavailable here (no user namespaces, no setuid helper): "
              "running it with --no-sandbox", file=sys.stderr)
        return ["--no-sandbox"]
    return []


@contextlib.contextmanager
def served(site, handler=serve.SiteHandler):
    """Serves `site` on 127.0.0.1 at a free port (with another request
    handler if given); yields the base URL."""
    server = serve.make_server(site, 0, handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


class Browser:
    """One headless Chromium with a fresh profile."""

    def __init__(self, language="en-US", width=1280, height=900, net_log=None):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self._profile = tempfile.TemporaryDirectory(prefix="tavlora-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_binary()
        for flag in (*QUIET_FLAGS, *sandbox_flags(), f"--user-data-dir={self._profile.name}",
                     f"--lang={language}", f"--window-size={width},{height}"):
            options.add_argument(flag)
        if net_log:
            options.add_argument(f"--log-net-log={net_log}")
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
        except Exception:
            self._profile.cleanup()
            raise
        self.driver.set_script_timeout(30)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self._profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def open(self, url):
        """Loads the page and waits until its engine is ready."""
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        from selenium.webdriver.support.ui import WebDriverWait

        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))

    def field(self, element_id):
        return self.driver.find_element("id", element_id)

    def type_into(self, element_id, text):
        """Clicks into the field, selects its text and types over it, as a person would."""
        from selenium.webdriver.common.keys import Keys

        field = self.field(element_id)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text)

    def type_nets(self, nets):
        """Types the three nets into their fields, in order."""
        for element_id, text in zip(("net1", "net2", "net3"), nets):
            self.type_into(element_id, text)

    def values(self, *element_ids):
        return [self.field(element_id).get_property("value") for element_id in element_ids]

    def requested_urls(self):
        """Every network URL (http, https, ws, wss) asked for since the last call,
        from the performance log; the browser's own chrome:// and data: loads stay local."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
            elif message["method"] == "Network.webSocketCreated":
                urls.append(message["params"]["url"])
        return [url for url in urls if url.split(":", 1)[0] in ("http", "https", "ws", "wss")]

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})


def scores(browser):
    return browser.values("score1", "score2", "score3")


def wait_for(browser, condition, timeout=30):
    from selenium.webdriver.support.ui import WebDriverWait

    return WebDriverWait(browser.driver, timeout).until(lambda _: condition())


class PageTest(unittest.TestCase):
    """One browser in `language` for all tests of a class, the site served
    meanwhile; each test starts on a freshly loaded page."""

    language = "en-US"

    @classmethod
    def setUpClass(cls):
        # Class contexts end in reverse order even when a later one fails to
        # start: a browser that cannot start leaves no server behind.
        cls.url = cls.enterClassContext(served(site_dir()))
        cls.page = cls.enterClassContext(Browser(cls.language))

    def setUp(self):
        self.page.open(self.url)


# The two looks the delivery is measured in, as Emulation.setDeviceMetricsOverride takes them.
VIEWS = {
    "phone": {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True},
    "desktop": {"width": 1100, "height": 760, "deviceScaleFactor": 1, "mobile": False},
}

# Once the service worker is active: the URLs it has stored.
WORKER_STORED = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.ready.then(async () => {
  const names = await caches.keys();
  const cache = await caches.open(names[0]);
  done((await cache.keys()).map((request) => request.url));
});
"""

# Every layout shift since the page began to load, when two more frames have
# been drawn: its value, whether input caused it, and the nodes that moved.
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


@dataclasses.dataclass
class Visit:
    page: Browser
    url: str  # the served site's base URL
    stored: list  # the URLs the service worker stored
    log: dict = None  # Chromium's net log, once the browser has ended


@contextlib.contextmanager
def net_logged_visit(site, language="tr-TR"):
    """A first visit: `site` served and opened in a fresh Chromium that writes
    a net log, until its service worker has stored its files. Yields the
    Visit for further steps on the page; after the block the browser has
    ended, so `visit.log` holds the whole net log (the server is gone by then)."""
    with tempfile.TemporaryDirectory(prefix="tavlora-netlog-") as work:
        log_file = Path(work, "net-log.json")
        page = Browser(language, net_log=log_file)
        try:
            with served(site) as url:
                page.open(url)
                visit = Visit(page, url, page.driver.execute_async_script(WORKER_STORED))
                yield visit
        finally:
            page.close()  # the net log is complete once the browser has ended
        visit.log = net_log.load(log_file)


def first_visit(site, language="tr-TR"):
    """A net-logged first visit and nothing more: the Visit, its log whole."""
    with net_logged_visit(site, language) as visit:
        pass
    return visit
