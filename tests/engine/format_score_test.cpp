// FormatScore: the edge-case table under several marks, the arguments away
// from the program's own (4, 3), and a seeded property over random doubles
// that checks each text against an arithmetic statement of the rounding.
#include "format_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "float_bits.h"
#include "score_format_rows.h"

namespace tavlora {
namespace {

using testsupport::WithMark;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMax = std::numeric_limits<double>::max();

TEST(FormatScoreTable, EveryRowUnderEveryMark) {
    // Arabic decimal separator: a two-byte mark must be copied as it is.
    for (const std::string_view mark : {".", ",", "\xD9\xAB"}) {
        for (const testsupport::ScoreFormatRow& row : testsupport::kScoreFormatRows) {
            EXPECT_EQ(FormatScore(row.value, 4, 3, mark), WithMark(row.text, mark))
                << row.what << " (value " << row.value << ", mark \"" << mark << "\")";
        }
    }
}

// Arguments the program itself never passes.
struct ArgumentRow {
    double value;
    int precision;
    int digits;
    const char* text;
    const char* what;
};

const ArgumentRow kArgumentRows[] = {
    {78.6, 4, 0, "79", "digits 0: neither mark nor decimals"},
    {0.0, 4, 0, "0", "zero without decimals"},
    {-0.4, 4, 0, "0", "rounds to unsigned zero at the units digit"},
    {0.5, 4, 0, "1", "c is 0 and the first digit decides"},
    {9.5, 4, 0, "10", "c is 1 and the carry adds a digit"},
    {78.6, 4, -1, "79", "a negative digits counts as 0, not as a cut at the tens"},
    {78.6, 4, -100, "79", "however negative"},
    {78.6, 1, 3, "79.000", "precision 1 acts as 2"},
    {78.6, 2, 3, "79.000", "precision 2"},
    {78.6, -7, 3, "79.000", "a negative precision acts as 2"},
    {123.0, 1, 3, "1.2E002", "precision 1 acts as 2 in the choice of form too"},
    {0.1, 30, 18, "0.100000000000000006", "precision 30 acts as 18"},
    {0.1, 18, 18, "0.100000000000000006", "precision 18: the 18-digit form whole"},
    {0.1, 17, 18, "0.100000000000000010", "precision 17 rounds the 18th digit away"},
    {15.517369, 4, 18, "15.520000000000000000", "digits 18 fills zeros after the cut"},
    {15.517369, 18, 18, "15.517369000000000400", "precision 18 wins over 18 decimals"},
    {15.517369, 18, 25, "15.517369000000000400", "digits above 18 act as 18"},
    {1e-18, 18, 18, "0.000000000000000001", "the 18th decimal reached"},
    {4e-19, 18, 18, "0.000000000000000000", "below the tie at the 18th decimal"},
    {12345.6, 4, 0, "1.235E4", "digits 0: no exponent padding"},
    {12345.6, 4, 1, "1.235E4", "digits 1"},
    {12345.6, 4, 2, "1.235E04", "digits 2"},
    {12345.6, 4, 4, "1.235E0004", "digits 4: the widest padding"},
    {12345.6, 4, 5, "1.235E4", "digits 5: no padding at all"},
    {12345.6, 4, 18, "1.235E4", "digits 18: no padding"},
    {1e100, 4, 18, "1E100", "digits 18 with a three-digit exponent"},
    // The double nearest 10^153 lies 2.7e-19 below it in relative terms, so
    // its 18-digit rounding carries into a 19th digit.
    {1e153, 18, 3, "1E153", "the 18-digit carry makes 1 and seventeen zeros"},
    {1e153, 18, 0, "1E153", "the same with no exponent padding asked"},
    // 1 - 2^-53 = 0.999999999999999888977...: no carry at 18 digits.
    {1.0 - 0x1p-53, 18, 18, "0.999999999999999889", "just below 1 at 18 digits"},
    {1.0 - 0x1p-53, 18, 3, "1.000", "just below 1 carries at the third decimal"},
    // 1 + 2^-18 = 1.000003814697265625 exactly: 19 digits, a tie at the 18th,
    // which goes to the even 2; 1 + 3 * 2^-18 ends in ...875 and goes up to 8.
    {1.0 + 0x1p-18, 18, 18, "1.000003814697265620", "18-digit tie to even, down"},
    {1.0 + 3 * 0x1p-18, 18, 18, "1.000011444091796880", "18-digit tie to even, up"},
    {kMax, 18, 3, "1.79769313486231571E308", "the largest double at 18 digits"},
    {-kMax, 2, 3, "-1.8E308", "the most negative double at 2 digits"},
    {kMax, 4, 0, "1.798E308", "three exponent digits need no padding"},
    {std::numeric_limits<double>::denorm_min(), 18, 18, "0.000000000000000000", "the smallest subnormal"},
    {-std::numeric_limits<double>::denorm_min(), 4, 3, "0.000", "negative subnormal: no sign"},
    {0x1p-1050, 18, 18, "0.000000000000000000", "a subnormal with many bits"},
    {std::numeric_limits<double>::min(), 18, 18, "0.000000000000000000", "the smallest normal"},
    {999999999999999999e0, 18, 3, "1E018", "the nearest double to 10^18 - 1 is 10^18"},
    {123456789012345678e0, 18, 0, "123456789012345680", "18 integer digits in fixed form"},
    {-kInf, 30, -5, "-INF", "arguments do not matter when not finite"},
};

TEST(FormatScoreArguments, PrecisionDigitsAndExtremes) {
    for (const ArgumentRow& row : kArgumentRows) {
        EXPECT_EQ(FormatScore(row.value, row.precision, row.digits, ","), WithMark(row.text, ","))
            << row.what << " (value " << row.value << ", precision " << row.precision << ", digits " << row.digits
            << ")";
    }
}

// ---- Property over random doubles -------------------------------------------

// A decimal as an unsigned integer times a power of ten.
struct Decimal {
    bool negative = false;
    std::uint64_t significand = 0;  // 0 for zero
    int exponent = 0;
};

std::uint64_t Pow10(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads `count` digits from text[at..] into `value` (at most 19 significant).
bool TakeDigits(std::string_view text, std::size_t& at, std::size_t count, std::uint64_t& value, int& dropped) {
    for (std::size_t i = 0; i < count; ++i, ++at) {
        if (at >= text.size() || !IsDigit(text[at])) return false;
        const auto digit = static_cast<std::uint64_t>(text[at] - '0');
        if (value >= Pow10(18)) {
            if (digit != 0) return false;  // more significant digits than any cut keeps
            ++dropped;
        } else {
            value = value * 10 + digit;
        }
    }
    return true;
}

std::size_t RunOfDigits(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && IsDigit(text[at + n])) ++n;
    return n;
}

// Checks `text` against the grammar of both forms for these arguments and
// returns its value in `out`. `scientific` tells which form it was.
::testing::AssertionResult Parse(std::string_view text, std::string_view mark, int digits, Decimal& out,
                                 bool& scientific) {
    std::size_t at = 0;
    out = Decimal{};
    if (at < text.size() && text[at] == '-') {
        out.negative = true;
        ++at;
    }
    scientific = text.find('E') != std::string_view::npos;
    int dropped = 0;
    if (!scientific) {
        const std::size_t integerLength = RunOfDigits(text, at);
        if (integerLength == 0) return ::testing::AssertionFailure() << "no integer part";
        if (integerLength > 1 && text[at] == '0') {
            return ::testing::AssertionFailure() << "leading zero in the integer part";
        }
        if (!TakeDigits(text, at, integerLength, out.significand, dropped)) {
            return ::testing::AssertionFailure() << "integer part too long";
        }
        if (digits > 0) {
            if (text.substr(at, mark.size()) != mark) {
                return ::testing::AssertionFailure() << "no mark after the integer part";
            }
            at += mark.size();
            if (RunOfDigits(text, at) != static_cast<std::size_t>(digits)) {
                return ::testing::AssertionFailure() << "not exactly " << digits << " decimals";
            }
            if (!TakeDigits(text, at, static_cast<std::size_t>(digits), out.significand, dropped)) {
                return ::testing::AssertionFailure() << "too many significant decimals";
            }
        }
        out.exponent = dropped - digits;
    } else {
        if (at >= text.size() || text[at] < '1' || text[at] > '9') {
            return ::testing::AssertionFailure() << "scientific form must start with 1..9";
        }
        TakeDigits(text, at, 1, out.significand, dropped);
        int fraction = 0;
        if (text.substr(at, mark.size()) == mark) {
            at += mark.size();
            const std::size_t n = RunOfDigits(text, at);
            if (n == 0 || text[at + n - 1] == '0') {
                return ::testing::AssertionFailure() << "empty fraction or trailing zero";
            }
            if (!TakeDigits(text, at, n, out.significand, dropped)) {
                return ::testing::AssertionFailure() << "too many digits";
            }
            fraction = static_cast<int>(n);
        }
        if (at >= text.size() || text[at] != 'E') {
            return ::testing::AssertionFailure() << "no E";
        }
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (negativeExponent) ++at;
        const std::size_t width = RunOfDigits(text, at);
        const std::string_view exponentText = text.substr(at, width);
        int exponent = 0;
        std::from_chars(exponentText.data(), exponentText.data() + width, exponent);
        const std::size_t natural = std::to_string(exponent).size();
        const std::size_t expected = std::max(natural, static_cast<std::size_t>(digits <= 4 ? digits : 0));
        if (width != expected) {
            return ::testing::AssertionFailure() << "exponent width " << width << ", expected " << expected;
        }
        at += width;
        out.exponent = (negativeExponent ? -exponent : exponent) - fraction + dropped;
    }
    if (at != text.size()) return ::testing::AssertionFailure() << "trailing characters";
    if (out.significand == 0 && out.negative) {
        return ::testing::AssertionFailure() << "signed zero";
    }
    // The same text, with "." for the mark, must be a complete C number.
    const std::string dotted = [&] {
        std::string s(text);
        if (const auto p = s.find(mark); p != std::string::npos) s.replace(p, mark.size(), ".");
        return s;
    }();
    char* end = nullptr;
    std::strtod(dotted.c_str(), &end);
    if (end != dotted.c_str() + dotted.size()) {
        return ::testing::AssertionFailure() << "strtod stops early in " << dotted;
    }
    return ::testing::AssertionSuccess();
}

// The statement checked: with R the value rounded to 18 significant digits
// (ties to even) and N its decimal exponent (R = 0.D x 10^N), the cut keeps
// c = min(N + digits, precision) digits, so the shown value T is a multiple of
// u = 10^(N - c) with |T| - |R| in (-u/2, u/2] (half away from zero), T has
// the sign of the value unless it is zero, and the form is scientific exactly
// when |T| >= 10^precision.
::testing::AssertionResult Agrees(double value, int precision, int digits, std::string_view mark, std::string_view text,
                                  int& kind) {
    const int p = std::clamp(precision, 2, 18);
    const int d = std::clamp(digits, 0, 18);
    Decimal shown;
    bool scientific = false;
    if (auto parsed = Parse(text, mark, d, shown, scientific); !parsed) return parsed;

    // R from the correctly rounded 18-digit conversion.
    char buffer[40];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17).ptr;
    std::uint64_t r = 0;
    int ignored = 0;
    std::size_t at = 0;
    const std::string_view rText(buffer, static_cast<std::size_t>(end - buffer));
    TakeDigits(rText, at, 1, r, ignored);
    ++at;
    TakeDigits(rText, at, 17, r, ignored);
    int e10 = 0;
    std::from_chars(rText.data() + at + 1 + (rText[at + 1] == '+'), end, e10);
    const int n = e10 + 1;
    const int rExponent = n - 18;  // |R| = r x 10^rExponent

