// EighteenSignificantDigits against the standard library's correctly rounded
// std::to_chars(scientific, 17): every exponent of the double range, the
// subnormals, and constructed exact ties at the 18th digit, where the rounding
// must go to the even digit.
#include "decimal_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tavlora {
namespace {

// "d.ddddddddddddddddde±x" as digits and exponent of 0.d... x 10^exponent.
std::string Reference(double magnitude) {
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kSignificantDigits - 1).ptr;
    std::string digits = std::string(1, text[0]) + std::string(text + 2, text + 1 + kSignificantDigits);
    int exponent = 0;
    const char* cursor = text + 2 + kSignificantDigits;  // past the 'e'
    const bool negative = *cursor == '-';
    std::from_chars(cursor + 1, end, exponent);
    return digits + " e" + std::to_string((negative ? -exponent : exponent) + 1);
}

// The integer way, which the build without floating-point std::to_chars
// (the WebAssembly one) takes for every value; the library's own way is the
// reference here, and FormatScore's tests cover the conversion each build uses.
std::string Ours(double magnitude) {
    const SignificantDigits form = EighteenSignificantDigitsByIntegers(magnitude);
    return std::string(form.digit.begin(), form.digit.end()) + " e" + std::to_string(form.exponent);
}

double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(EighteenSignificantDigits, Boundaries) {
    const double rows[] = {
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        1.0,
        0.1,
        0.5,
        78.125,
        1.2345,
        0.0005,
        88.009384,
        9999.5,
        999999999999999999.0,  // rounds to 10^18: the carry makes a 19th digit
        0.99999999999999999,
        std::ldexp(1.0, 63),
        std::ldexp(1.0, 64),
        1e23,
        1e308,
    };
    for (const double value : rows) EXPECT_EQ(Ours(value), Reference(value)) << value;
    EXPECT_EQ(Ours(999999999999999999.0), "100000000000000000 e19");
    // The subnormals' digits are written out: a program built with
    // -ffast-math runs with subnormal operands read as zero, and then the
    // standard library's conversion prints them as 0 while ours, working on
    // the bits, must not change. 2^-1074 = 4.940656458412465441|77e-324, and
    // the largest subnormal is 2.225073858507200889|02e-308.
    EXPECT_EQ(Ours(FromBits(1)), "494065645841246544 e-323");
    EXPECT_EQ(Ours(FromBits(0x000F'FFFF'FFFF'FFFF)), "222507385850720089 e-307");
}

TEST(EighteenSignificantDigits, RandomBitPatternsOverTheWholeRange) {
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 200'000; ++i) {
        const double value = FromBits(random() & 0x7FFF'FFFF'FFFF'FFFF);
        if (!std::isfinite(value) || value == 0) continue;
        ASSERT_EQ(Ours(value), Reference(value)) << std::hexfloat << value;
    }
}

// m * 2^-k with m odd has the digits of m * 5^k, ending in 5. Where that
// integer has 19 digits the value is an exact tie at the 18th digit.
TEST(EighteenSignificantDigits, ExactTiesGoToEven) {
    std::mt19937_64 random(7);
    int ties = 0;
    for (int k = 3; k <= 26; ++k) {
        const double low = std::ceil(1e18 / std::pow(5.0, k));
        const double high = std::min(std::floor(1e19 / std::pow(5.0, k)), 9007199254740991.0);
        if (low > high) continue;
        std::uniform_int_distribution<std::uint64_t> pick(static_cast<std::uint64_t>(low),
                                                          static_cast<std::uint64_t>(high));
        for (int i = 0; i < 500; ++i) {
            const std::uint64_t m = pick(random) | 1;
            // Twice the tie has 18 digits, so no tie: both sides of the boundary.
            const double tie = std::ldexp(static_cast<double>(m), -k);
            ASSERT_EQ(Ours(tie), Reference(tie)) << m << " * 2^-" << k;
            ++ties;
            const double twice = std::ldexp(static_cast<double>(m), 1 - k);
            ASSERT_EQ(Ours(twice), Reference(twice)) << m << " * 2^" << 1 - k;
        }
    }
    EXPECT_GT(ties, 5000);
}

}  // namespace
}  // namespace tavlora
