"""Access: axe-core's WCAG 2.1 A/AA rules (contrast included) and best
practices find no violation on the page, light and dark, on a phone and a
desktop, with and without an error shown; and the page works from the
keyboard alone: Tab walks the fields in order, Enter calculates, the error
is announced as an alert. Run: /usr/bin/python3 accessibility_e2e.py SITE_DIR
(axe-core from $TAVLORA_AXE, installed by the test fixture with npm ci)
"""
import os
import sys
import unittest
from pathlib import Path

import browser as web
from browser import scores

web.require_browser()
web.site_dir()  # fails early when the site is missing
AXE = Path(os.environ.get("TAVLORA_AXE", ""))
if not AXE.is_file():
    sys.exit(f"axe-core not found at '{AXE}' (set TAVLORA_AXE; ctest installs it with npm ci)")

RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']}})
  .then((result) => done(result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))));
"""
PHONE = web.VIEWS["phone"]
SMALLEST = {"width": 320, "height": 640, "deviceScaleFactor": 2, "mobile": True}
DESKTOP = {"width": 1280, "height": 900, "deviceScaleFactor": 1, "mobile": False}


def keys(page, *sequence):
    from selenium.webdriver.common.action_chains import ActionChains

    ActionChains(page.driver).send_keys(*sequence).perform()


def back_tab(page):
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys

    ActionChains(page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()


def focused_id(page):
    return page.driver.execute_script("return document.activeElement.id")


class Accessibility(web.PageTest):
    language = "tr-TR"

    def violations(self):
        self.page.driver.execute_script(AXE.read_text())
        return self.page.driver.execute_async_script(RUN_AXE)

    def show_error(self):
        self.page.type_into("net1", "abc")
        self.page.field("calculate").click()
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))

    def test_no_violation_in_any_look(self):
        for metrics in (PHONE, DESKTOP):
            for scheme in ("light", "dark"):
                with self.subTest(width=metrics["width"], scheme=scheme):
                    self.page.cdp("Emulation.setDeviceMetricsOverride", metrics)
                    self.page.cdp("Emulation.setEmulatedMedia",
                                  {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
                    self.page.open(self.url)
                    self.assertEqual(self.violations(), [])
                    self.show_error()
                    self.assertEqual(self.violations(), [], "with an error shown")

    def test_nothing_is_cut_or_scrolls_sideways_at_320_pixels(self):
        self.page.cdp("Emulation.setDeviceMetricsOverride", SMALLEST)
        self.page.open(self.url)
        self.show_error()
        width = self.page.driver.execute_script("return document.documentElement.scrollWidth")
        self.assertLessEqual(width, 320)

    def test_the_keyboard_alone_calculates(self):
        self.page.cdp("Emulation.setDeviceMetricsOverride", DESKTOP)
        self.page.open(self.url)
        from selenium.webdriver.common.keys import Keys

        # A field entered with Tab has its text selected, so typing replaces the "0".
        keys(self.page, Keys.TAB)
        self.assertEqual(focused_id(self.page), "mode-net")
        keys(self.page, Keys.TAB)
        self.assertEqual(focused_id(self.page), "net1")
        keys(self.page, "40", Keys.TAB)
        self.assertEqual(focused_id(self.page), "net2")
        keys(self.page, "30", Keys.TAB, "60", Keys.TAB)
        self.assertEqual(self.page.values("net1", "net2", "net3"), ["40", "30", "60"])
        self.assertEqual(focused_id(self.page), "calculate")
        keys(self.page, Keys.ENTER)
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(scores(self.page), ["88,010", "78,900", "83,990"])
        # The results come next in the Tab order, readable and selectable.
        keys(self.page, Keys.TAB)
        self.assertEqual(focused_id(self.page), "score1")
        back_tab(self.page)
        self.assertEqual(focused_id(self.page), "calculate")
        # Back in the first field, a bad net and Enter: the alert appears.
        for _ in range(3):
            back_tab(self.page)
        self.assertEqual(focused_id(self.page), "net1")
        keys(self.page, "x", Keys.ENTER)
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error").get_attribute("role"), "alert")
        self.assertEqual(scores(self.page), ["", "", ""])
        self.assertEqual(focused_id(self.page), "net1", "the focus stays where the user typed")
        # Hesapla pressed from the keyboard: the focus goes to the field in error.
        self.page.field("net1").send_keys(Keys.BACKSPACE, "1")
        keys(self.page, Keys.TAB, "y", Keys.TAB, Keys.TAB)
        self.assertEqual(focused_id(self.page), "calculate")
        keys(self.page, Keys.ENTER)
        web.wait_for(self.page, lambda: focused_id(self.page) == "net2")
        self.assertEqual(self.page.field("net2").get_attribute("aria-invalid"), "true")
        self.assertIn("Sayısal 2 Net", self.page.field("error-message").text)

    def test_the_keyboard_alone_switches_to_answer_counts(self):
        self.page.cdp("Emulation.setDeviceMetricsOverride", PHONE)
        self.page.open(self.url)
        from selenium.webdriver.common.keys import Keys

        self.page.driver.find_element("css selector", "input[name=mode][value=net]").click()
        keys(self.page, Keys.ARROW_RIGHT)
        self.assertFalse(self.page.field("answer-fields").get_property("hidden"))
        keys(self.page, Keys.TAB)
        self.assertEqual(focused_id(self.page), "correct1")
        keys(self.page, "37", Keys.TAB, "3", Keys.TAB)
        self.assertEqual(focused_id(self.page), "correct2", "the net of the counts is no stop")
        keys(self.page, Keys.ENTER)
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(self.page.field("net-of1").get_property("value"), "36,25")
        self.assertEqual(self.violations(), [], "in the answer-count mode")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
