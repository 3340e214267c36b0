"""The page in headless Chromium as a person uses it: typing nets and pressing
Enter, a bad net, the Turkish browser language with both marks, and the
answer counts; on a phone, the answer brought into view, focus and aria
state on the field in error, the scores' announcement, a pasted or dropped
text kept to its first line, and the sign key. Run: /usr/bin/python3
page_e2e.py SITE_DIR
"""
import sys
import unittest

import browser as web
from browser import scores

web.require_browser()
web.site_dir()  # fails early when the site is missing


def press_enter_in(page, element_id):
    from selenium.webdriver.common.keys import Keys

    page.field(element_id).send_keys(Keys.ENTER)


def calculate(page, nets):
    page.type_nets(nets)
    press_enter_in(page, "net3")


class EnglishBrowser(web.PageTest):
    language = "en-US"

    def test_enter_in_a_field_calculates_with_the_languages_mark(self):
        calculate(self.page, ("40", "30", "60"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(scores(self.page), ["88.010", "78.900", "83.990"])
        self.assertTrue(self.page.field("error").get_property("hidden"))
        self.assertIn("nokta (.)", self.page.field("mark-note").text)

    def test_a_bad_net_is_named_in_turkish_beside_the_engines_message(self):
        calculate(self.page, ("40", "30", "60"))
        web.wait_for(self.page, lambda: scores(self.page)[0] == "88.010")
        calculate(self.page, ("abc", "30", "60"))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error").get_attribute("role"), "alert")
        self.assertEqual(self.page.field("error-message").text, "Sayısal 1 Net: 'abc' bir sayı değil.")
        self.assertIn("nokta (.)", self.page.field("error-hint").text)
        # The engine's own words stay on the page, for quoting.
        self.assertEqual(self.page.field("error-detail").text, "'abc' is not a valid floating point value.")
        self.assertEqual(self.page.field("error-detail").get_attribute("lang"), "en")
        self.assertEqual(self.page.field("net1").get_attribute("aria-invalid"), "true")
        self.assertEqual(scores(self.page), ["", "", ""])
        # The next good calculation takes the error away again.
        calculate(self.page, ("0", "0", "0"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(scores(self.page), ["15.520", "-0.960", "7.813"])
        self.assertTrue(self.page.field("error").get_property("hidden"))
        self.assertIsNone(self.page.field("net1").get_attribute("aria-invalid"))
        self.assertIsNone(self.page.field("net1").get_attribute("aria-describedby"))

    def test_an_overflow_shows_no_partial_score(self):
        # The window would keep the quantitative score; the page shows none.
        calculate(self.page, ("0", "0", "2e308"))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error-message").text, "Puanlar hesaplanamıyor: netler çok büyük.")
        self.assertEqual(self.page.field("error-detail").text, "Floating point overflow.")
        self.assertEqual(scores(self.page), ["", "", ""])
        # All three nets went into the scores that overflowed.
        self.assertEqual([self.page.field(f"net{i}").get_attribute("aria-invalid") for i in (1, 2, 3)],
                         ["true"] * 3)

    def test_results_are_read_only(self):
        calculate(self.page, ("40", "30", "60"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.page.field("score1").send_keys("9")
        self.assertEqual(scores(self.page)[0], "88.010")


class TurkishBrowser(web.PageTest):
    language = "tr-TR"

    def test_scores_are_written_with_a_comma(self):
        self.assertEqual(self.page.driver.execute_script("return navigator.language"), "tr-TR")
        calculate(self.page, ("40", "30", "60"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(scores(self.page), ["88,010", "78,900", "83,990"])
        self.assertIn("virgül (,)", self.page.field("mark-note").text)

    def test_both_marks_are_accepted_when_the_text_holds_only_one(self):
        for nets in (("12,75", "8,5", "41"), ("12.75", "8,5", "41"), ("12,75", "8.5", "41.0")):
            with self.subTest(nets=nets):
                self.page.open(self.url)
                calculate(self.page, nets)
                web.wait_for(self.page, lambda: scores(self.page)[0] != "")
                self.assertEqual(scores(self.page), ["46,800", "45,260", "46,560"])

    def test_answer_counts_give_the_nets_and_the_scores_of_those_nets(self):
        calculate(self.page, ("36", "30", "62,5"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        typed = scores(self.page)
        self.page.open(self.url)
        self.page.driver.find_element("css selector", "input[name=mode][value=answers]").click()
        self.assertTrue(self.page.field("net-fields").get_property("hidden"))
        # 38/8 and 33/12 would give 36 and 30 too, but answer more than the
        # section's 40 questions; these counts give the same nets.
        for element_id, text in zip(("correct1", "wrong1", "correct2", "wrong2", "correct3", "wrong3"),
                                    ("36", "0", "32", "8", "65", "10")):
            self.page.type_into(element_id, text)
        press_enter_in(self.page, "wrong3")
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(self.page.values("net-of1", "net-of2", "net-of3"), ["36", "30", "62,5"])
        self.assertEqual(scores(self.page), typed)
        # Back in the net mode, the nets are there to change.
        self.page.driver.find_element("css selector", "input[name=mode][value=net]").click()
        self.assertEqual(self.page.values("net1", "net2", "net3"), ["36", "30", "62,5"])

    def test_too_many_answers_are_refused_in_turkish(self):
        self.page.driver.find_element("css selector", "input[name=mode][value=answers]").click()
        for element_id, text in (("correct1", "38"), ("wrong1", "8"), ("correct3", "80")):
            self.page.type_into(element_id, text)
        press_enter_in(self.page, "correct1")
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error-message").text,
                         "Sayısal 1: 38 doğru ve 8 yanlış, bölümün 40 sorusundan fazla.")
        self.assertEqual(self.page.field("error-detail").text,
                         "Sayısal 1: 38 correct and 8 wrong answers are more than the section's 40 questions.")
        self.assertEqual([self.page.field(i).get_attribute("aria-invalid") for i in ("correct1", "wrong1")],
                         ["true", "true"])
        self.assertEqual(self.page.driver.execute_script("return document.activeElement.id"), "correct1")
        self.assertIn("Sözel: 80", self.page.field("error-hint").text)
        self.assertEqual(scores(self.page), ["", "", ""])
        self.assertEqual(self.page.values("net-of1", "net-of2", "net-of3"), ["", "", ""])

    def test_a_text_with_the_pages_own_mark_is_read_with_it_alone(self):
        calculate(self.page, ("1.000,5", "0", "0"))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error-message").text, "Sayısal 1 Net: '1.000,5' bir sayı değil.")
        self.assertEqual(self.page.field("error-detail").text, "'1.000,5' is not a valid floating point value.")
        self.assertIn("virgül (,)", self.page.field("error-hint").text)


PHONE = web.VIEWS["phone"]

# Where an element is on the screen: its top and bottom in the viewport.
IN_VIEW = """
const box = document.getElementById(arguments[0]).getBoundingClientRect();
return box.top >= 0 && box.bottom <= window.innerHeight;
"""


def focused_id(page):
    return page.driver.execute_script("return document.activeElement.id")


class Phone(web.PageTest):
    """A 360 x 740 phone, where the answer is below the fold before it is shown."""

    language = "tr-TR"

    def setUp(self):
        self.page.cdp("Emulation.setDeviceMetricsOverride", PHONE)
        super().setUp()

    def in_view(self, element_id):
        return self.page.driver.execute_script(IN_VIEW, element_id)

    def answer_mode(self, texts):
        self.page.driver.find_element("css selector", "input[name=mode][value=answers]").click()
        for element_id, text in zip(("correct1", "wrong1", "correct2", "wrong2", "correct3", "wrong3"), texts):
            self.page.type_into(element_id, text)

    def test_the_scores_are_scrolled_into_view_and_announced_once(self):
        for how in ("button", "enter"):
            with self.subTest(how=how):
                self.page.open(self.url)
                self.answer_mode(("38", "2", "30", "0", "65", "10"))
                self.assertFalse(self.in_view("results"))
                if how == "button":
                    self.page.field("calculate").click()
                else:
                    press_enter_in(self.page, "wrong3")
                web.wait_for(self.page, lambda: scores(self.page)[0] != "")
                self.assertTrue(self.in_view("results"), "the three scores are on the screen")
                live = self.page.field("announcement")
                self.assertEqual(live.get_attribute("aria-live"), "polite")
                self.assertEqual(live.get_property("textContent"),
                                 "Sayısal Puan 87,480, Sözel Puan 80,260, Eşit Ağırlık P. 84,400")
                # The one announcement: no other live region holds the scores.
                others = self.page.driver.execute_script(
                    "return [...document.querySelectorAll('[aria-live], [role=alert], [role=status]')]"
                    ".filter((e) => e.id !== 'announcement' && e.textContent.includes('87,480')).length")
                self.assertEqual(others, 0)

    def test_net_mode_shows_every_score_whole(self):
        calculate(self.page, ("40", "30", "60"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertTrue(self.in_view("score3"), "Eşit Ağırlık P. is not cut by the fold")

    def test_an_error_takes_the_focus_to_its_field_and_is_in_view(self):
        self.answer_mode(("38", "2", "30", "0", "65", "10"))
        self.page.type_into("wrong2", "x")
        self.page.field("calculate").click()
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(focused_id(self.page), "wrong2")
        self.assertTrue(self.in_view("error"), "the message is on the screen")
        self.assertTrue(self.in_view("wrong2"), "and so is its field")
        field = self.page.field("wrong2")
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        described = " ".join(self.page.field(i).text for i in field.get_attribute("aria-describedby").split())
        self.assertIn("Sayısal 2: yanlış sayısı bir tam sayı olmalı, 'x' değil.", described)
        self.assertEqual(self.page.field("announcement").get_property("textContent"), "")
        # With very large text the whole error no longer fits beside its
        # field: the field and the message still do.
        self.page.type_into("wrong2", "0")
        self.page.type_into("wrong3", "y")
        self.page.cdp("Page.setFontSizes", {"fontSizes": {"standard": 24, "fixed": 24}})
        self.page.field("calculate").click()
        web.wait_for(self.page, lambda: focused_id(self.page) == "wrong3")
        self.assertFalse(self.in_view("error"))
        self.assertTrue(self.in_view("wrong3"))
        self.assertTrue(self.in_view("error-message"))
        self.page.cdp("Page.setFontSizes", {"fontSizes": {"standard": 16, "fixed": 16}})
        # Fixed, the next calculation clears the fields' error state.
        self.page.type_into("wrong3", "0")
        press_enter_in(self.page, "wrong3")
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertIsNone(field.get_attribute("aria-invalid"))
        self.assertIsNone(self.page.field("wrong3").get_attribute("aria-invalid"))

    def test_counts_with_blanks_and_a_plus_are_read_as_nets_are(self):
        self.answer_mode((" 38 ", "+2", "30", "0 ", "+65", "10"))
        press_enter_in(self.page, "wrong3")
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(self.page.values("net-of1", "net-of2", "net-of3"), ["37,5", "30", "62,5"])

    def test_a_pasted_or_dropped_text_keeps_its_first_line(self):
        # A real paste: the text goes on the browser's clipboard from a
        # scratch text area, then Ctrl+V in the field.
        from selenium.webdriver.common.keys import Keys

        driver = self.page.driver
        driver.execute_script(
            "const t = document.createElement('textarea'); t.id = 'scratch';"
            "t.value = '12,5\\n7\\n'; document.body.prepend(t); t.select();")
        self.page.field("scratch").send_keys(Keys.CONTROL, "c")
        driver.execute_script("document.getElementById('scratch').remove()")
        self.page.type_into("net1", Keys.DELETE)
        self.page.field("net1").send_keys(Keys.CONTROL, "v")
        self.assertEqual(self.page.values("net1"), ["12,5"])
        # Pasted between typed text, only the inserted part is cut.
        self.page.type_into("net2", "13")
        self.page.field("net2").send_keys(Keys.ARROW_LEFT, Keys.CONTROL, "v")
        self.assertEqual(self.page.values("net2"), ["112,53"])
        # A drop of two lines from another program, at the field's place.
        box = driver.execute_script("return document.getElementById('net3').getBoundingClientRect().toJSON()")
        point = {"x": box["x"] + box["width"] / 2, "y": box["y"] + box["height"] / 2}
        data = {"items": [{"mimeType": "text/plain", "data": "41\r\nAyşe"}], "dragOperationsMask": 1}
        self.page.type_into("net3", Keys.DELETE)
        for kind in ("dragEnter", "dragOver", "drop"):
            self.page.cdp("Input.dispatchDragEvent", {"type": kind, **point, "data": data})
        self.assertEqual(self.page.values("net3"), ["41"])
        press_enter_in(self.page, "net3")
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertTrue(self.page.field("error").get_property("hidden"))

    def test_the_sign_key_makes_a_net_negative_and_back(self):
        self.page.type_into("net1", "10")
        key = self.page.driver.find_element("css selector", "button.sign[data-field=net1]")
        self.assertEqual(key.get_attribute("tabindex"), "-1", "a keyboard has its own minus key")
        self.assertIn("Sayısal 1 Net", key.get_attribute("aria-label"))
        key.click()
        self.assertEqual(self.page.values("net1"), ["-10"])
        self.assertEqual(focused_id(self.page), "net1", "typing goes on in the field")
        key.click()
        self.assertEqual(self.page.values("net1"), ["10"])
        self.page.type_into("net1", "+2,5")
        key.click()
        self.assertEqual(self.page.values("net1"), ["-2,5"])
        calculate(self.page, ("-2,5", "0", "0"))
        self.page.type_into("net1", "2,5")
        key.click()
        press_enter_in(self.page, "net1")
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        typed = scores(self.page)
        self.page.open(self.url)
        calculate(self.page, ("-2,5", "0", "0"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(scores(self.page), typed)

    def test_a_reload_shows_empty_scores(self):
        calculate(self.page, ("40", "30", "60"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.page.driver.refresh()
        self.page.wait_ready()
        self.assertEqual(scores(self.page), ["", "", ""])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