    const int c = std::min(n + d, p);
    if (c < 0) {
        kind = 0;
        if (shown.significand != 0) return ::testing::AssertionFailure() << "should be zero";
        return ::testing::AssertionSuccess();
    }
    while (shown.significand != 0 && shown.significand % 10 == 0) {
        shown.significand /= 10;
        ++shown.exponent;
    }
    // T in units of 10^rExponent.
    std::uint64_t t = shown.significand;
    if (t != 0) {
        if (shown.exponent < rExponent + (18 - c)) {
            return ::testing::AssertionFailure() << "shows digits below the cut";
        }
        const int shift = shown.exponent - rExponent;
        if (shift > 19) return ::testing::AssertionFailure() << "far too large";
        for (int i = 0; i < shift; ++i) {
            if (t > std::numeric_limits<std::uint64_t>::max() / 10) {
                return ::testing::AssertionFailure() << "far too large";
            }
            t *= 10;
        }
    }
    // 2(|T| - |R|) in (-u, u], u = 10^(18 - c) units.
    // Any right answer is below 1.5e18 units; the guard keeps the sums in range.
    if (t > 4 * Pow10(18)) return ::testing::AssertionFailure() << "far too large";
    const std::int64_t twiceDiff = 2 * (static_cast<std::int64_t>(t) - static_cast<std::int64_t>(r));
    const auto u = static_cast<std::int64_t>(Pow10(18 - c));
    if (!(twiceDiff > -u && twiceDiff <= u)) {
        return ::testing::AssertionFailure() << "not the half-up rounding at the cut";
    }
    if (t != 0 && shown.negative != floatbits::SignBit(value)) {
        return ::testing::AssertionFailure() << "wrong sign";
    }
    // Decimal length of the integer part of |T| decides the form.
    int integerDigits = 0;
    if (t != 0) {
        std::uint64_t s = shown.significand;
        int len = 0;
        while (s != 0) {
            s /= 10;
            ++len;
        }
        integerDigits = len + shown.exponent;
    }
    if (scientific != (integerDigits > p)) {
        return ::testing::AssertionFailure() << "wrong form for " << integerDigits << " integer digits";
    }
    kind = t == 0 ? 0 : scientific ? 2 : 1;
    return ::testing::AssertionSuccess();
}

TEST(FormatScoreProperty, SeededRandomDoublesRoundAtTheCut) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> precisionPick(-1, 20);
    std::uniform_int_distribution<int> digitsPick(-1, 19);
    std::uniform_real_distribution<double> scoreRange(-250.0, 250.0);
    std::uniform_int_distribution<int> tieNumerator(-200000, 200000);
    const std::string_view marks[] = {".", ",", "\xD9\xAB"};

