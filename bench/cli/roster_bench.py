#!/usr/bin/python3
"""Speed and memory of tavlora-cli's roster batch form (not a test).

Makes a class list as a Turkish spreadsheet saves it (a header, a name column
and three nets, ';' between fields, Windows-1254, CR-LF), and the same nets as
lines of three TAB-separated nets for --scores-only, then runs both forms
alternately and reports, per form, the fastest and the median wall time and
the peak resident memory of the program (GNU time, package "time"). The
goal: the roster form within 1.3 times the time of --scores-only on the same
nets, with memory that does not grow with the file.

--stray-quote GB instead makes a roster of about GB gigabytes with one
stray quote near its start (a quoted field that never closes) and reports
the time and peak memory of answering it, from the file and through a pipe:
the reader ends that record after 1 MiB, so memory stays flat.

  bench/cli/roster_bench.py --cli build/cli/tavlora-cli [--lines 1000000] [--runs 3]
  bench/cli/roster_bench.py --cli build/cli/tavlora-cli --stray-quote 1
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
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False).returncode
        elapsed = time.perf_counter() - started
        if status not in (0, 1):
            sys.exit(f"{command} exited with {status}")
        return elapsed, int(report.read().split()[-1])  # kilobytes


def stray_quote(cli, gigabytes):
    """A roster of long names with one quote that never closes, on row 6."""
    name = ("Ayşe Yılmaz " * 16)[:180]
    with tempfile.TemporaryDirectory(prefix="tavlora-roster-bench-") as directory:
        roster = os.path.join(directory, "stray.csv")
        with open(roster, "wb") as file:
            file.write("No;Ad Soyad;S1;S2;Söz\n1;Ali;40;30;60\n2;Can;0;0;0\n3;Ece;12,5;0;45\n".encode())
            file.write('4;Kaya;40;30;60\n5;Ayla;40;30;60\n6;"Veli;40;30;60\n'.encode())
            block = "".join(f"{i};{name};40;30;60\n" for i in range(10_000)).encode()
            while file.tell() < gigabytes * (1 << 30):
                file.write(block)
        size = os.path.getsize(roster)
        command = [cli, "--decimal-mark", ",", "--batch", roster]
        elapsed, peak = run(command)
        print(f"{size} bytes, one stray quote on line 7: {elapsed:.2f} s, peak {peak / 1024:.1f} MB from the file")
        piped = ["bash", "-c", 'cat "$1" | "$0" --decimal-mark , --batch', cli, roster]
        elapsed, peak = run(piped)
        print(f"  through a pipe (copied aside once, its encoding found on the way): {elapsed:.2f} s, "
              f"peak {peak / 1024:.1f} MB (the larger of cat and tavlora-cli)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--stray-quote", type=float, metavar="GB")
    args = parser.parse_args()
    if args.stray_quote:
        stray_quote(args.cli, args.stray_quote)
        return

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
