"""Measures the web page as it arrives, served by the project's own server
(web/tools/serve.py, which compresses):

- the first visit's download: from Chromium's net log, which holds the
  service worker's requests as well as the page's, every request that
  crossed the network, with its body as it came (gzip where the server sent
  it so) and the bytes the browser's sockets received in all (headers
  included);
- the layout shift (CLS) of loading, on a phone and a desktop, with either
  decimal mark;
- the time from navigation to the page being interactive (the engine loaded
  and the form live: the page's 'tavlora-ready' performance mark) in headless
  Chromium, as the median of several cold loads (empty caches, no service
  worker) and warm ones (served by the service worker);
- the redraw of the charts after a calculation, on a phone: in the "Hedef"
  mode one chart of Sözel's 401 steps, in the "Net" mode three charts of
  201, 201 and 401 steps of three lines each; every step is one calculation
  of the engine. Timed are the page's own 'tavlora-chart' measure (the
  engine's points and the SVG built) and, from the press of Hesapla, the
  whole answer up to the layout of the charts (the search or the score
  included), as medians of several redraws after one that warms up.

A measurement, not a test: it asserts nothing.

    /usr/bin/python3 bench/web/page_bench.py [SITE_DIR] [LOADS]
    (default build-web/site, 9 loads)
"""
import collections
import statistics
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "web"))
import browser as web  # noqa: E402
import net_log  # noqa: E402
from browser import Browser, served  # noqa: E402

READY = """
const done = arguments[arguments.length - 1];
const mark = () => performance.getEntriesByName('tavlora-ready')[0];
const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
(function poll() { if (mark() && paint()) done([mark().startTime, paint().startTime]); else setTimeout(poll, 5); })();
"""


def first_visit(site):
    """Prints what the first visit transferred, file by file; returns the
    total of the bodies and the bytes received in all."""
    visit = web.first_visit(site)
    url, log, kept = visit.url, visit.log, len(visit.stored)
    address = url.split("/")[2]
    fetched = [r for r in net_log.requests(log) if r.url.startswith(url) and r.from_network]
    times = collections.Counter(r.path for r in fetched)
    print(f"first visit (the page, then its service worker storing {kept} files):")
    print(f"  {'file':<36}{'size':>9}{'transferred':>13}  encoding")
    for request in fetched:
        name = request.path.lstrip("/") or "index.html"
        size = (site / name).stat().st_size
        print(f"  {request.path:<36}{size:>9}{request.body_bytes:>13}  "
              f"{request.headers.get('content-encoding', 'none')}")
    bodies = sum(r.body_bytes for r in fetched)
    received = net_log.bytes_received_from(log, address)
    again = sorted(path for path, count in times.items() if count > 1)
    print(f"  {len(fetched)} requests, {'each file once' if not again else 'more than once: ' + ', '.join(again)}; "
          f"bodies {bodies} bytes ({bodies / 1024:.1f} KB), "
          f"received with the headers {received} bytes ({received / 1024:.1f} KB)")
    return bodies, received


def layout_shifts(site):
    with served(site) as url:
        for language in ("tr-TR", "en-US"):
            for view, metrics in web.VIEWS.items():
                page = Browser(language)
                try:
                    page.cdp("Emulation.setDeviceMetricsOverride", metrics)
                    page.open(url)
                    shifts = page.driver.execute_async_script(web.LAYOUT_SHIFTS)
                finally:
                    page.close()
                shift = sum(entry["value"] for entry in shifts if not entry["input"])
                print(f"layout shift (CLS) of a first load, {language}, {view} "
                      f"{metrics['width']} px: {shift:.4f}")


def load(page, url, origin, cold):
    page.driver.get("about:blank")
    if cold:
        page.cdp("Network.clearBrowserCache")
        page.cdp("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
    page.driver.get(url)
    return page.driver.execute_async_script(READY)


def load_times(site, loads):
    with served(site) as url:
        page = Browser("tr-TR")
        try:
            page.cdp("Network.enable")
            load(page, url, url.rstrip("/"), cold=True)  # a first start of the browser itself
            for cold in (True, False):
                if not cold:
                    page.driver.execute_async_script(web.WORKER_STORED)
                times = [load(page, url, url.rstrip("/"), cold) for _ in range(loads)]
                ready = [t[0] for t in times]
                paint = [t[1] for t in times]
                kind = "cold (empty caches)" if cold else "warm (service worker)"
                print(f"{kind}: interactive median {statistics.median(ready):.0f} ms "
                      f"(min {min(ready):.0f}, max {max(ready):.0f}); first paint median "
                      f"{statistics.median(paint):.0f} ms; {loads} loads")
        finally:
            page.close()


# Presses Hesapla `arguments[0]` times in the mode given; per press, the
# page's chart measure and the time from the press to the charts laid out:
# the page answers in a microtask queued by the press, so one queued after
# the press runs when the answer and its charts are in the document.
REDRAWS = """
const [times, mode, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
document.getElementById(`mode-${mode}`).click();
const form = document.getElementById('calculator');
const charts = document.getElementById('charts');
const measured = [];
let left = times;
performance.clearMeasures('tavlora-chart');
(function press() {
  const start = performance.now();
  form.requestSubmit();
  queueMicrotask(() => {
    charts.getBoundingClientRect();  // the layout the new charts need, done now
    measured.push(performance.now() - start);
    if (--left > 0) { setTimeout(press, 20); return; }
    // The first press of each mode warms the code up; it is left out.
    done([performance.getEntriesByName('tavlora-chart').slice(1).map((entry) => entry.duration),
          measured.slice(1), charts.querySelectorAll('path.series').length]);
  });
})();
"""


def chart_redraws(site, redraws):
    with served(site) as url:
        page = Browser("tr-TR")
        try:
            page.cdp("Emulation.setDeviceMetricsOverride", web.VIEWS["phone"])
            page.open(url)
            for mode, what in (("target", "Hedef, one chart of 401 steps"),
                               ("net", "Net, three charts of 201 + 201 + 401 steps, three lines each")):
                drawn, answered, lines = page.driver.execute_async_script(REDRAWS, redraws, mode)
                print(f"chart redraw, {what} ({lines} lines): drawing median {statistics.median(drawn):.1f} ms "
                      f"(max {max(drawn):.1f}); press to laid-out charts median {statistics.median(answered):.1f} ms "
                      f"(max {max(answered):.1f}); {redraws} redraws")
        finally:
            page.close()


def main(argv):
    web.require_browser()
    site = Path(argv[1] if len(argv) > 1 else "build-web/site")
    loads = int(argv[2]) if len(argv) > 2 else 9
    first_visit(site)
    layout_shifts(site)
    load_times(site, loads)
    chart_redraws(site, 25)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
