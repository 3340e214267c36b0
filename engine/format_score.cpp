#include "format_score.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

#include "bit_cast.h"
#include "decimal_digits.h"
#include "decimal_mark.h"
#include "wide_integer.h"

namespace tavlora {
namespace {

// Significant digits of the decimal form every cut starts from.
constexpr int kFormDigits = kSignificantDigits;
constexpr int kMinPrecision = 2;
constexpr int kMaxPrecision = 18;
// Decimals are taken from 0 to 18; a negative request means no decimals at all
// (not a cut left of the point), a larger one is held at 18 so the text stays
// bounded.
constexpr int kMaxDigits = 18;
// Up to this many decimals, `digits` is also the least width of the exponent.
constexpr int kMaxExponentWidth = 4;

// The fields of an IEEE double.
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kExponentBits = 0x7FF0'0000'0000'0000;
constexpr std::uint64_t kFractionBits = 0x000F'FFFF'FFFF'FFFF;

// The value as sign, digit string and exponent: |value| = 0.d1d2... x 10^exponent.
// An empty digit string (length 0) is zero.
struct DecimalForm {
    bool negative = false;
    char digit[kFormDigits];  // only the first `length` are set
    int length = 0;
    int exponent = 0;
};

// 10^0 .. 10^18.
constexpr std::array<std::uint64_t, kFormDigits + 1> kPowersOfTen = [] {
    std::array<std::uint64_t, kFormDigits + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// floor(d / 10^j) for d < 10^18 and 1 <= j <= 18 by one multiplication: the
// reciprocal m = ceil(2^(60 + l) / 10^j), 2^l the power of two at or above
// 10^j, errs by less than 10^j / 2^(60 + l) per unit of d, and d < 2^60, so
// the product's integer part is the quotient (the round-up method of
// dividing by a constant). A division instruction costs several times more.
struct Reciprocal {
    std::uint64_t factor;
    int shift;  // 60 + l - 64
};

constexpr std::uint64_t CeilPowerOfTwoOver(int exponent, std::uint64_t divisor) {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    for (int bit = exponent; bit >= 0; --bit) {
        remainder = (remainder << 1) | (bit == exponent ? 1u : 0u);
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return quotient + (remainder != 0 ? 1u : 0u);
}

constexpr std::array<Reciprocal, kFormDigits + 1> ReciprocalsOfTen() {
    std::array<Reciprocal, kFormDigits + 1> reciprocals{};
    std::uint64_t power = 1;
    for (std::size_t j = 1; j <= kFormDigits; ++j) {
        power *= 10;
        const int l = static_cast<int>(std::bit_width(power - 1));
        reciprocals[j].factor = CeilPowerOfTwoOver(60 + l, power);
        reciprocals[j].shift = 60 + l - 64;
    }
    return reciprocals;
}
constexpr std::array<Reciprocal, kFormDigits + 1> kReciprocalsOfTen = ReciprocalsOfTen();

std::uint64_t DivideByPowerOfTen(std::uint64_t d, int j) {
    const Reciprocal& r = kReciprocalsOfTen[static_cast<std::size_t>(j)];
    return Multiply64To128(d, r.factor).hi >> r.shift;
}

// The decimal form of `magnitude` (finite, above zero) as shown: its 18
// significant digits (rounded ties to even from the double's exact value)
// cut to those that reach down to the `digits`-th decimal, at most
// `precision` of them, rounding half away from zero on the digit right after
// the cut, trailing zeros dropped. The one place that rounds to the shown
// digits. The cut works on the 18 digits as one integer.
DecimalForm ShownDigits(double magnitude, bool negative, int precision, int digits) {
    const SignificantInteger rounded = EighteenSignificantInteger(magnitude);
    int exponent = rounded.exponent;
    int keep = exponent + digits;
    if (keep < 0) return DecimalForm{};
    keep = std::min(keep, precision);
    std::uint64_t kept = rounded.digits;
    if (keep < kFormDigits) {
        const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(kFormDigits - keep)];
        kept = DivideByPowerOfTen(rounded.digits, kFormDigits - keep);
        if (rounded.digits - kept * unit >= unit / 2) {  // the digit after the cut is 5 to 9
            ++kept;
            if (kept == kPowersOfTen[static_cast<std::size_t>(keep)]) {
                // All kept digits were 9 (or none was kept): the carry makes a new leading 1.
                kept = 1;
                keep = 1;
                ++exponent;
            }
        }
    }
    if (kept == 0) return DecimalForm{};  // zero never keeps a sign
    while (kept % 10 == 0) {
        kept /= 10;
        --keep;
    }
    DecimalForm form;
    form.negative = negative;
    form.exponent = exponent;
    form.length = keep;
    for (int i = keep - 1; i >= 0; --i) {
        form.digit[i] = static_cast<char>('0' + kept % 10);
        kept /= 10;
    }
    return form;
}

char* Append(char* out, std::string_view bytes) {
    for (const char c : bytes) *out++ = c;
    return out;
}

char* LayOutFixed(const DecimalForm& form, int digits, std::string_view mark, char* out) {
    if (form.negative) *out++ = '-';
    if (form.exponent <= 0) {
        *out++ = '0';
    } else {
        for (int i = 0; i < form.exponent; ++i) *out++ = i < form.length ? form.digit[i] : '0';
    }
    if (digits == 0) return out;
    out = Append(out, mark);
    // Decimal k sits at index exponent + k of the digit string; a negative
    // index is one of the zeros right after the point.
    for (int k = 0; k < digits; ++k) {
        const int index = form.exponent + k;
        *out++ = index >= 0 && index < form.length ? form.digit[index] : '0';
    }
    return out;
}

char* LayOutScientific(const DecimalForm& form, int digits, std::string_view mark, char* out) {
    if (form.negative) *out++ = '-';
    *out++ = form.digit[0];
    if (form.length > 1) {
        out = Append(out, mark);
        for (int i = 1; i < form.length; ++i) *out++ = form.digit[i];
    }
    *out++ = 'E';
    int exponent = form.exponent - 1;
    if (exponent < 0) {
        *out++ = '-';
        exponent = -exponent;
    }
    char number[8];
    const auto end = std::to_chars(number, number + sizeof number, exponent).ptr;
    const int numberLength = static_cast<int>(end - number);
    const int width = digits <= kMaxExponentWidth ? digits : 0;
    for (int i = numberLength; i < width; ++i) *out++ = '0';
    return std::copy(number, end, out);
}

}  // namespace

char* FormatScoreTo(double value, int precision, int digits, std::string_view decimalMark, char* out) {
    // The kind of value comes from its bits, not from isnan/isinf or
    // comparisons, which a build with -ffinite-math-only may fold away; so a
    // NaN or an infinity never reaches the digit conversion, under any flags.
    const auto bits = BitCast<std::uint64_t>(value);
    const bool negative = (bits & kSignBit) != 0;
    const std::uint64_t magnitude = bits & ~kSignBit;
    if ((magnitude & kExponentBits) == kExponentBits) {
        if ((magnitude & kFractionBits) != 0) return Append(out, "NAN");
        return Append(out, negative ? "-INF" : "INF");
    }
    precision = std::clamp(precision, kMinPrecision, kMaxPrecision);
    digits = std::clamp(digits, 0, kMaxDigits);

    const DecimalForm form =
        magnitude == 0 ? DecimalForm{} : ShownDigits(BitCast<double>(magnitude), negative, precision, digits);
    return form.exponent > precision ? LayOutScientific(form, digits, decimalMark, out)
                                     : LayOutFixed(form, digits, decimalMark, out);
}

std::string FormatScore(double value, int precision, int digits, std::string_view decimalMark) {
    char text[256];
    if (decimalMark.size() > sizeof text - kScoreTextMaxBytes) {  // no mark is that long; text is bounded anyway
        std::string longText(kScoreTextMaxBytes + decimalMark.size(), '\0');
        longText.resize(static_cast<std::size_t>(FormatScoreTo(value, precision, digits, decimalMark, longText.data()) -
                                                 longText.data()));
        return longText;
    }
    return {text, FormatScoreTo(value, precision, digits, decimalMark, text)};
}

}  // namespace tavlora
