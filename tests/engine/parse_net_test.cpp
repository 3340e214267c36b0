// ParseNet: the accepted grammar, the exact bits of the converted value, and
// the one error it raises. Expected values are built from x87 long double
// (a 64-bit significand, the same format as Extended) where the compiler has
// it; elsewhere the value checks skip.
#include "parse_net.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "errors.h"
#include "x87_extended.h"
#include "x87_reference.h"

namespace tavlora {

void PrintTo(const Extended& x, std::ostream* os) {
    *os << "{signExp 0x" << std::hex << std::setw(4) << std::setfill('0') << x.signExp << ", signif 0x" << std::setw(16)
        << x.signif << std::dec << std::setfill(' ') << "}";
}

namespace {

using namespace std::string_literals;

constexpr bool kHasX87LongDouble =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

using x87::FromLongDouble;
using x87::ToLongDouble;

std::string ExpectedMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// The message of the EConvertError that parsing raises, or nothing when it parses.
std::optional<std::string> FailureOf(std::string_view text, std::string_view mark) {
    try {
        (void)ParseNet(text, mark);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return std::nullopt;
}

// Swaps '.' and ',' so that a row written for the mark ',' serves the mark '.'.
std::string SwapMarks(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
        else if (c == '.') c = ',';
    }
    return text;
}

// ---------------------------------------------------------------------------
// The edge-case table, written for the mark ','; each row also runs with '.'
// and the two characters swapped in its text.

enum class Outcome {
    Value,      // exactly `value`, bit for bit (sign of zero included)
    Fails,      // EConvertError quoting the text
    Near,       // finite and within `tolerance` (relative) of `value`
    Subnormal,  // a nonzero subnormal within `tolerance` (relative) of `value`
};

struct EdgeRow {
    std::string text;
    Outcome outcome;
    long double value = 0;
    long double tolerance = 0;
};

EdgeRow Accepts(std::string text, long double value) { return {std::move(text), Outcome::Value, value}; }
EdgeRow Fails(std::string text) { return {std::move(text), Outcome::Fails}; }

std::vector<EdgeRow> EdgeRows() {
    const std::string manyZeros(4990, '0');
    return {
        Fails(""),
        Fails("   "),
        Accepts("0", 0.0L),
        Accepts("12,5", 12.5L),
        Accepts("  12,5 ", 12.5L),
        Accepts("-2,25", -2.25L),
        Accepts("+7", 7.0L),
        Fails("12.5"),
        Fails("1.000"),
        Accepts("1,000", 1.0L),
        Accepts(",5", 0.5L),
        Accepts("5,", 5.0L),
        Accepts(",", 0.0L),
        Accepts("-,", -0.0L),
        Accepts("-0", -0.0L),
        Accepts("+,", 0.0L),
        Accepts(",e5", 0.0L),
        Fails("+"),
        Fails("-"),
        Fails("+-1"),
        Fails("--1"),
        Fails("- 1"),
        Fails("1 2"),
        Fails("12a"),
        Fails("0x10"),
        Fails("1d5"),
        Fails("e5"),
        Fails(" e5"),
        Fails("\t1"),
        Fails("1\t"),
        Fails("\xA0"
              "12"),
        Fails("12\xA0"),
        Fails("\n1"),
        Accepts("1e", 1.0L),
        Accepts("1E+", 1.0L),
        Accepts("1e-", 1.0L),
        Accepts("1e5", 100000.0L),
        Accepts("1E5", 100000.0L),
        Accepts("1e+5", 100000.0L),
        Accepts("1,5E-3", 0.0015L),
        Accepts("-1,5e-3 ", -0.0015L),
        Fails("1 e5"),
        Fails("1e 5"),
        Fails("1e+-5"),
        Fails("1ee5"),
        Fails("1e5,5"),
        Fails("1,2,3"),
        Fails("1e5e"),
        Accepts("1e0004", 10000.0L),
        Accepts("1e0500", 1e500L),
        Fails("1e05000"),
        Fails("1e-05000"),
        {"1e4932", Outcome::Near, 1e4932L, 1e-18L},
        Fails("1e4933"),
        Fails("1,2e4932"),
        Fails("-1,2e4932"),
        Fails("1e4999"),
        {"1e-4940", Outcome::Subnormal, 1e-4940L, 1e-9L},
        Accepts("1e-4999", 0.0L),
        Accepts("-1e-4999", -0.0L),
        // S = X minus the fraction digits, with thousands of fraction digits.
        Accepts("0," + manyZeros + "1e4999", 1e8L),
        // The integer part alone overflows; a scale that would give zero
        // afterwards does not save it.
        Fails("1" + std::string(4940, '0') + "," + std::string(200, '0') + "e-4999"),
        // Nothing but fraction digits: they overflow long before S reaches
        // -5120, so the text fails although S alone would make it zero.
        Fails("," + std::string(5200, '9')),
        // S <= -5120 gives zero without dividing, even where dividing by
        // 10^5120 would leave a normal value (about 10^-188 here); one step
        // above, the division is done.
        Accepts("1," + std::string(200, '0') + "e-4999", 0.0L),
        Accepts("1" + std::string(4811, '0') + "," + std::string(121, '0') + "e-4999", 0.0L),
        {"1" + std::string(4811, '0') + "," + std::string(120, '0') + "e-4999", Outcome::Near, 1e-188L, 1e-14L},
        Accepts("99999999999999999999", 1e20L),
        Accepts("123456789012345678901", 123456789012345678896.0L),
        // Around 2^64, where the digits stop being exact as an integer: the
        // last exact one, 2^64 itself, and 2^64 + 1, a tie that goes to even.
        Accepts("18446744073709551615", 18446744073709551615.0L),
        Accepts("1844674407370955161,5", 1844674407370955161.5L),
        Accepts("18446744073709551616", 18446744073709551616.0L),
        Accepts("18446744073709551617", 18446744073709551616.0L),
        Accepts("18446744073709551619", 18446744073709551620.0L),
        Accepts("18446744073709551615", 18446744073709551615.0L),
        Accepts("000000000000000000000000000000012,5", 12.5L),
        Fails("a'b"),
        Fails("'1'"),
    };
}

class ParseNetEdgeCases : public ::testing::TestWithParam<char> {};

TEST_P(ParseNetEdgeCases, EveryRowGivesItsResult) {
    if (!kHasX87LongDouble) GTEST_SKIP() << "expected values need x87 long double";
    const char mark = GetParam();
    for (const EdgeRow& row : EdgeRows()) {
        const std::string text = mark == ',' ? row.text : SwapMarks(row.text);
        SCOPED_TRACE("text \"" + text + "\" with mark '" + mark + "'");
        const std::optional<std::string> failure = FailureOf(text, std::string(1, mark));
        if (row.outcome == Outcome::Fails) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(*failure, ExpectedMessage(text));
            continue;
        }
        ASSERT_FALSE(failure.has_value()) << *failure;
        const Extended got = ParseNet(text, std::string(1, mark));
        const long double value = ToLongDouble(got);
        switch (row.outcome) {
            case Outcome::Value: EXPECT_EQ(got, FromLongDouble(row.value)); break;
            case Outcome::Near:
                EXPECT_TRUE(ExtendedIsFinite(got));
                EXPECT_LE(std::fabs(value - row.value), row.value * row.tolerance);
                break;
            case Outcome::Subnormal:
                EXPECT_EQ(ExtendedExponent(got), 0);
                EXPECT_NE(got.signif, 0u);
                EXPECT_LE(std::fabs(value - row.value), row.value * row.tolerance);
                break;
            case Outcome::Fails: break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothMarks, ParseNetEdgeCases, ::testing::Values(',', '.'),
                         [](const auto& paramInfo) { return std::string(paramInfo.param == ',' ? "Comma" : "Point"); });

// ---------------------------------------------------------------------------
// Texts whose value does not depend on x87, so they run everywhere.

struct MarkRow {
    std::string text;
    std::string mark;
    std::optional<Extended> expected;  // nothing: fails
};

// A few exact values, written as their bits.
constexpr Extended kZero{0, 0};
constexpr Extended kTwelve{0xC000000000000000u, 0x4002};
constexpr Extended kTwelveAndHalf{0xC800000000000000u, 0x4002};
constexpr Extended kTwelveAndThreeQuarters{0xCC00000000000000u, 0x4002};

TEST(ParseNetMarks, OnlyTheGivenMarkIsADecimalMark) {
    const Extended twelveAndHalf = kTwelveAndHalf;
    const Extended twelve = kTwelve;
    const std::string arabicMark = "\xD9\xAB";  // U+066B, two bytes in UTF-8
    const std::vector<MarkRow> rows = {
        {"12,5", ",", twelveAndHalf},
        {"12.5", ".", twelveAndHalf},
        {"12,5", ".", std::nullopt},
        {"12.5", ",", std::nullopt},
        {"12" + arabicMark + "5", arabicMark, twelveAndHalf},
        {arabicMark, arabicMark, kZero},
        {"12" + arabicMark, arabicMark, twelve},
        {"12.5", arabicMark, std::nullopt},
        {"12,5", arabicMark, std::nullopt},
        {"12\xD9"
         "5",
         arabicMark, std::nullopt},  // half a mark
        {"12\xD9", arabicMark, std::nullopt},
        {"12\xAB"
         "5",
         arabicMark, std::nullopt},
        // A mark that is not one character is taken as '.'.
        {"12.5", "", twelveAndHalf},
        {"12", "", twelve},
        {"12,,5", ",,", std::nullopt},
        {"12.5", ",,", twelveAndHalf},
        // So is a single byte that is no character: NUL, a lone lead or
        // continuation byte.
        {"12.5", std::string("\0", 1), twelveAndHalf},
        {std::string{'1', '2', '\0', '5'}, std::string("\0", 1), twelve},  // the scan ends at the NUL
        {"12.5", "\xD9", twelveAndHalf},
        {"12\xD9"
         "5",
         "\xD9", std::nullopt},
        {"12.5", "\xAB", twelveAndHalf},
        {"12\xAB"
         "5",
         "\xAB", std::nullopt},
    };
    for (const MarkRow& row : rows) {
        SCOPED_TRACE("text \"" + row.text + "\" with mark \"" + row.mark + "\"");
        const std::optional<std::string> failure = FailureOf(row.text, row.mark);
        if (!row.expected) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(*failure, ExpectedMessage(row.text));
        } else {
            ASSERT_FALSE(failure.has_value()) << *failure;
            EXPECT_EQ(ParseNet(row.text, row.mark), *row.expected);
        }
    }
}

// The scan ends at the first NUL byte; a failure still quotes the text whole,
// as it was passed in, NUL and tail included.
TEST(ParseNetMarks, ScanEndsAtTheFirstNul) {
    const Extended twelve = kTwelve;
    EXPECT_EQ(ParseNet("12\0abc"s, ","), twelve);
    EXPECT_EQ(ParseNet("12 \0 x"s, ","), twelve);
    EXPECT_EQ(ParseNet("12\0"s, ","), twelve);
    for (const std::string& text : {"\0"s,
                                    "\0"
                                    "12"s,
                                    " \0 12"s,
                                    "1x\0"
                                    "2"s,
                                    "-\0"
                                    "1"s}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        const std::optional<std::string> failure = FailureOf(text, ",");
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, ExpectedMessage(text));
        EXPECT_EQ(failure->size(), text.size() + ExpectedMessage("").size());
    }
}

// ---------------------------------------------------------------------------
// Long texts: no digit limit, and counts that do not fit small integers.

TEST(ParseNetLongTexts, MillionsOfDigitsAreAllRead) {
    const Extended twelveAndThreeQuarters = kTwelveAndThreeQuarters;
    const std::string leadingZeros(1 << 20, '0');
    EXPECT_EQ(ParseNet(leadingZeros + "12,75", ","), twelveAndThreeQuarters);
    // A million fraction digits: S is far below -5120, so the value is zero.
    EXPECT_EQ(ParseNet("-0," + leadingZeros + "1e4999", ","), ExtendedNegate(kZero));
    // A million significant digits overflow; the error quotes all of them.
    const std::string nines(1 << 20, '9');
    const std::optional<std::string> failure = FailureOf(nines, ",");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, ExpectedMessage(nines));
}

