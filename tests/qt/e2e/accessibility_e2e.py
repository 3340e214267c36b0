#!/usr/bin/python3
"""The program as a screen reader sees it: the accessibility tree (AT-SPI,
read with pyatspi) of the real program under Xvfb, driven with real keys.
Checks the six fields' names, the two buttons' names, the field texts after a
calculation, and the error box as an alert carrying its full message."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessible import FIELD_NAMES, AccessibleProgram  # noqa: E402
from program import ERROR_BOX, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
args = parser.parse_args()


def body(session):
    program = Program(session, args.program)
    accessible = AccessibleProgram(session)
    pyatspi = accessible.pyatspi
    window, nodes, fields = accessible.window, accessible.nodes, accessible.fields
    check(window.getRole() == pyatspi.ROLE_FRAME, f"the main window is announced as {window.getRoleName()}")

    buttons = sorted(node.name for node in nodes if node.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    check(buttons == ["Hesapla", "Kapat"], f"the buttons are named {buttons}")

    # A screen reader reads in tree order: each label just before its field,
    # the fields top to bottom, the calculate button between inputs and scores.
    reading = [node.name for node in nodes
               if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON)]
    expected_reading = FIELD_NAMES[:3] + ["Hesapla"] + FIELD_NAMES[3:] + ["Kapat"]
    check(reading == expected_reading, f"the reading order is {reading}")
    labels_and_fields = [(node.getRoleName(), node.name) for node in nodes
                         if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT)
                         and node.name in FIELD_NAMES]
    check(labels_and_fields[:2] == [("label", FIELD_NAMES[0]), ("text", FIELD_NAMES[0])],
          f"the first field is not read right after its label: {labels_and_fields[:2]}")

    def text(name):
        return fields[name].queryText().getText(0, -1)

    check(accessible.texts() == ["0"] * 6, "the fields do not start with 0")

    accessible.calculate(session, program, ["12.5", "7", "30"], ["40.980", "34.330", "38.190"])

    # A bad net: the box is an alert of the program with its whole message.
    buttons = accessible.report_bad_net(session, "<b>x</b>", "'<b>x</b>' is not a valid floating point value.")
    check(buttons == ["OK"], f"the alert's buttons are {buttons}")
    accessible.close_error_box(session)
    session.wait_no_window(ERROR_BOX)
    check(text("Sayısal 1 Net") == "<b>x</b>", "the bad net is not shown as typed")

    session.key("alt+F4")
    check(program.exit_code() == 0, "Alt+F4 did not end with exit code 0")


sys.exit(run_test(body, accessibility=True))
