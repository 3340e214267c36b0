"""What the roster tests share: the scores that tavlora-cli's three-net form
prints for a candidate's nets (the reference a roster's answer is held to),
and one line per checked case with its problems under it."""

import os
import subprocess

LABELS = ["Sayısal Puan", "Sözel Puan", "Eşit Ağırlık P.", "Hata"]


def reference_scores(cli, nets):
    """The three scores of `tavlora-cli --decimal-mark , NET1 NET2 NET3`."""
    run = subprocess.run([cli, "--decimal-mark", ",", "--", *nets], capture_output=True, check=False,
                         env=dict(os.environ, LC_ALL="C.UTF-8"))
    if run.returncode != 0:
        raise AssertionError(f"{nets}: the three-net form failed: {run.stderr!r}")
    return [line.split(":", 1)[1].strip() for line in run.stdout.decode().splitlines()]


def report(what, problems):
    """Prints the case's result; 1 when it failed."""
    print(("FAIL: " if problems else "ok:   ") + what)
    for problem in problems:
        print("      " + problem)
    return 1 if problems else 0
