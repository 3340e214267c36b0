#!/usr/bin/python3
"""The program takes no command line: started with Qt's own options, which Qt
would read from the arguments, it keeps its caption and its designed size,
and works as always. The environment still reaches Qt: the display, and the
platform chosen by QT_QPA_PLATFORM."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program import MAIN_WINDOW, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
args = parser.parse_args()

QT_OPTIONS = ["-qwindowtitle", "X", "-geometry", "700x500+5+5", "-style", "fusion",
              "-platform", "offscreen"]


def body(session):
    session.env["QT_QPA_PLATFORM"] = "xcb"
    program = Program(session, args.program, QT_OPTIONS)
    check(session.windows("^X$") == [], "-qwindowtitle renamed the window")
    check(session.windows(MAIN_WINDOW) == [program.window], "the window lost its own caption")
    size = session.window_size(program.window)
    check(size == (436, 352), f"-geometry made the window {size}")

    program.check_calculation(["12.5", "7", "30"], ["40.980", "34.330", "38.190"])
    program.close_by_alt_f4()


sys.exit(run_test(body))
