#include "format_score.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "bit_cast.h"
#include "decimal_digits.h"
#include "decimal_mark.h"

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
    char digit[kFormDigits] = {};
    int length = 0;
    int exponent = 0;
};

// The magnitude rounded to 18 significant digits, ties to even, from the exact
// value of the double. `magnitude` is finite and greater than zero.
DecimalForm EighteenDigits(double magnitude, bool negative) {
    const SignificantDigits rounded = EighteenSignificantDigits(magnitude);
    DecimalForm form;
    form.negative = negative;
    form.length = kFormDigits;
    std::copy(rounded.digit.begin(), rounded.digit.end(), form.digit);
    form.exponent = rounded.exponent;
    return form;
}

// Keeps the digits that reach down to the `digits`-th decimal, at most
// `precision` of them, rounding half away from zero on the digit right after
// the cut. The one place that rounds to the shown digits.
void Cut(DecimalForm& form, int precision, int digits) {
    if (form.length == 0) return;
    int keep = form.exponent + digits;
    if (keep < 0) {
        form = DecimalForm{};
        return;
    }
    keep = std::min(keep, precision);
    if (keep < form.length) {
        const bool up = form.digit[keep] >= '5';
        form.length = keep;
        if (up) {
            int last = keep - 1;
            while (last >= 0 && form.digit[last] == '9') --last;
            if (last < 0) {
                // All kept digits were 9 (or none was kept): the carry makes a new leading 1.
                form.digit[0] = '1';
                form.length = 1;
                ++form.exponent;
            } else {
                ++form.digit[last];
                form.length = last + 1;  // the 9s after it became 0s
            }
        }
    }
    while (form.length > 0 && form.digit[form.length - 1] == '0') --form.length;
    if (form.length == 0) form = DecimalForm{};  // zero never keeps a sign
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

std::string FormatScore(double value, int precision, int digits) {
    return FormatScore(value, precision, digits, DecimalMark());
}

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

    DecimalForm form;
    if (magnitude != 0) form = EighteenDigits(BitCast<double>(magnitude), negative);
    Cut(form, precision, digits);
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
    return std::string(text, FormatScoreTo(value, precision, digits, decimalMark, text));
}

}  // namespace tavlora
