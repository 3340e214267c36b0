#!/usr/bin/python3
"""Speed and memory of tavlora-cli's roster batch form (not a test).

Makes a class list as a Turkish spreadsheet saves it (a header, a name column
and three nets, ';' between fields, Windows-1254, CR-LF), and the same nets as
lines of three TAB-separated nets for --scores-only, then runs both forms
alternately and reports, per form, the fastest and the median wall time and
the peak resident memory of the program (GNU time, package "time"). The goal: the roster form
in under twice the time of --scores-only on the same nets, with memory that
does not grow with the file.

  bench/cli/roster_bench.py --cli build/cli/tavlora-cli [--lines 1000000] [--runs 3]
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_NAMES = ["Ayşe", "Çağrı", "İsmail", "Gülşen", "Öykü", "Şükrü", "Ümit", "Ilgın", "Mehmet", "Zeynep"]
LAST_NAMES = ["Yılmaz", "Öztürk", "Şahin", "Çelik", "Doğan", "Kılıç", "Aydın", "Erdoğan", "Güneş", "Koç"]


def net(rng, questions):
    correct = rng.randint(0, questions)
    wrong = rng.randint(0, questions - correct)
    quarters = 4 * correct - wrong
    whole, rest = divmod(abs(quarters), 4)
    text = ("-" if quarters < 0 else "") + str(whole)
    return text + ("" if rest == 0 else "," + ["", "25", "5", "75"][rest])


def make_inputs(directory, lines):
    rng = random.Random(2008)
    roster = os.path.join(directory, "sinif.csv")
    nets = os.path.join(directory, "nets.tsv")
    with open(roster, "wb") as csv, open(nets, "wb") as tsv:
        csv.write("Ad Soyad;Sayısal 1;Sayısal 2;Sözel\r\n".encode("cp1254"))
        for _ in range(lines):
            three = [net(rng, 40), net(rng, 40), net(rng, 80)]
            name = rng.choice(FIRST_NAMES) + " " + rng.choice(LAST_NAMES)
            csv.write((name + ";" + ";".join(three) + "\r\n").encode("cp1254"))
            tsv.write(("\t".join(three) + "\n").encode("ascii"))
    return roster, nets


def run(command):
    """Wall time and peak resident memory of one run. GNU time measures the
    memory: a child forked from this Python process would count the
    interpreter's pages as its own."""
    with tempfile.NamedTemporaryFile("r") as report:
        started = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%M"] + command,
                                stdout=subprocess.DEVNULL, check=False).returncode
        elapsed = time.perf_counter() - started
        if status not in (0, 1):
            sys.exit(f"{command} exited with {status}")
        return elapsed, int(report.read().split()[-1])  # kilobytes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tavlora-roster-bench-") as directory:
        roster, nets = make_inputs(directory, args.lines)
        forms = {
            "roster (';', Windows-1254, CR-LF, a name column)": ([args.cli, "--decimal-mark", ",", "--batch", roster], roster),
            "--scores-only (the same nets, TAB, LF)": (
                [args.cli, "--decimal-mark", ",", "--scores-only", "--batch", nets], nets),
        }
        results = {name: [] for name in forms}
        for _ in range(args.runs):
            for name, (command, _) in forms.items():
                results[name].append(run(command))
        print(f"{args.lines} lines, {args.runs} runs each; roster file {os.path.getsize(roster)} bytes")
        for name, samples in results.items():
            times = [t for t, _ in samples]
            peak = max(p for _, p in samples)
            print(f"  {name:52s} fastest {min(times):6.2f} s  median {statistics.median(times):6.2f} s"
                  f"  peak {peak / 1024:6.1f} MB")
        (roster_times, scores_times) = ([t for t, _ in s] for s in results.values())
        print(f"  ratio of the fastest runs: {min(roster_times) / min(scores_times):.2f}")


if __name__ == "__main__":
    main()