    int seen[3] = {0, 0, 0};  // zero, fixed, scientific
    for (int i = 0; i < 300000; ++i) {
        double value = 0;
        switch (i % 3) {
            case 0: {  // any finite bit pattern: every exponent, subnormals included
                const std::uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
                if (!floatbits::IsFinite(value)) continue;
                break;
            }
            case 1:  // the range of real scores
                value = scoreRange(random);
                break;
            default:  // short decimals with ties at the third or fourth decimal
                value = tieNumerator(random) / 2000.0;
                break;
        }
        const int precision = (i % 7 == 0) ? 4 : precisionPick(random);
        const int digits = (i % 7 == 0) ? 3 : digitsPick(random);
        const std::string_view mark = marks[i % 3];
        const std::string text = FormatScore(value, precision, digits, mark);
        int kind = -1;
        ASSERT_TRUE(Agrees(value, precision, digits, mark, text, kind))
            << "value " << value << " (" << std::hexfloat << value << std::defaultfloat << "), precision " << precision
            << ", digits " << digits << ", text " << text;
        ++seen[kind];
    }
    // Every branch of the property must have been exercised.
    EXPECT_GT(seen[0], 1000);
    EXPECT_GT(seen[1], 1000);
    EXPECT_GT(seen[2], 1000);
}

}  // namespace
}  // namespace tavlora
