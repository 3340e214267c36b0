"""Starting the program under test and knowing its window."""

import subprocess
import time

from xsession import TestFailure, check

MAIN_WINDOW = r"^Tavlora v2\.1 - "
ERROR_BOX = r"^Tavlora v2\.1$"

# Points of the design a person clicks: the centres of the two buttons in the
# window's client area (Panel1 at 8,8 with its 2-pixel frame; Button1 at
# 126,104 in it; Button2 at 342,312 on the window; both 75 x 25).
HESAPLA = (8 + 2 + 126 + 37, 8 + 2 + 104 + 12)
KAPAT = (342 + 37, 312 + 12)


class Program:
    def __init__(self, session, executable, arguments=()):
        self.session = session
        self.process = session.spawn([executable, *arguments], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE)
        self.window = session.wait_window(MAIN_WINDOW)
        session.wait_for(lambda: session.active_window() == self.window, 15,
                         "the main window did not become active")
        # Give the first activation time to reach the program.
        time.sleep(0.2)

    def exit_code(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the program did not end")

    def check_running(self):
        check(self.process.poll() is None, "the program ended unexpectedly")

    def type_nets(self, nets):
        """From the focused Edit1, replaces the three net texts, one Tab between
        each, and Tabs on to Hesapla."""
        for net in nets:
            self.session.type(net)
            self.session.key("Tab")

    def check_calculation(self, nets, scores):
        """From the focused Edit1: types the nets, presses Enter on Hesapla and
        reads the three scores back."""
        self.type_nets(nets)
        self.session.key("Return")
        shown = self.read_fields(3)
        check(shown == scores, f"the nets {nets} gave the scores {shown}")

    def close_by_alt_f4(self):
        self.session.key("alt+F4")
        check(self.exit_code() == 0, "Alt+F4 did not end with exit code 0")

    def dismiss_error_box(self):
        """Waits for the error box to take the keyboard, closes it with Enter,
        and waits until the main window is active again."""
        box = self.session.wait_window(ERROR_BOX)
        self.session.wait_for(lambda: self.session.active_window() == box, 10,
                              "the error box does not have the keyboard")
        self.session.key("Return")
        self.session.wait_no_window(ERROR_BOX)
        self.check_running()
        self.session.wait_for(lambda: self.session.active_window() == self.window, 10,
                              "the window is not active again")

    def read_fields(self, count):
        """Tabs into the next `count` fields and copies each."""
        values = []
        for _ in range(count):
            self.session.key("Tab")
            values.append(self.session.copy_focused_field())
        return values
