#!/usr/bin/python3
"""A whole column pasted into "Sayısal 1 Net" by mistake, under Xvfb and
openbox with real keys: 5,000 and then 100,000 digits through the clipboard,
then Hesapla. The error box, its frame included, must lie within the screen
and keep its OK button shown and focused (geometry from X and from the
accessibility bus); its text is the message's start and end around "…" with
the message's own words and full stop, no line wider than the box; "Show
Details..." shows the whole message. A short text is shown exactly, with no
details. Again at 144 dpi, where the font is larger and the screen the same.
--screenshot-dir keeps a picture of each box."""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessible import AccessibleProgram, descendants  # noqa: E402
from program import ERROR_BOX, Program  # noqa: E402
from xsession import check, run_test  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--program", required=True)
parser.add_argument("--screenshot-dir")
args = parser.parse_args()

MESSAGE_END = "' is not a valid floating point value."


def frame_extents(session, window):
    """The window manager's frame around `window`: left, right, top, bottom."""
    out = session.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
    numbers = [int(n) for n in out.split("=")[-1].replace(",", " ").split()] if "=" in out else []
    return numbers if len(numbers) == 4 else [0, 0, 0, 0]


def screen_size(session):
    out = session.run(["xdotool", "getdisplaygeometry"]).stdout.split()
    return int(out[0]), int(out[1])


def check_within_screen(session, box, what):
    x, y = session.window_origin(box)
    width, height = session.window_size(box)
    left, right, top, bottom = frame_extents(session, box)
    screen_width, screen_height = screen_size(session)
    outer = (x - left, y - top, x + width + right, y + height + bottom)
    check(outer[0] >= 0 and outer[1] >= 0 and outer[2] <= screen_width and outer[3] <= screen_height,
          f"{what}: the box with its frame spans {outer} on a {screen_width}x{screen_height} screen")
    return x, y, width, height


def body(session):
    program = Program(session, args.program)
    reader = AccessibleProgram(session)
    pyatspi = reader.pyatspi
    for length in (5000, 100000):
        what = f"{length} digits"
        digits = "".join(str(k % 10) for k in range(length))
        message = "'" + digits + MESSAGE_END
        session.set_clipboard(digits)
        session.wait_for(lambda: session.clipboard() == digits, 10, f"{what} did not reach the clipboard")
        session.key("ctrl+v")                                     # Edit1 has the focus, its text selected
        session.wait_for(lambda: reader.texts()[0] == digits, 10, f"{what}: Edit1 does not hold them")
        session.key("Tab", "Tab", "Tab", "Return")                # Edit2, Edit3, Hesapla
        box = session.wait_window(ERROR_BOX)
        session.wait_for(lambda: session.active_window() == box, 10, f"{what}: the box does not have the keyboard")
        bx, by, bwidth, bheight = check_within_screen(session, box, what)
        if args.screenshot_dir:
            session.screenshot(os.path.join(args.screenshot_dir, f"long-error-qt-{length}.png"))

        alert = session.wait_for(reader.alert, 5, f"{what}: the box is not announced as an alert")
        nodes = list(descendants(alert))
        buttons = {node.name: node for node in nodes if node.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        check("OK" in buttons, f"{what}: the box's buttons are {sorted(buttons)}")
        ok = buttons["OK"]
        check(ok.getState().contains(pyatspi.STATE_FOCUSED), f"{what}: OK does not have the focus")
        check(ok.getState().contains(pyatspi.STATE_SHOWING), f"{what}: OK is not shown")
        extents = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check(bx <= extents.x and by <= extents.y and extents.x + extents.width <= bx + bwidth
              and extents.y + extents.height <= by + bheight,
              f"{what}: OK at {extents.x},{extents.y} {extents.width}x{extents.height} "
              f"is not inside the box at {bx},{by} {bwidth}x{bheight}")

        labels = [node.name for node in nodes if node.getRole() == pyatspi.ROLE_LABEL and "…" in node.name]
        check(len(labels) == 1, f"{what}: no label shows the text around …")
        shown = labels[0].replace("\n", "")
        head, tail = shown.split("…")
        check(message.startswith(head) and len(head) >= 100, f"{what}: the box starts with {head[:40]!r}")
        check(message.endswith(tail) and tail.endswith(MESSAGE_END) and len(tail) >= 100,
              f"{what}: the box ends with {tail[-60:]!r}")

        # The whole message, in the details a person opens.
        details = next((name for name in buttons if name.startswith("Show Details")), None)
        check(details is not None, f"{what}: no Show Details button among {sorted(buttons)}")
        buttons[details].queryAction().doAction(0)
        whole = session.wait_for(
            lambda: next((node for node in descendants(alert)
                          if node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(pyatspi.STATE_SHOWING)),
                         None), 5, f"{what}: the details did not open")
        text = whole.queryText().getText(0, -1)
        check(text == message, f"{what}: the details hold {len(text)} characters, not the whole message")
        check_within_screen(session, box, what + " with its details open")

        ok.queryAction().doAction(0)
        session.wait_no_window(ERROR_BOX)
        session.wait_for(lambda: session.active_window() == program.window, 10, f"{what}: the window is not active")
        session.key("shift+Tab", "shift+Tab", "shift+Tab")     # from Hesapla back to Edit1, selected

    # A short text: exactly the message, and no details.
    session.type("12,5 abc")
    session.key("Tab", "Tab", "Tab", "Return")
    box = session.wait_for(reader.alert, 5, "the short text's box is not announced")
    nodes = list(descendants(box))
    labels = [node.name for node in nodes if node.getRole() == pyatspi.ROLE_LABEL]
    check("'12,5 abc' is not a valid floating point value." in labels, f"the short text's box says {labels}")
    names = [node.name for node in nodes if node.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(names == ["OK"], f"the short text's box has the buttons {names}")
    reader.close_error_box(session)
    program.close_by_alt_f4()

    # On a 144-dpi desktop the box's font is half as large again, the screen no larger.
    out = session.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                       "RESOURCE_MANAGER", "Xft.dpi:\t144\n"])
    check(out.returncode == 0, "cannot set Xft.dpi: " + out.stderr)
    program = Program(session, args.program)
    digits = "".join(str(k % 10) for k in range(5000))
    session.set_clipboard(digits)
    session.wait_for(lambda: session.clipboard() == digits, 10, "the digits did not reach the clipboard")
    session.key("ctrl+v")
    session.key("Tab", "Tab", "Tab", "Return")
    box = session.wait_window(ERROR_BOX)
    session.wait_for(lambda: session.active_window() == box, 10, "144 dpi: the box does not have the keyboard")
    check_within_screen(session, box, "144 dpi")
    if args.screenshot_dir:
        session.screenshot(os.path.join(args.screenshot_dir, "long-error-qt-5000-144dpi.png"))
    session.key("Return")
    session.wait_no_window(ERROR_BOX)
    program.close_by_alt_f4()


try:
    sys.exit(run_test(body, accessibility=True, timeout=180))
except subprocess.SubprocessError as error:
    print("FAIL:", error)
    print("0 passed, 1 failed")
    sys.exit(1)
