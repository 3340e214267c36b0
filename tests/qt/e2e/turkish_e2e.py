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
from program import ERROR_BOX, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--screenshot", help="where to save the screen while the error box is open")
args = parser.parse_args()

FIELD_NAMES = ["Sayısal 1 Net", "Sayısal 2 Net", "Sözel Net",
               "Sayısal Puan", "Sözel Puan", "Eşit Ağırlık P."]
def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def body(session):
    session.env["LC_ALL"] = "tr_TR.UTF-8"
    session.env["LANG"] = "tr_TR.UTF-8"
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
    nodes = list(descendants(window))
    fields = {node.name: node for node in nodes if node.getRole() == pyatspi.ROLE_TEXT}
    check(sorted(fields) == sorted(FIELD_NAMES), f"the fields are named {sorted(fields)}")
    buttons = sorted(node.name for node in nodes if node.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    check(buttons == ["Hesapla", "Kapat"], f"the buttons are named {buttons}")

    def texts():
        return [fields[name].queryText().getText(0, -1) for name in FIELD_NAMES]

    # Nets with the Turkish decimal comma; the scores come with it too.
    program.type_nets(["12,5", "7", "30"])
    session.key("Return")
    expected = ["12,5", "7", "30", "40,980", "34,330", "38,190"]
    session.wait_for(lambda: texts() == expected, 5, f"after the calculation the fields read {texts()}")

    # A bad net: the message is the program's own, the button Qt's, in Turkish.
    session.key("shift+Tab", "shift+Tab", "shift+Tab")
    session.type("abc")
    session.key("Tab", "Tab", "Tab", "Return")
    session.wait_window(ERROR_BOX)

    def alert():
        return next((node for node in app if node is not None and node.getRole() == pyatspi.ROLE_ALERT), None)

    box = session.wait_for(alert, 5, "the error box is not announced as an alert")
    check(box.name == "Tavlora v2.1", f"the alert is named {box.name!r}")
    labels = [node.name for node in descendants(box) if node.getRole() == pyatspi.ROLE_LABEL]
    check("'abc' is not a valid floating point value." in labels, f"the alert says {labels}")
    box_buttons = [node.name for node in descendants(box) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(box_buttons == ["Tamam"], f"the error box's buttons are {box_buttons}")
    if args.screenshot:
        time.sleep(0.3)
        session.screenshot(args.screenshot)
    session.key("Return")
    session.wait_no_window(ERROR_BOX)
    session.wait_for(lambda: alert() is None, 5, "the alert stayed in the tree")

    session.key("alt+F4")
    check(program.exit_code() == 0, "Alt+F4 did not end with exit code 0")


sys.exit(run_test(body, accessibility=True))
