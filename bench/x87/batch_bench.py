#!/usr/bin/python3
"""Speed and memory of the scores-only batch (not a test): tavlora-cli
--scores-only --batch against the x87 baseline's batch program (x87-batch),
and, with --runner and --site, the page's node runner against the CLI, on the
same generated lines (nets as a class list holds them, whole and quarter
nets, with the decimal comma; or, with --lines-from, a file of one's own).

The programs run in interleaved pairs (CLI, x87, node; CLI, x87, node; ...),
each pair's ratio is taken, and the medians are reported: the time of each,
the ratio of the pairs with their range, and the peak resident memory of
each (GNU time, package "time"). Every output is checked to be
byte-identical to the CLI's. --cpu N runs every program on that one core
(taskset), so that a busy machine moves them less.

  bench/x87/batch_bench.py --cli build/cli/tavlora-cli --x87 build/bench/x87-batch \\
      [--runner web/tools/tavlora-batch.mjs --site build-web/site] [--lines 1000000] [--runs 5] [--cpu N]
"""

import argparse
import filecmp
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# The nets as a class list holds them: the roster benchmark's own generator.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "cli"))
from roster_bench import net  # noqa: E402


def make_lines(path, lines):
    rng = random.Random(2008)
    with open(path, "w", encoding="ascii") as out:
        for _ in range(lines):
            out.write("\t".join([net(rng, 40), net(rng, 40), net(rng, 80)]) + "\n")


def run(command, source, output, cpu):
    """Wall time and peak resident memory (kB) of one run, reading `source`
    on standard input and writing `output`."""
    pin = ["taskset", "-c", str(cpu)] if cpu is not None else []
    with tempfile.NamedTemporaryFile("r") as report, open(source, "rb") as stdin, open(output, "wb") as stdout:
        started = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%M"] + pin + command, stdin=stdin,
                                stdout=stdout, check=False).returncode
        elapsed = time.perf_counter() - started
        if status not in (0, 1):
            sys.exit(f"{command} exited with {status}")
        return elapsed, int(report.read().split()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--x87", required=True)
    parser.add_argument("--runner")
    parser.add_argument("--site")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--lines-from")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cpu", type=int)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tavlora-batch-bench-") as directory:
        source = args.lines_from or os.path.join(directory, "nets.tsv")
        if not args.lines_from:
            make_lines(source, args.lines)
        programs = {
            "tavlora-cli --scores-only --batch": [args.cli, "--scores-only", "--decimal-mark", ",", "--batch"],
            "x87-batch": [args.x87, "--decimal-mark", ","],
        }
        if args.runner:
            programs["node tavlora-batch.mjs"] = ["node", args.runner, "--decimal-mark", ",", "--site", args.site]
        samples = {name: [] for name in programs}
        for _ in range(args.runs):
            for index, (name, command) in enumerate(programs.items()):
                output = os.path.join(directory, f"out{index}.txt")
                samples[name].append(run(command, source, output, args.cpu))
                if index > 0 and not filecmp.cmp(os.path.join(directory, "out0.txt"), output, shallow=False):
                    sys.exit(f"{name}: the output differs from the CLI's")

        lines = sum(1 for _ in open(source, "rb"))
        print(f"{lines} lines, {args.runs} interleaved runs each; every output identical to the CLI's")
        for name, runs in samples.items():
            times = [t for t, _ in runs]
            print(f"  {name:36s} median {statistics.median(times):6.2f} s  fastest {min(times):6.2f} s"
                  f"  peak {max(p for _, p in runs) / 1024:6.1f} MB")
        cli = [t for t, _ in samples["tavlora-cli --scores-only --batch"]]
        x87 = [t for t, _ in samples["x87-batch"]]
        print_ratio("CLI / x87-batch", [c / x for c, x in zip(cli, x87)])
        if args.runner:
            node = [t for t, _ in samples["node tavlora-batch.mjs"]]
            print_ratio("node runner / CLI", [n / c for n, c in zip(node, cli)])


def print_ratio(what, ratios):
    print(f"  {what}, median of the pairs: {statistics.median(ratios):.2f}"
          f" (range {min(ratios):.2f}-{max(ratios):.2f})")


if __name__ == "__main__":
    main()