// ---------------------------------------------------------------------------
// Property: up to 19 digits and no exponent, at most one operation rounds, so
// the result is the correctly rounded decimal value, which glibc's strtold
// gives on x87.

TEST(ParseNetProperty, UpToNineteenDigitsIsCorrectlyRounded) {
    if (!kHasX87LongDouble) GTEST_SKIP() << "the reference needs x87 long double";
    std::mt19937_64 random(20240617);
    std::uniform_int_distribution<int> digitCount(0, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 20000; ++i) {
        const int count = digitCount(random);
        std::uniform_int_distribution<int> markAt(-1, count);
        const int mark = markAt(random);  // -1: no mark
        if (count == 0 && mark != 0) continue;
        std::string reference = (random() & 1) ? "-" : "";
        for (int k = 0; k < count; ++k) {
            if (k == mark) reference += '.';
            reference += static_cast<char>('0' + digit(random));
        }
        if (mark == count) reference += '.';
        const std::string text = SwapMarks(reference);
        SCOPED_TRACE("text \"" + text + "\"");
        // strtold wants a digit; a lone mark is zero by the grammar.
        const std::string strtoldInput =
            reference.find_first_of("0123456789") == std::string::npos ? reference + "0" : reference;
        const long double expected = std::strtold(strtoldInput.c_str(), nullptr);
        ASSERT_EQ(ParseNet(text, ","), FromLongDouble(expected));
    }
}

