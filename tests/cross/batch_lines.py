#!/usr/bin/python3
"""Writes COUNT lines of three TAB-separated nets for tavlora-cli --batch,
with MARK as the decimal mark: ordinary nets, exponents over the whole range,
and hostile texts (the other mark, blanks, signs, long digit strings, overflow
and underflow, bytes above 0x7F, wrong field counts). Seeded, so the same
arguments give the same bytes.

  tests/cross/batch_lines.py MARK COUNT [SEED] > lines.txt
"""
import random
import sys


def net(rng, mark):
    other = "." if mark == "," else ","
    kind = rng.randrange(12)
    if kind <= 4:  # an ordinary net, 0 to 19 decimals
        text = f"{rng.uniform(-40, 130):.{rng.randrange(20)}f}"
        return text.replace(".", mark)
    if kind == 5:  # an exponent anywhere in the range, leading zeros too
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randrange(1, 25)))
        cut = rng.randrange(len(digits) + 1)
        exponent = rng.choice([rng.randrange(-4999, 5000), rng.randrange(-40, 41), rng.randrange(4900, 4940),
                               -rng.randrange(4930, 4960), rng.randrange(300, 320)])
        zeros = "0" * rng.randrange(3)
        sign = "-" if exponent < 0 else rng.choice(["", "+"])
        return f"{rng.choice(['', '-', '+'])}{digits[:cut]}{mark}{digits[cut:]}{rng.choice('eE')}{sign}{zeros}{abs(exponent)}"
    if kind == 6:  # long digit strings: around 2^64, and hundreds of digits
        length = rng.choice([19, 20, 21, rng.randrange(22, 400)])
        digits = "".join(rng.choice("0123456789") for _ in range(length))
        cut = rng.randrange(length + 1)
        return digits[:cut] + mark + digits[cut:]
    if kind == 7:  # store points that overflow, and values that vanish
        return rng.choice(["1e309", "15e307", "2e308", "9e307", "1,887e308", "2,056e308", "2,865e308", "1e4933",
                           "1e-4940", "1e-4999", "1e4932", "-1e4932"]).replace(",", mark)
    if kind == 8:  # blanks around, or inside, or the other mark
        base = f"{rng.uniform(-10, 90):.{rng.randrange(1, 6)}f}"
        return rng.choice([f"  {base} ".replace(".", mark), base.replace(".", other), f"- {base}", f"{base} 1",
                           "", "   ", mark, f"-{mark}", f"{mark}e5"])
    if kind == 9:  # bytes a text field may hold that are no number
        return rng.choice(["12a", "0x10", "1d5", "e5", "+-1", "a'b", "'1'", "\udca012", "12\udca0", "Yirmi",
                           "\u0661\u0662", "1\r", "\x7f", "1e", "1E+", "1e-", "1e05000", "+", "-"])
    if kind == 10:  # exact ties and carries at the shown digits
        return rng.choice(["21,99", "15,82", "53,26", "78,125", "2,0625", "99,99951", "0,0005", "-0,0005"]).replace(",", mark)
    return str(rng.randrange(-100, 200))


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in (".", ","):
        sys.exit(__doc__)
    mark, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) == 4 else 20261224)
    out = sys.stdout.buffer
    for _ in range(count):
        fields = [net(rng, mark) for _ in range(3)]
        if rng.randrange(200) == 0:  # a wrong number of fields
            fields = fields[: rng.choice([1, 2])] if rng.randrange(2) else fields + ["0"]
        out.write("\t".join(fields).encode("utf-8", "surrogateescape") + b"\n")


if __name__ == "__main__":
    main()
