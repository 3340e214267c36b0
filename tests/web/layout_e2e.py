"""The page at every text size: from 320 CSS pixels wide up, with the
browser's default font at 16 to 32 px and page zoom up to 200 %, in both
modes, light and dark, nothing scrolls sideways and every field shows its
whole text (the widest score, 1,618E308, included): the page's and each
field's scrollWidth is no more than its clientWidth. Zoom is what it is to
the layout: a window of W device pixels at zoom Z is a viewport of W/Z CSS
pixels drawn at Z device pixels each. Full-page screenshots of the tightest
looks go to layout-screenshots/ in the working folder, to be looked at.
Run: /usr/bin/python3 layout_e2e.py SITE_DIR
"""
import base64
import sys
import unittest
from pathlib import Path

import browser as web
from browser import scores

web.require_browser()
web.site_dir()  # fails early when the site is missing

FONT_SIZES = (16, 20, 24, 28, 32)
# (window width in device pixels, zoom): every viewport from 320 CSS pixels up.
WINDOWS = ((320, 1), (360, 1), (412, 1), (768, 1), (1280, 1), (640, 2), (768, 2), (1280, 2))
SCHEMES = ("light", "dark")
SHOTS = Path.cwd() / "layout-screenshots"
# Looks worth a picture: the narrowest viewport at the largest text, a phone
# at "very large", and a desktop at 200 % zoom with large text.
PICTURED = {(320, 1, 32), (360, 1, 24), (1280, 2, 24)}

# Every overflow on the page: the document's own, and each visible text field
# or output whose text is wider than its box.
MEASURE = """
const overflows = [];
const page = document.documentElement;
if (page.scrollWidth > page.clientWidth) overflows.push(`page ${page.scrollWidth} > ${page.clientWidth}`);
for (const field of document.querySelectorAll('input:not([type=radio]), output')) {
  if (field.offsetParent === null) continue;  // hidden with its mode
  if (field.scrollWidth > field.clientWidth)
    overflows.push(`${field.id} '${field.value}' ${field.scrollWidth} > ${field.clientWidth}`);
}
return overflows;
"""


class TextSizes(web.PageTest):
    language = "tr-TR"

    def look(self, window, zoom, font_size, scheme, height=740):
        self.page.cdp("Emulation.setDeviceMetricsOverride",
                      {"width": window // zoom, "height": height // zoom, "deviceScaleFactor": zoom,
                       "mobile": window < 768})
        self.page.cdp("Page.setFontSizes", {"fontSizes": {"standard": font_size, "fixed": font_size}})
        self.page.cdp("Emulation.setEmulatedMedia",
                      {"features": [{"name": "prefers-color-scheme", "value": scheme}]})

    def overflows(self):
        return self.page.driver.execute_script(MEASURE)

    def fill_net_mode(self):
        self.page.type_nets(("9e307", "9e307", "9e307"))
        self.page.field("calculate").click()
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(scores(self.page), ["1,618E308", "1,409E308", "1,513E308"])

    def fill_answer_mode(self):
        self.page.driver.find_element("css selector", "input[name=mode][value=answers]").click()
        for element_id, text in zip(("correct1", "wrong1", "correct2", "wrong2", "correct3", "wrong3"),
                                    ("0", "3", "1", "39", "65", "10")):
            self.page.type_into(element_id, text)
        self.page.field("calculate").click()
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(self.page.values("net-of1", "net-of2", "net-of3"), ["-0,75", "-8,75", "62,5"])

    def picture(self, name, window, zoom, font_size, scheme):
        # The whole page in one window as tall as the page, at the same size.
        height = self.page.driver.execute_script("return document.documentElement.scrollHeight")
        self.look(window, zoom, font_size, scheme, height * zoom)
        shot = self.page.cdp("Page.captureScreenshot", {"format": "png"})
        SHOTS.mkdir(exist_ok=True)
        (SHOTS / f"{name}.png").write_bytes(base64.b64decode(shot["data"]))
        self.look(window, zoom, font_size, scheme)

    def check_every_look(self, mode):
        failures = []
        for font_size in FONT_SIZES:
            for window, zoom in WINDOWS:
                for scheme in SCHEMES:
                    self.look(window, zoom, font_size, scheme)
                    for overflow in self.overflows():
                        failures.append(f"{font_size}px, {window}px at {zoom * 100}%, {scheme}: {overflow}")
                    if (window, zoom, font_size) in PICTURED:
                        self.picture(f"{mode}-{window}px-zoom{zoom * 100}-{font_size}px-{scheme}",
                                     window, zoom, font_size, scheme)
        self.assertEqual(failures, [])

    def test_net_mode_fits_at_every_size(self):
        self.fill_net_mode()
        self.check_every_look("net")

    def test_answer_mode_fits_at_every_size(self):
        self.fill_answer_mode()
        self.check_every_look("answers")

    def test_an_error_fits_at_every_size(self):
        # A net with both marks: the message quotes it, the hint follows.
        self.page.type_nets(("1.000,5", "0", "0"))
        self.page.field("calculate").click()
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.check_every_look("error")

    def test_the_measure_sees_a_field_that_cuts_its_text(self):
        # The check above is only as good as its measure: a score field made
        # too narrow for its text must be reported.
        self.fill_net_mode()
        self.look(360, 1, 16, "light")
        self.assertEqual(self.overflows(), [])
        self.page.driver.execute_script("document.getElementById('score1').style.flex = '0 0 3em'")
        self.assertEqual(len(self.overflows()), 1)
        self.assertRegex(self.overflows()[0], r"^score1 '1,618E308' \d+ > \d+$")
        self.page.driver.execute_script("document.querySelector('main').style.minWidth = '500px'")
        self.assertRegex(self.overflows()[0], r"^page \d+ > 360$")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