// ---------------------------------------------------------------------------
// Differential: any text, exponents and long digit strings included, against
// the x87 model of the conversion steps in tests/support (each long double
// operation rounds to a 64-bit significand, like the Extended operations).

TEST(ParseNetProperty, MatchesTheX87ModelOfTheSteps) {
    if (!kHasX87LongDouble) GTEST_SKIP() << "the model needs x87 long double";
    std::mt19937_64 random(7741);
    std::uniform_int_distribution<int> runLength(0, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponentValue(-4999, 4999);
    std::uniform_int_distribution<int> smallExponent(-40, 40);
    std::uniform_int_distribution<int> edgeExponent(4880, 4999);
    int overflows = 0, subnormals = 0;
    for (int i = 0; i < 30000; ++i) {
        const bool negative = random() & 1;
        std::string integerDigits, fractionDigits;
        const int intCount = runLength(random), fracCount = runLength(random);
        for (int k = 0; k < intCount; ++k) integerDigits += static_cast<char>('0' + digit(random));
        for (int k = 0; k < fracCount; ++k) fractionDigits += static_cast<char>('0' + digit(random));
        const bool hasMark = !fractionDigits.empty() || integerDigits.empty() || (random() & 1);
        // No exponent, a small one, any, or one near either end of the range.
        const int exponentKind = static_cast<int>(random() % 4);
        const int exponent = exponentKind == 0   ? 0
                             : exponentKind == 1 ? smallExponent(random)
                             : exponentKind == 2 ? exponentValue(random)
                                                 : ((random() & 1) ? 1 : -1) * edgeExponent(random);
        std::string text = negative ? "-" : ((random() & 3) == 0 ? "+" : "");
        text += integerDigits;
        if (hasMark) text += "," + fractionDigits;
        if (exponentKind != 0 || exponent != 0) {
            text += (random() & 1) ? 'e' : 'E';
            text += exponent < 0 ? "-" : ((random() & 1) ? "+" : "");
            text += std::string(random() % 3, '0') + std::to_string(std::abs(exponent));
        }
        SCOPED_TRACE("text \"" + text + "\"");
        const x87ref::ParseResult expected = x87ref::Parse(text, ",");
        if (!expected.ok) {
            ++overflows;
            const std::optional<std::string> failure = FailureOf(text, ",");
            ASSERT_TRUE(failure.has_value());
            ASSERT_EQ(*failure, ExpectedMessage(text));
        } else {
            const Extended got = ParseNet(text, ",");
            ASSERT_EQ(got, FromLongDouble(expected.value));
            if (ExtendedExponent(got) == 0 && got.signif != 0) ++subnormals;
        }
    }
    // The exponents reach both ends of the range: overflow and subnormal
    // results are among the cases compared.
    EXPECT_GT(overflows, 500);
    EXPECT_GT(subnormals, 100);
}

// Thousands of digits around the S = -5120 rule: digits that overflow fail
// whatever the scale, and digits that stay finite give zero at -5120 or below
// and a value just above it.
TEST(ParseNetProperty, LongTextsAroundTheZeroRuleMatchTheX87Model) {
    if (!kHasX87LongDouble) GTEST_SKIP() << "the model needs x87 long double";
    std::mt19937_64 random(5120);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> leadingZeros(0, 500);
    std::uniform_int_distribution<int> significant(4700, 5000);
    std::uniform_int_distribution<int> exponentValue(-150, 150);
    int failures = 0, zeros = 0, values = 0;
    for (int i = 0; i < 400; ++i) {
        std::string text = std::string(static_cast<std::size_t>(leadingZeros(random)), '0');
        const int count = significant(random);
        text += static_cast<char>('1' + digit(random) % 9);
        for (int k = 1; k < count; ++k) text += static_cast<char>('0' + digit(random));
        // The mark somewhere in the first few digits, the rest are fraction digits.
        text.insert(random() % 4, ",");
        const int exponent = exponentValue(random);
        if (exponent != 0) text += "e" + std::to_string(exponent);
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes, exponent " + std::to_string(exponent));
        const x87ref::ParseResult expected = x87ref::Parse(text, ",");
        const std::optional<std::string> failure = FailureOf(text, ",");
        ASSERT_EQ(failure.has_value(), !expected.ok);
        if (!expected.ok) {
            ++failures;
            continue;
        }
        const Extended got = ParseNet(text, ",");
        ASSERT_EQ(got, FromLongDouble(expected.value));
        ++(ExtendedIsZero(got) ? zeros : values);
    }
    EXPECT_GT(failures, 20);
    EXPECT_GT(zeros, 20);
    EXPECT_GT(values, 20);
}

}  // namespace
}  // namespace tavlora
