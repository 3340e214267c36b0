#!/usr/bin/python3
"""The real program under Xvfb and openbox, driven with real X input: nets
typed, "Hesapla" pressed by Enter, by Space and by a mouse click, the scores
read back through the clipboard, an error box dismissed with Enter, and the
ends by Alt+F4 and by a click on "Kapat", each with exit code 0."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program import HESAPLA, KAPAT, MAIN_WINDOW, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--screenshot")
args = parser.parse_args()

NETS = ["12.5", "7", "30"]
SCORES = ["40.980", "34.330", "38.190"]
ZERO_SCORES = ["15.520", "-0.960", "7.813"]


def body(session):
    program = Program(session, args.program)
    check(session.window_size(program.window) == (436, 352), "the window is not 436 x 352")
    icons = session.run(["xprop", "-id", str(program.window), "_NET_WM_ICON"]).stdout
    for size in (16, 32, 48, 64, 128):
        check(f"Icon ({size} x {size})" in icons, f"the window has no {size}-pixel icon")

    # The start state as the user reads it: the focus in Edit1 with its "0"
    # selected, every field "0", and the tab cycle through all of them.
    check(session.copy_focused_field() == "0", "Edit1 does not start with its 0 selected")
    check(program.read_fields(2) == ["0", "0"], "Edit2 and Edit3 do not start with 0")
    session.key("Tab")                  # Hesapla
    check(program.read_fields(3) == ["0", "0", "0"], "the score fields do not start with 0")
    session.key("Tab", "Tab")           # Kapat, then Edit1 with its text selected
    program.type_nets(NETS)
    session.key("Return")
    check(program.read_fields(3) == SCORES, "Enter on Hesapla gave other scores")

    # Space on Hesapla, from the start texts.
    session.key("Tab", "Tab")           # Kapat, then Edit1 (text selected)
    program.type_nets(["0", "0", "0"])
    session.key("space")
    check(program.read_fields(3) == ZERO_SCORES, "Space on Hesapla gave other scores")

    # A mouse click on Hesapla with new nets.
    session.key("Tab", "Tab")
    program.type_nets(NETS)
    session.click(program.window, *HESAPLA)
    scores = program.read_fields(3)
    check(scores == SCORES, f"a click on Hesapla gave {scores}")
    if args.screenshot:
        session.screenshot(args.screenshot)

    # A bad net: the box opens, takes the keyboard, and Enter dismisses it.
    session.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    session.type("abc")
    session.key("Tab", "Tab", "Tab", "Return")
    program.dismiss_error_box()
    # The focus is back on Hesapla: Tab reaches Edit4, which kept its score.
    check(program.read_fields(1) == [SCORES[0]], "the focus did not return to Hesapla")

    # Alt+F4 ends the program with exit code 0.
    session.key("alt+F4")
    check(program.exit_code() == 0, "Alt+F4 did not end with exit code 0")

    # A click on Kapat ends a second run with exit code 0 at once.
    second = Program(session, args.program)
    session.click(second.window, *KAPAT)
    check(second.exit_code() == 0, "Kapat did not end with exit code 0")
    session.wait_no_window(MAIN_WINDOW)


sys.exit(run_test(body))
