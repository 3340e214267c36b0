#!/usr/bin/python3
"""The program on a Turkish desktop (LC_ALL=tr_TR.UTF-8), as a screen reader
sees it over AT-SPI, driven with real keys under Xvfb and openbox: the
scores use the decimal comma and the error box's button is Qt's Turkish
"Tamam", while the window's own texts and the error message stay exactly as
designed. (Qt keeps its pop-up menus out of the accessibility tree, so the
Turkish context menu is checked in process, in QtShellErrors.)"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessible import FIELD_NAMES, AccessibleProgram  # noqa: E402
from program import ERROR_BOX, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--screenshot", help="where to save the screen while the error box is open")
args = parser.parse_args()


def body(session):
    session.env["LC_ALL"] = "tr_TR.UTF-8"
    session.env["LANG"] = "tr_TR.UTF-8"
    program = Program(session, args.program)
    accessible = AccessibleProgram(session)
    pyatspi = accessible.pyatspi
    buttons = sorted(accessible.names(pyatspi.ROLE_PUSH_BUTTON))
    check(buttons == ["Hesapla", "Kapat"], f"the buttons are named {buttons}")
    labels = accessible.names(pyatspi.ROLE_LABEL)
    check(all(name in labels for name in FIELD_NAMES), f"the labels read {labels}")

    # Nets with the Turkish decimal comma; the scores come with it too.
    accessible.calculate(session, program, ["12,5", "7", "30"], ["40,980", "34,330", "38,190"])

    # A bad net: the message is the program's own, the button Qt's, in Turkish.
    buttons = accessible.report_bad_net(session, "abc", "'abc' is not a valid floating point value.")
    check(buttons == ["Tamam"], f"the error box's buttons are {buttons}")
    if args.screenshot:
        time.sleep(0.3)
        session.screenshot(args.screenshot)
    accessible.close_error_box(session)
    session.wait_no_window(ERROR_BOX)

    program.close_by_alt_f4()


sys.exit(run_test(body, accessibility=True))
