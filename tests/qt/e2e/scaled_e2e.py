#!/usr/bin/python3
"""The window on a 144-dpi desktop (Xft.dpi set on the root window, as a
desktop's settings do): its font follows the resolution, 11 * 144 / 96 = 16.5,
rounded to 17 pixels, and every length follows the new text height t of that
font, length * t / 13. The window's size must be the design's client size
scaled by one such t, and it must still calculate."""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program import Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
args = parser.parse_args()


def scaled(length, text_height):
    return (length * text_height + 6) // 13


def body(session):
    out = session.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                       "RESOURCE_MANAGER", "Xft.dpi:\t144\n"])
    check(out.returncode == 0, "cannot set Xft.dpi: " + out.stderr)
    program = Program(session, args.program)
    size = session.window_size(program.window)
    # A 17-pixel sans-serif face is 19 to 21 pixels high.
    fits = [t for t in range(19, 22) if size == (scaled(436, t), scaled(352, t))]
    check(fits, f"the window is {size}, not the design scaled for a 17-pixel font")

    program.check_calculation(["12.5", "7", "30"], ["40.980", "34.330", "38.190"])
    program.close_by_alt_f4()


sys.exit(run_test(body))
