#!/usr/bin/python3
"""A whole session without a mouse, under Xvfb and openbox with real key
events: nets typed, "Hesapla" pressed by Enter and by Space, the scores read
by tabbing into them and copying, a bad net reported and the box dismissed
with Enter, the focus walked backwards with Shift+Tab, and "Kapat" pressed
with Space, which ends the program with exit code 0."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program import MAIN_WINDOW, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
args = parser.parse_args()


def body(session):
    program = Program(session, args.program)

    # Typing replaces the selected "0" of Edit1; Tab selects the next field.
    program.type_nets(["12.5", "7", "30"])
    session.key("Return")
    scores = program.read_fields(3)
    check(scores == ["40.980", "34.330", "38.190"], f"Enter on Hesapla gave {scores}")

    # Back to Edit2 with Shift+Tab (Edit6, Edit5, Edit4, Hesapla, Edit3, Edit2)
    # and a net that is no number with the mark '.'.
    session.key(*["shift+Tab"] * 5)
    session.type("7,5")
    session.key("Tab", "Tab", "Return")
    program.dismiss_error_box()
    # The scores stayed as they were; the focus came back to Hesapla.
    scores = program.read_fields(3)
    check(scores == ["40.980", "34.330", "38.190"], f"the failed calculation changed the scores: {scores}")

    # Back to Edit1, three zero nets, and Space on Hesapla.
    session.key(*["shift+Tab"] * 6)
    program.type_nets(["0", "0", "0"])
    session.key("space")
    scores = program.read_fields(3)
    check(scores == ["15.520", "-0.960", "7.813"], f"Space on Hesapla gave {scores}")

    # Escape closes nothing; Kapat pressed with Space ends the program.
    session.key("Escape")
    program.check_running()
    session.key("Tab", "space")
    check(program.exit_code() == 0, "Kapat did not end with exit code 0")
    session.wait_no_window(MAIN_WINDOW)


sys.exit(run_test(body))
