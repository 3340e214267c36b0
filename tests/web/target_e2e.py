"""The "Hedef" mode and the charts in headless Chromium, as a person uses them:
the mode chosen and filled in by keyboard alone at 360 px and at desktop
size, light and dark; the net found is the least one (the "Net" mode, typed
by hand, gives the scores shown and falls short one quarter below), the
answer is announced, the chart is there with its text alternative, and
axe-core finds no violation with the answer and the charts shown; from
320 px wide up, with text up to 32 px, nothing scrolls sideways. Also
a target out of reach, one reached already, a bad target, and the three
charts of the "Net" mode. Screenshots of each look go to target-screenshots/
in the working folder, to be looked at.
Run: /usr/bin/python3 target_e2e.py SITE_DIR
"""
import math
import sys
import unittest
from pathlib import Path

import browser as web
from accessibility_e2e import AXE, RUN_AXE  # axe-core, as the accessibility test runs it
from browser import scores

web.require_browser()
web.site_dir()  # fails early when the site is missing

PHONE = web.VIEWS["phone"]
DESKTOP = {"width": 1280, "height": 900, "deviceScaleFactor": 1, "mobile": False}
SHOTS = Path.cwd() / "target-screenshots"

# What the charts hold: per figure, the number of points of each line, the
# marks, the target line and the caption.
CHARTS = """
return [...document.querySelectorAll('#charts figure')].map((figure) => ({
  lines: [...figure.querySelectorAll('path.series')].map((path) => path.getAttribute('d').split(/[ML]/).filter(Boolean).length),
  marks: figure.querySelectorAll('circle.mark').length,
  target: figure.querySelectorAll('line.target').length,
  role: figure.querySelector('svg').getAttribute('role'),
  name: figure.querySelector('svg').getAttribute('aria-label'),
  caption: figure.querySelector('figcaption').textContent,
  width: figure.querySelector('svg').getBoundingClientRect().width,
}));
"""


def keys(page, *sequence):
    from selenium.webdriver.common.action_chains import ActionChains

    ActionChains(page.driver).send_keys(*sequence).perform()


def focused_id(page):
    return page.driver.execute_script("return document.activeElement.id")


def number(text):
    return float(text.replace(",", "."))


