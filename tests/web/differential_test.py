"""The WebAssembly engine against the native one: a large seeded set of batch
lines (ordinary, malformed, huge, tiny, long, ties, wrong field counts; both
marks), and a set of answer-count lines, run through the node runner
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

SKIP = 77


def ordinary(rng, mark):
    whole = rng.randint(-20, 120)
    if rng.random() < 0.3:
        return str(whole)
    return f"{whole}{mark}{rng.randint(0, 9999):0{rng.randint(1, 4)}d}"


def huge(rng, mark):
    exponent = rng.choice([rng.randint(300, 320), rng.randint(4900, 4940), rng.randint(1000, 5100)])
    return f"{rng.choice(['', '-', '+'])}{rng.randint(1, 99)}{mark}{rng.randint(0, 999)}e{exponent}"


def tiny(rng, mark):
    exponent = rng.choice([rng.randint(300, 330), rng.randint(4900, 4960), rng.randint(5000, 6000)])
    return f"{rng.choice(['', '-'])}{rng.randint(1, 9)}{mark}{rng.randint(0, 99)}e-{exponent}"


def long_text(rng, mark):
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(20, 120)))
    kind = rng.randrange(4)
    if kind == 0:
        return digits
    if kind == 1:
        return f"{digits[:3]}{mark}{digits[3:]}"
    if kind == 2:
        return f"{'0' * rng.randint(10, 60)}{rng.randint(1, 99)}{mark}5"
    return f"{rng.randint(1, 9)}e{'0' * rng.randint(1, 40)}{rng.randint(0, 310)}"


def tie(rng, mark):
    # Decimal halves at the edge of exactness and odd integers past 2^64, where
    # the conversion's rounding goes to even.
    kind = rng.randrange(4)
    if kind == 0:
        return f"{rng.randint(0, 99)}{mark}{rng.choice(['5', '25', '125', '0625', '03125', '005', '0005'])}"
    if kind == 1:
        return str((1 << rng.randint(64, 70)) + 2 * rng.randint(0, 1000) + 1)
    if kind == 2:
        return f"{rng.randint(1, 9)}{mark}{''.join(rng.choice('0123456789') for _ in range(18))}5"
    return rng.choice(["21,99", "15,82", "53,26", "21.99", "15.82", "53.26", "10,49", "27.51"])


def malformed(rng, mark):
    alphabet = [" ", "+", "-", ".", ",", "e", "E", "0", "1", "5", "9", "a", "x", "'", '"',
                "\x00", "\r", "\xa0", "\xc3\xa7", "\xff", "\xd9\xab", "1e5000", "1e05000"]
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 8)))


VALID = [(ordinary, 45), (huge, 10), (tiny, 10), (long_text, 15), (tie, 20)]


def generate(rng, lines, mark):
    valid = [maker for maker, weight in VALID for _ in range(weight)]
    other = "," if mark == "." else "."
    out = []
    for _ in range(lines):
        fields = 3 if rng.random() < 0.97 else rng.choice([1, 2, 4, 5])
        texts = [rng.choice(valid)(rng, mark) for _ in range(fields)]
        # One line in four has a text that must fail alike on both sides:
        # malformed, or written with the other mark.
        if rng.random() < 0.25:
            maker = rng.choice([malformed, malformed, *valid])
            texts[rng.randrange(fields)] = maker(rng, other if maker is not malformed else mark)
        out.append("\t".join(texts))
    ending = rng.choice(["\n", "\r\n"])
    return (ending.join(out) + rng.choice(["", ending, "\r"])).encode("latin-1", "surrogateescape")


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
    parser.add_argument("--seed", type=int, default=20261224)
    args = parser.parse_args()
    node = shutil.which("node") or shutil.which("nodejs")
    if node is None:
        print("skipped: node not installed")
        return SKIP

    rng = random.Random(args.seed)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="tavlora-differential-") as work:
        runs = [(mark, [], generate(rng, args.lines, mark)) for mark in (".", ",")]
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
