"""Seeded lines of three TAB-separated net texts for tavlora-cli --batch, as
the differential checks feed them to two builds of the engine (the native
CLI against the cross-built one, and against the page's WebAssembly): texts
a candidate types, and texts that try every corner of the parser and the
formatter. The same seed gives the same bytes.

Kinds of net text: ordinary nets (0 to 19 decimals), integers, exponents over
the whole range (leading zeros too), results that overflow or vanish at the
store to double or in the extended range, long digit strings (around 2^64,
hundreds of digits, long runs of zeros), ties at the shown digits and at the
conversion's last bit, blanks around or inside, signs, the other decimal
mark, bytes above 0x7F and no number at all. One line in four carries one
text that must fail alike in both builds; one line in a few dozen has a
wrong number of fields; the lines end in LF or CR-LF, the last one in
either, a lone CR or nothing.

Raw bytes that are no UTF-8 are written as the surrogate escapes "\\udcXX"
and come out as the byte XX.
"""
import random

DEFAULT_SEED = 20261224


def _digits(rng, count):
    return "".join(rng.choice("0123456789") for _ in range(count))


def ordinary(rng, mark):
    """A net as typed: a whole number, or up to 19 decimals."""
    if rng.random() < 0.3:
        return str(rng.randint(-100, 200))
    return f"{rng.uniform(-40, 130):.{rng.randrange(20)}f}".replace(".", mark)


def exponent(rng, mark):
    """Digits around the mark and an exponent anywhere in the range, near
    the double's and the extended format's limits, with leading zeros."""
    digits = _digits(rng, rng.randrange(1, 25))
    cut = rng.randrange(len(digits) + 1)
    power = rng.choice([rng.randrange(-4999, 5000), rng.randrange(-40, 41), rng.randrange(4900, 4940),
                        -rng.randrange(4930, 4960), rng.randrange(300, 320), -rng.randrange(300, 330),
                        rng.randrange(1000, 5100), -rng.randrange(5000, 6000)])
    sign = "-" if power < 0 else rng.choice(["", "+"])
    return (f"{rng.choice(['', '-', '+'])}{digits[:cut]}{mark}{digits[cut:]}{rng.choice('eE')}"
            f"{sign}{'0' * rng.randrange(3)}{abs(power)}")


def store_limit(rng, mark):
    """Values whose store to double overflows, and values that vanish."""
    return rng.choice(["1e309", "15e307", "2e308", "9e307", "1,887e308", "2,056e308", "2,865e308", "1e4933",
                       "1e-4940", "1e-4999", "1e4932", "-1e4932"]).replace(",", mark)


def long_digits(rng, mark):
    """Long digit strings: around 2^64 and up to hundreds of digits, leading
    zeros, and an exponent written with many zeros."""
    kind = rng.randrange(4)
    if kind == 0:
        length = rng.choice([19, 20, 21, rng.randrange(22, 400)])
        digits = _digits(rng, length)
        cut = rng.randrange(length + 1)
        return digits[:cut] + mark + digits[cut:]
    if kind == 1:
        return _digits(rng, rng.randint(20, 120))
    if kind == 2:
        return f"{'0' * rng.randint(10, 60)}{rng.randint(1, 99)}{mark}5"
    return f"{rng.randint(1, 9)}e{'0' * rng.randint(1, 40)}{rng.randint(0, 310)}"


def tie(rng, mark):
    """Ties and carries at the shown digits, decimal halves at the edge of
    exactness, odd integers past 2^64 (the conversion rounds to even there),
    and the model's own constants."""
    kind = rng.randrange(4)
    if kind == 0:
        return f"{rng.randint(0, 99)}{mark}{rng.choice(['5', '25', '125', '0625', '03125', '005', '0005'])}"
    if kind == 1:
        return str((1 << rng.randint(64, 70)) + 2 * rng.randint(0, 1000) + 1)
    if kind == 2:
        return f"{rng.randint(1, 9)}{mark}{_digits(rng, 18)}5"
    return rng.choice(["21,99", "15,82", "53,26", "78,125", "2,0625", "99,99951", "0,0005", "-0,0005",
                       "10,49", "27,51"]).replace(",", mark)


def blanks(rng, mark):
    """Blanks around or inside a net, a sign alone, a mark alone, nothing."""
    base = f"{rng.uniform(-10, 90):.{rng.randrange(1, 6)}f}".replace(".", mark)
    return rng.choice([f"  {base} ", f"- {base}", f"{base} 1", "", "   ", mark, f"-{mark}", f"{mark}e5"])


def no_number(rng, mark):
    """Texts a field may hold that are no number, bytes above 0x7F among them."""
    return rng.choice(["12a", "0x10", "1d5", "e5", "+-1", "a'b", "'1'", "\udca012", "12\udca0", "Yirmi",
                       "\u0661\u0662", "1\r", "\x7f", "1e", "1E+", "1e-", "1e05000", "+", "-"])


def malformed(rng, mark):
    """Up to eight pieces from an alphabet of number parts and hostile bytes."""
    alphabet = [" ", "+", "-", ".", ",", "e", "E", "0", "1", "5", "9", "a", "x", "'", '"',
                "\x00", "\r", "\udca0", "\u00e7", "\udcff", "\u066b", "1e5000", "1e05000"]
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 8)))


# The valid-looking kinds and their weights; blanks, no_number and malformed
# are the texts that must fail.
VALID = [(ordinary, 40), (exponent, 12), (store_limit, 4), (long_digits, 14), (tie, 18)]
INVALID = [blanks, no_number, malformed, malformed]


def line_texts(rng, mark):
    """The fields of one line."""
    valid = [maker for maker, weight in VALID for _ in range(weight)]
    fields = 3 if rng.random() < 0.97 else rng.choice([1, 2, 4, 5])
    texts = [rng.choice(valid)(rng, mark) for _ in range(fields)]
    if rng.random() < 0.25:
        at = rng.randrange(fields)
        if rng.random() < 0.3:  # a valid net in the other mark
            texts[at] = rng.choice(valid)(rng, "," if mark == "." else ".")
        else:
            texts[at] = rng.choice(INVALID)(rng, mark)
    return texts


def batch_lines(mark, count, seed=DEFAULT_SEED):
    """`count` lines for the batch with decimal mark `mark`, as bytes."""
    rng = random.Random(seed)
    ending = rng.choice(["\n", "\r\n"])
    lines = ["\t".join(line_texts(rng, mark)) for _ in range(count)]
    text = ending.join(lines) + rng.choice(["", ending, ending, "\r"])
    return text.encode("utf-8", "surrogateescape")
