#!/usr/bin/python3
"""A spreadsheet cell pasted into "Sayısal 1 Net" under Xvfb and openbox, with
real keys: the clipboard holds the cell as a spreadsheet copies it, with its
line break ("41\\n", then "42\\r\\n"); Ctrl+V puts it into Edit1 over the
selected text, "Hesapla" computes that net's scores with no error box, and
the field, copied back, holds the number alone."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program import ERROR_BOX, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
args = parser.parse_args()

# Each cell, the net it holds, and the scores of that net with 0 and 0.
CELLS = [
    ("41\n", "41", ["41.090", "16.090", "29.120"]),
    ("42\r\n", "42", ["41.710", "16.500", "29.640"]),
]


def body(session):
    program = Program(session, args.program)
    for cell, net, scores in CELLS:
        # Edit1 has the focus with its whole text selected (at the start, and
        # later when Tab enters it again).
        session.set_clipboard(cell)
        session.wait_for(lambda: session.clipboard() == cell, 10, f"{cell!r} did not reach the clipboard")
        session.key("ctrl+v")
        session.key("Tab", "Tab", "Tab", "Return")     # Edit2, Edit3 keep their 0; Hesapla
        shown = program.read_fields(3)
        check(not session.windows(ERROR_BOX), f"pasting {cell!r} gave an error box")
        check(shown == scores, f"pasting {cell!r} gave the scores {shown}")
        session.key("Tab", "Tab")                      # Kapat, then Edit1, selected
        time.sleep(0.1)
        text = session.copy_focused_field()
        check(text == net, f"after pasting {cell!r} Edit1 holds {text!r}")

    program.close_by_alt_f4()


sys.exit(run_test(body))
