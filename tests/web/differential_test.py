"""The WebAssembly engine against the native one: a large seeded set of batch
lines in both marks (tests/support/hostile_nets.py, which the cross check
runs too: ordinary, malformed, huge, tiny, long, ties, wrong field counts),
and a set of answer-count lines, run through the node runner
(web/tools/tavlora-batch.mjs, the page's own tavlora.wasm) and through
tavlora-cli --scores-only --batch [--answers]; every byte of the output and
the exit code must agree.

    differential_test.py --cli PATH --site DIR --runner PATH [--lines N] [--seed S]
"""
import argparse
import random
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
import hostile_nets  # noqa: E402  (the seeded lines the cross check runs too)

SKIP = 77


def counts(rng, questions):
    """Correct and wrong answers of one section: mostly within its questions."""
    if rng.random() < 0.92:
        correct = rng.randint(0, questions)
        return [str(correct), str(rng.randint(0, questions - correct))]
    odd = ["", " 3", "3 ", "-1", "+2", "1.5", "1,5", "x", "007", "1e1", "9" * 30, "\xc3\xa7",
           str(questions), str(rng.randint(0, 200))]
    return [rng.choice(odd), rng.choice(odd)]


def generate_answers(rng, lines):
    out = []
    for _ in range(lines):
        fields = [text for questions in (40, 40, 80) for text in counts(rng, questions)]
        if rng.random() < 0.03:
            fields = fields[:rng.choice([3, 5])] if rng.random() < 0.5 else fields + ["1"]
        out.append("\t".join(fields))
    return ("\n".join(out) + "\n").encode("latin-1")


def run(command, data):
    done = subprocess.run(command, input=data, capture_output=True, check=False)
    return done.returncode, done.stdout, done.stderr


def first_difference(a, b):
    lines_a, lines_b = a.split(b"\n"), b.split(b"\n")
    for number, (line_a, line_b) in enumerate(zip(lines_a, lines_b), 1):
        if line_a != line_b:
            return number, line_a, line_b
    return min(len(lines_a), len(lines_b)) + 1, b"(end)", b"(end)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--lines", type=int, default=60000)
    parser.add_argument("--seed", type=int, default=hostile_nets.DEFAULT_SEED)
    args = parser.parse_args()
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        print("skipped: node not installed")
        return SKIP

    rng = random.Random(args.seed)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="tavlora-differential-") as work:
        runs = [(mark, [], hostile_nets.batch_lines(mark, args.lines, args.seed + number))
                for number, mark in enumerate((".", ","))]
        runs += [(mark, ["--answers"], generate_answers(rng, args.lines // 4)) for mark in (".", ",")]
        for mark, extra, data in runs:
            Path(work, f"lines{mark}{''.join(extra)}.tsv").write_bytes(data)
            native = run([args.cli, "--scores-only", "--batch", *extra, "--decimal-mark", mark], data)
            wasm = run([node, args.runner, *extra, "--decimal-mark", mark, "--site", args.site], data)
            lines = native[1].count(b"\n")
            expected = args.lines if not extra else args.lines // 4
            print(f"mark '{mark}' {' '.join(extra)}: {lines} lines, native exit {native[0]}, "
                  f"wasm exit {wasm[0]}")
            if wasm[2]:
                print(f"  runner's errors: {wasm[2].decode(errors='replace')}")
            if native[1] != wasm[1] or native[0] != wasm[0]:
                failures += 1
                number, a, b = first_difference(native[1], wasm[1])
                print(f"  MISMATCH at line {number}:\n    native {a!r}\n    wasm   {b!r}")
            elif lines < expected:
                failures += 1
                print("  the outputs hold fewer lines than the input")
            else:
                computed = sum(1 for line in native[1].split(b"\n") if line.endswith(b"\t"))
                print(f"  identical: {computed} computed, {lines - computed} with a message")
        # The runner streams its input in chunks: line ends that fall on a
        # chunk's edge, a line longer than a chunk, CR-LF, a last line without
        # LF (a CR at its end kept), and no input at all, as the CLI reads them.
        long_line = b"1" * 200_000 + b"\t2\t3"
        streams = [b"", b"1\t2\t3", b"1\t2\t3\r", b"1\t2\t3\r\n4\t5\t6\r\n", b"\n\n", b"\r\n1\t2",
                   long_line + b"\n" + long_line, b"40\t30\t60\n" * 50_000 + b"40\t30\t6", b"7\t8\t9\r" * 30_000]
        for number, data in enumerate(streams, 1):
            native = run([args.cli, "--scores-only", "--batch", "--decimal-mark", "."], data)
            wasm = run([node, args.runner, "--decimal-mark", ".", "--site", args.site], data)
            if native[:2] != wasm[:2]:
                failures += 1
                line, a, b = first_difference(native[1], wasm[1])
                print(f"  stream {number}: MISMATCH at line {line}:\n    native {a[:80]!r}\n    wasm   {b[:80]!r}")
            else:
                print(f"  stream {number} ({len(data)} bytes): identical, exit {native[0]}")
        # A mark that is no single character is refused alike, before any line.
        for mark in ("ab", ""):
            native = run([args.cli, "--scores-only", "--batch", "--decimal-mark", mark], b"1\t2\t3\n")
            wasm = run([node, args.runner, f"--decimal-mark={mark}", "--site", args.site], b"1\t2\t3\n")
            if (native[0], native[1]) != (2, b"") or (wasm[0], wasm[1]) != (2, b""):
                failures += 1
                print(f"  mark {mark!r}: native exit {native[0]}, wasm exit {wasm[0]}; both must refuse it")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
