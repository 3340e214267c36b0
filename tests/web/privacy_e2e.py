"""Nothing leaves the device: during a whole session (first visit, service
worker, calculations, an error, a reload) the page and its service worker
ask for nothing from any other origin, and the Content-Security-Policy blocks
a request to one. Two logs are read: the page's own network log (DevTools),
and the browser's net log, which also holds the service worker's requests,
each with the origin that caused it. Requests that Chromium makes for itself
(its updates, sign-in, autofill; "not an origin" in the net log) are no
request of the page's and are left out.
Run: /usr/bin/python3 privacy_e2e.py SITE_DIR
"""
import sys
import unittest

import browser as web
import net_log
from browser import scores

web.require_browser()
SITE = web.site_dir()

TRY_OTHER_ORIGINS = """
const done = arguments[arguments.length - 1];
const blocked = [];
document.addEventListener('securitypolicyviolation', (e) => blocked.push(e.violatedDirective));
const image = new Image();
image.src = 'http://example.com/pixel.png';
fetch('https://example.com/collect', {method: 'POST', body: 'x'}).catch(() => blocked.push('fetch failed'));
setTimeout(() => done(blocked), 1500);
"""


class NothingLeaves(unittest.TestCase):
    def test_a_whole_session_stays_on_the_pages_origin(self):
        with web.net_logged_visit(SITE) as visit:
            page, url = visit.page, visit.url
            origin = url.rstrip("/")
            for nets in (("40", "30", "60"), ("abc", "1", "2"), ("12.5", "8,5", "41")):
                page.type_nets(nets)
                page.field("calculate").click()
            page.driver.refresh()
            page.wait_ready()
            urls = page.requested_urls()
            self.assertIn(url + web.asset(SITE, "tavlora", ".wasm"), urls)
            self.assertEqual([u for u in urls if not u.startswith(url)], [],
                             "the page asked other origins")

            blocked = page.driver.execute_async_script(TRY_OTHER_ORIGINS)
            self.assertIn("img-src", blocked)
            self.assertIn("connect-src", blocked)
            self.assertEqual(scores(page)[0], "", "the reload starts with empty results")

        requests = [(request.initiator, request.url)
                    for request in net_log.requests(visit.log)]
        ours = [u for initiator, u in requests if initiator == origin]
        # The service worker's own requests, for every file it keeps, are in it.
        for name in web.worker_files(SITE):
            self.assertIn(url if name == "./" else url + name, ours)
        self.assertIn(url + "sw.js", ours)
        self.assertEqual([u for u in ours if not u.startswith(url)], [],
                         "the page or its worker asked other origins")
        # Apart from Chromium's own requests (no origin, or one of its
        # chrome:// pages, such as the new-tab page it may open first),
        # nothing went anywhere but the page's origin.
        others = [(i, u) for i, u in requests
                  if i not in (origin, "not an origin") and not i.startswith("chrome://")
                  and not u.startswith(url)]
        self.assertEqual(others, [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
