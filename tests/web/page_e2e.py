"""The page in headless Chromium as a person uses it: typing nets and pressing
Enter, a bad net, the Turkish browser language with both marks, and the
answer counts. Run: /usr/bin/python3 page_e2e.py SITE_DIR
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

    def test_a_bad_net_shows_the_engines_message_and_clears_the_scores(self):
        calculate(self.page, ("40", "30", "60"))
        web.wait_for(self.page, lambda: scores(self.page)[0] == "88.010")
        calculate(self.page, ("abc", "30", "60"))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error").get_attribute("role"), "alert")
        self.assertEqual(self.page.field("error-message").text,
                         "'abc' is not a valid floating point value.")
        self.assertIn("nokta (.)", self.page.field("error-hint").text)
        self.assertEqual(scores(self.page), ["", "", ""])
        # The next good calculation takes the error away again.
        calculate(self.page, ("0", "0", "0"))
        web.wait_for(self.page, lambda: scores(self.page)[0] != "")
        self.assertEqual(scores(self.page), ["15.520", "-0.960", "7.813"])
        self.assertTrue(self.page.field("error").get_property("hidden"))

    def test_an_overflow_shows_no_partial_score(self):
        # The window would keep the quantitative score; the page shows none.
        calculate(self.page, ("0", "0", "2e308"))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error-message").text, "Floating point overflow.")
        self.assertEqual(scores(self.page), ["", "", ""])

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
        self.assertIn("Sözel: 80", self.page.field("error-hint").text)
        self.assertEqual(scores(self.page), ["", "", ""])
        self.assertEqual(self.page.values("net-of1", "net-of2", "net-of3"), ["", "", ""])

    def test_a_text_with_the_pages_own_mark_is_read_with_it_alone(self):
        calculate(self.page, ("1.000,5", "0", "0"))
        web.wait_for(self.page, lambda: not self.page.field("error").get_property("hidden"))
        self.assertEqual(self.page.field("error-message").text,
                         "'1.000,5' is not a valid floating point value.")
        self.assertIn("virgül (,)", self.page.field("error-hint").text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
