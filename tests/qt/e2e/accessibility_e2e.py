#!/usr/bin/python3
"""The program as a screen reader sees it: the accessibility tree (AT-SPI,
read with pyatspi) of the real program under Xvfb, driven with real keys.
Checks the six fields' names, the two buttons' names, the field texts after a
calculation, and the error box as an alert carrying its full message."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program import ERROR_BOX, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
args = parser.parse_args()

FIELD_NAMES = ["Sayısal 1 Net", "Sayısal 2 Net", "Sözel Net",
               "Sayısal Puan", "Sözel Puan", "Eşit Ağırlık P."]


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def body(session):
    # pyatspi finds the accessibility bus through the session bus and display.
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.env["DBUS_SESSION_BUS_ADDRESS"]
    os.environ["DISPLAY"] = session.env["DISPLAY"]
    import pyatspi

    program = Program(session, args.program)
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        return next((app for app in desktop if app is not None and app.name == "tavlora"), None)

    app = session.wait_for(application, 10, "the program is not on the accessibility bus")
    window = next((node for node in app if node is not None and node.name.startswith("Tavlora v2.1 - ")), None)
    check(window is not None, "no accessible main window")
    check(window.getRole() == pyatspi.ROLE_FRAME, f"the main window is announced as {window.getRoleName()}")

    nodes = list(descendants(window))
    fields = {node.name: node for node in nodes if node.getRole() == pyatspi.ROLE_TEXT}
    check(sorted(fields) == sorted(FIELD_NAMES), f"the fields are named {sorted(fields)}")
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

    check([text(name) for name in FIELD_NAMES] == ["0"] * 6, "the fields do not start with 0")

    program.type_nets(["12.5", "7", "30"])
    session.key("Return")
    expected = ["12.5", "7", "30", "40.980", "34.330", "38.190"]
    session.wait_for(lambda: [text(name) for name in FIELD_NAMES] == expected, 5,
                     f"after the calculation the fields read {[text(name) for name in FIELD_NAMES]}")

    # A bad net: the box is an alert of the program with its whole message.
    session.key("shift+Tab", "shift+Tab", "shift+Tab")
    session.type("<b>x</b>")
    session.key("Tab", "Tab", "Tab", "Return")
    session.wait_window(ERROR_BOX)

    def alert():
        return next((node for node in app if node is not None and node.getRole() == pyatspi.ROLE_ALERT), None)

    box = session.wait_for(alert, 5, "the error box is not announced as an alert")
    check(box.name == "Tavlora v2.1", f"the alert is named {box.name!r}")
    labels = [node.name for node in descendants(box) if node.getRole() == pyatspi.ROLE_LABEL]
    message = "'<b>x</b>' is not a valid floating point value."
    check(message in labels, f"the alert says {labels}")
    check(any(node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == "OK" for node in descendants(box)),
          "the alert has no OK button")

    session.key("Return")
    session.wait_no_window(ERROR_BOX)
    session.wait_for(lambda: alert() is None, 5, "the alert stayed in the tree")
    check(text("Sayısal 1 Net") == "<b>x</b>", "the bad net is not shown as typed")

    session.key("alt+F4")
    check(program.exit_code() == 0, "Alt+F4 did not end with exit code 0")


sys.exit(run_test(body, accessibility=True))
