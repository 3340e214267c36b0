"""Measures the web page's first visit: the gzip -9 size of every file it
downloads (the service worker fetches the whole site on the first visit, so
that is every file of the site), and the time from navigation to the page
being interactive (the engine loaded and the form live: the page's
'tavlora-ready' performance mark) in headless Chromium, as the median of
several cold loads (empty caches, no service worker) and warm ones (served by
the service worker). A measurement, not a test: it asserts nothing.

    /usr/bin/python3 bench/web/page_bench.py [SITE_DIR] [LOADS]
    (default build-web/site, 9 loads)
"""
import gzip
import statistics
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "web"))
import browser as web  # noqa: E402
from browser import Browser, served  # noqa: E402

READY = """
const done = arguments[arguments.length - 1];
const mark = () => performance.getEntriesByName('tavlora-ready')[0];
const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
(function poll() { if (mark() && paint()) done([mark().startTime, paint().startTime]); else setTimeout(poll, 5); })();
"""


def sizes(site):
    rows = [(path.name, path.stat().st_size, len(gzip.compress(path.read_bytes(), 9, mtime=0)))
            for path in sorted(site.iterdir()) if path.is_file()]
    print(f"{'file':<24}{'bytes':>9}{'gzip -9':>10}")
    for name, raw, packed in rows:
        print(f"{name:<24}{raw:>9}{packed:>10}")
    print(f"{'first visit, all files':<24}{sum(r[1] for r in rows):>9}{sum(r[2] for r in rows):>10}")


def load(page, url, origin, cold):
    page.driver.get("about:blank")
    if cold:
        page.cdp("Network.clearBrowserCache")
        page.cdp("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
    page.driver.get(url)
    return page.driver.execute_async_script(READY)


def main(argv):
    web.require_browser()
    site = Path(argv[1] if len(argv) > 1 else "build-web/site")
    loads = int(argv[2]) if len(argv) > 2 else 9
    sizes(site)
    with served(site) as url:
        page = Browser("tr-TR")
        try:
            page.cdp("Network.enable")
            load(page, url, url.rstrip("/"), cold=True)  # a first start of the browser itself
            for cold in (True, False):
                if not cold:
                    page.driver.execute_async_script(
                        "const done = arguments[arguments.length - 1];"
                        "navigator.serviceWorker.ready.then(() => done(true));")
                times = [load(page, url, url.rstrip("/"), cold) for _ in range(loads)]
                ready = [t[0] for t in times]
                paint = [t[1] for t in times]
                kind = "cold (empty caches)" if cold else "warm (service worker)"
                print(f"{kind}: interactive median {statistics.median(ready):.0f} ms "
                      f"(min {min(ready):.0f}, max {max(ready):.0f}); first paint median "
                      f"{statistics.median(paint):.0f} ms; {loads} loads")
        finally:
            page.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
