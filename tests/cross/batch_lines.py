#!/usr/bin/python3
"""Writes COUNT lines of three TAB-separated nets for tavlora-cli --batch,
with MARK as the decimal mark: the seeded hostile lines of
tests/support/hostile_nets.py, which the page's differential test feeds to
the WebAssembly engine too. The same arguments give the same bytes.

  tests/cross/batch_lines.py MARK COUNT [SEED] > lines.txt
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
import hostile_nets  # noqa: E402


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in (".", ","):
        sys.exit(__doc__)
    seed = int(sys.argv[3]) if len(sys.argv) == 4 else hostile_nets.DEFAULT_SEED
    sys.stdout.buffer.write(hostile_nets.batch_lines(sys.argv[1], int(sys.argv[2]), seed))


if __name__ == "__main__":
    main()