class TargetMode(web.PageTest):
    language = "tr-TR"

    def look(self, metrics, scheme):
        self.page.cdp("Emulation.setDeviceMetricsOverride", metrics)
        self.page.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        self.page.open(self.url)

    def violations(self):
        self.page.driver.execute_script(AXE.read_text())
        return self.page.driver.execute_async_script(RUN_AXE)

    def charts(self):
        return self.page.driver.execute_script(CHARTS)

    def choose_target_mode(self):
        self.page.driver.find_element("css selector", "input[name=mode][value=target]").click()

    def calculate_target(self, target, nets, kind="3", section="3"):
        from selenium.webdriver.support.ui import Select

        self.choose_target_mode()
        Select(self.page.field("target-kind")).select_by_value(kind)
        Select(self.page.field("target-section")).select_by_value(section)
        self.page.type_into("target", target)
        for i, text in enumerate(nets, start=1):
            if text is not None:
                self.page.type_into(f"net{i}", text)
        self.page.field("calculate").click()

    def scores_of_nets(self, nets):
        """The "Net" mode's scores for three nets, typed as a person would."""
        self.page.driver.find_element("css selector", "input[name=mode][value=net]").click()
        self.page.type_nets(nets)
        self.page.field("calculate").click()
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        return scores(self.page)

    def picture(self, name):
        SHOTS.mkdir(exist_ok=True)
        self.page.driver.execute_script("document.activeElement.blur()")
        height = self.page.driver.execute_script("return document.documentElement.scrollHeight")
        metrics = self.page.driver.execute_script(
            "return {width: window.innerWidth, dpr: window.devicePixelRatio}")
        self.page.cdp("Emulation.setDeviceMetricsOverride",
                      {"width": metrics["width"], "height": height, "deviceScaleFactor": metrics["dpr"],
                       "mobile": metrics["width"] < 768})
        (SHOTS / f"{name}.png").write_bytes(self.page.driver.get_screenshot_as_png())

    def test_the_keyboard_alone_finds_the_least_net(self):
        from selenium.webdriver.common.keys import Keys

        for metrics in (PHONE, DESKTOP):
            for scheme in ("light", "dark"):
                with self.subTest(width=metrics["width"], scheme=scheme):
                    self.look(metrics, scheme)
                    # The third mode, by the arrow keys of the radio group.
                    keys(self.page, Keys.TAB)
                    self.assertEqual(focused_id(self.page), "mode-net")
                    keys(self.page, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
                    self.assertEqual(focused_id(self.page), "mode-target")
                    self.assertFalse(self.page.field("target-fields").get_property("hidden"))
                    # Score type, target (70 to begin with), section sought.
                    keys(self.page, Keys.TAB)
                    self.assertEqual(focused_id(self.page), "target-kind")
                    self.assertEqual(self.page.field("target-kind").get_property("value"), "3")
                    keys(self.page, Keys.TAB)
                    self.assertEqual(focused_id(self.page), "target")
                    self.assertEqual(self.page.field("target").get_property("value"), "70")
                    keys(self.page, "72,5", Keys.TAB)
                    self.assertEqual(focused_id(self.page), "target-section")
                    keys(self.page, Keys.ARROW_UP)  # from Sözel Net to Sayısal 2 Net
                    self.assertEqual(self.page.field("target-section").get_property("value"), "2")
                    # The sought section's field is not asked for: Tab skips it.
                    keys(self.page, Keys.TAB)
                    self.assertEqual(focused_id(self.page), "net1")
                    keys(self.page, "30", Keys.TAB)
                    self.assertEqual(focused_id(self.page), "net3")
                    keys(self.page, "45", Keys.ENTER)
                    web.wait_for(self.page, lambda: scores(self.page)[0] != "")

                    self.assertTrue(self.page.field("error").get_property("hidden"))
                    self.assertEqual(self.page.driver.find_element(
                        "css selector", "label[for=target-net]").text, "Sayısal 2 Net")
                    net = self.page.field("target-net").get_property("value")
                    shown = scores(self.page)
                    correct = self.page.field("target-correct").get_property("value")
                    self.assertEqual(correct, f"{math.ceil(number(net))} (yanlışsız)")
                    live = self.page.field("announcement").get_property("textContent")
                    self.assertEqual(live, f"Sayısal 2 Net {net}, Sayısal Puan {shown[0]}, Sözel Puan {shown[1]}, "
                                           f"Eşit Ağırlık P. {shown[2]}, Sayısal 2 Doğru {correct}")
                    self.assertGreaterEqual(number(shown[2]), 72.5)

                    # The chart: the equal-weight score over Sayısal 2's 201
                    # steps, the target's line, the net found marked, and the
                    # text alternative with the net and both ends.
                    [chart] = self.charts()
                    self.assertEqual(chart["lines"], [201])
                    self.assertEqual((chart["marks"], chart["target"], chart["role"]), (1, 1, "img"))
                    self.assertEqual(chart["name"], "Eşit Ağırlık P., Sayısal 2 Net'e göre")
                    self.assertIn(f"hedef 72,5: en az {net} net", chart["caption"])
                    self.assertIn("Sayısal 2 Net -10 iken Eşit Ağırlık P. ", chart["caption"])
                    self.assertIn("; 40 iken Eşit Ağırlık P. ", chart["caption"])
                    self.assertLessEqual(chart["width"], metrics["width"])
                    self.assertEqual(self.violations(), [])
                    self.picture(f"target-{metrics['width']}-{scheme}")

                    # The "Net" mode agrees: those scores at that net, and one
                    # quarter less falls short of the target.
                    self.look(metrics, scheme)
                    self.assertEqual(self.scores_of_nets(("30", net, "45")), shown)
                    below = f"{number(net) - 0.25:.2f}".replace(".", ",")
                    self.assertLess(number(self.scores_of_nets(("30", below, "45"))[2]), 72.5)

    def answer_shown(self):
        """What of an answer the page shows: the net found's line, the
        scores, the number of charts, whether the error shows."""
        return (not self.page.field("target-net-line").get_property("hidden"), scores(self.page),
                len(self.charts()), not self.page.field("error").get_property("hidden"))

    def test_a_new_question_takes_the_last_answer_away(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys

        nothing = (False, ["", "", ""], 0, False)
        self.look(DESKTOP, "light")
        self.calculate_target("72,5", ("30", None, "45"), section="2")
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(self.answer_shown()[::2], (True, 1))
        # "Aranan net" by the keyboard, from Sayısal 2 Net down to Sözel Net.
        self.page.field("target").click()
        keys(self.page, Keys.TAB)
        self.assertEqual(focused_id(self.page), "target-section")
        keys(self.page, Keys.ARROW_DOWN)
        self.assertEqual(self.page.field("target-section").get_property("value"), "3")
        self.assertEqual(self.answer_shown(), nothing)
        self.assertTrue(self.page.field("target-correct-line").get_property("hidden"))
        self.assertTrue(self.page.driver.find_element("css selector", "section.charts").get_property("hidden"))
        # The form asks the new question: Sözel's field hidden, Sayısal 2's back.
        self.assertEqual([self.page.field(f"net{i}").is_displayed() for i in (1, 2, 3)], [True, True, False])
        self.picture("target-new-question")

        # Hesapla answers it.
        self.page.type_into("net2", "25")
        keys(self.page, Keys.ENTER)
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(self.page.driver.find_element("css selector", "label[for=target-net]").text, "Sözel Net")
        self.assertEqual([chart["name"] for chart in self.charts()], ["Eşit Ağırlık P., Sözel Net'e göre"])
        # The score type is the question too.
        self.page.field("target").click()
        ActionChains(self.page.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(focused_id(self.page), "target-kind")
        keys(self.page, Keys.ARROW_UP)
        self.assertEqual(self.page.field("target-kind").get_property("value"), "2")
        self.assertEqual(self.answer_shown(), nothing)

        # An error of the target goes too, with its mark on the field.
        self.page.type_into("target", "yetmiş")
        keys(self.page, Keys.ENTER)
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("target").get_attribute("aria-invalid"), "true")
        self.page.field("target").click()
        keys(self.page, Keys.TAB, Keys.ARROW_UP)
        self.assertEqual(self.page.field("target-section").get_property("value"), "2")
        self.assertEqual(self.answer_shown(), nothing)
        self.assertIsNone(self.page.field("target").get_attribute("aria-invalid"))

    def test_out_of_reach_reached_already_and_a_bad_target(self):
        self.page.cdp("Emulation.setDeviceMetricsOverride", PHONE)
        self.page.open(self.url)
        self.calculate_target("150", ("30", "25", None), kind="2")
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        message = self.page.field("error-message").text
        self.assertTrue(message.startswith("Hedefe ulaşılamıyor: Sözel Net 80 iken Sözel Puan "), message)
        self.assertEqual(scores(self.page), ["", "", ""])
        self.assertTrue(self.page.field("target-net-line").get_property("hidden"))
        [chart] = self.charts()
        self.assertEqual((chart["lines"], chart["marks"]), ([401], 1))
        self.assertIn("hedef 150: ulaşılamıyor", chart["caption"])
        self.picture("target-out-of-reach")

        self.page.open(self.url)
        self.calculate_target("-50", ("30", "25", None), kind="1")
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(self.page.field("target-net").get_property("value"), "-20")
        self.assertTrue(self.page.field("target-correct-line").get_property("hidden"))
        self.assertEqual(self.page.field("target-note").text,
                         "Sayısal Puan -50 hedefine en düşük Sözel Net (-20) ile de ulaşılıyor.")
        self.assertIn("ile de ulaşılıyor", self.page.field("announcement").get_property("textContent"))

        self.page.open(self.url)
        self.calculate_target("yetmiş", ("30", "25", None))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error-message").text, "Hedef puan: 'yetmiş' bir sayı değil.")
        self.assertEqual(self.page.field("error-detail").text, "'yetmiş' is not a valid floating point value.")
        self.assertEqual(focused_id(self.page), "target")
        self.assertEqual(self.page.field("target").get_attribute("aria-invalid"), "true")
        self.assertEqual(self.charts(), [])

        # A bad given net is the "Net" mode's own error, on its own field.
        self.page.open(self.url)
        self.calculate_target("70", ("abc", "25", None))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error-message").text, "Sayısal 1 Net: 'abc' bir sayı değil.")
        self.assertEqual(focused_id(self.page), "net1")

    def test_nothing_scrolls_sideways_from_320_pixels_at_any_text_size(self):
        # Every overflow: the page's own, and a visible field or output whose
        # text is wider than its box.
        overflows = """
        const found = [];
        const page = document.documentElement;
        if (page.scrollWidth > page.clientWidth) found.push(`page ${page.scrollWidth} > ${page.clientWidth}`);
        for (const field of document.querySelectorAll('input:not([type=radio]), output, select, svg')) {
          if (field.getClientRects().length === 0) continue;
          const box = field.getBoundingClientRect();
          if (box.right > page.clientWidth + 0.5) found.push(`${field.id || field.tagName} right ${box.right}`);
          if (field.scrollWidth > field.clientWidth) found.push(`${field.id} ${field.scrollWidth} > ${field.clientWidth}`);
        }
        return found;
        """
        for width in (320, 412):
            for font_size in (16, 32):
                for scheme in ("light", "dark"):
                    with self.subTest(width=width, font_size=font_size, scheme=scheme):
                        self.page.cdp("Page.setFontSizes", {"fontSizes": {"standard": font_size, "fixed": font_size}})
                        self.look({"width": width, "height": 700, "deviceScaleFactor": 2, "mobile": True}, scheme)
                        self.calculate_target("72,5", ("30", None, "45"), section="2")
                        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
                        self.assertEqual(len(self.charts()), 1)
                        self.assertEqual(self.page.driver.execute_script(overflows), [])
                        if (width, font_size) == (320, 32):
                            self.picture(f"target-320-32px-{scheme}")
                        self.scores_of_nets(("30", "25", "45"))
                        self.assertEqual(len(self.charts()), 3)
                        self.assertEqual(self.page.driver.execute_script(overflows), [])
        self.page.cdp("Page.setFontSizes", {"fontSizes": {"standard": 16, "fixed": 16}})

    def test_the_net_mode_charts_each_sections_net(self):
        for metrics, scheme in ((PHONE, "dark"), (DESKTOP, "light")):
            with self.subTest(width=metrics["width"], scheme=scheme):
                self.look(metrics, scheme)
                self.page.type_nets(("30", "25,5", "45"))
                self.page.field("calculate").click()
                web.wait_for(self.page, lambda: scores(self.page)[0] != "")
                charts = self.charts()
                self.assertEqual([chart["lines"] for chart in charts], [[201] * 3, [201] * 3, [401] * 3])
                self.assertEqual([chart["marks"] for chart in charts], [3, 3, 3], "the user's point on each line")
                self.assertEqual([chart["target"] for chart in charts], [0, 0, 0])
                for chart, label in zip(charts, ("Sayısal 1 Net", "Sayısal 2 Net", "Sözel Net")):
                    self.assertEqual(chart["name"], f"{label}'e göre puanlar")
                    self.assertTrue(chart["caption"].startswith(f"{label}'e göre puanlar, öteki iki net sabit. "))
                    self.assertIn("Sayısal Puan", chart["caption"])
                self.assertEqual(self.violations(), [])
                self.picture(f"net-charts-{metrics['width']}-{scheme}")
                # An error takes the charts away with the scores.
                self.page.type_into("net1", "x")
                self.page.field("calculate").click()
                web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
                self.assertEqual(self.charts(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
