// EighteenSignificantDigits (one wide product, the build's only conversion)
// and its exact integer fallback, each against the standard library's
// correctly rounded std::to_chars(scientific, 17) and against each other:
// every exponent of the double range, the subnormals, values next to powers
// of ten, and constructed exact ties at the 18th digit, where the rounding
// must go to the even digit. scripts/check-digits.sh runs the same comparison
// on 10^8 values.
#include "decimal_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tavlora {
namespace {

double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Text(const SignificantDigits& form) {
    return std::string(form.digit.begin(), form.digit.end()) + " e" + std::to_string(form.exponent);
}

std::string Fast(double magnitude) { return Text(EighteenSignificantDigits(magnitude)); }
std::string ByIntegers(double magnitude) { return Text(EighteenSignificantDigitsByIntegers(magnitude)); }

// The library's "d.ddddddddddddddddde±x" as 0.d... x 10^(x + 1). A subnormal
// is taken from the integer expansion instead: a program built with
// -ffast-math runs with subnormal operands read as zero, and then the
// library's conversion may print them as 0, while ours, working on the bits,
// must not change (the Boundaries rows pin two of them to their written-out
// values).
std::string Reference(double magnitude) {
    if ((std::bit_cast<std::uint64_t>(magnitude) >> 52) == 0) return ByIntegers(magnitude);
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
        1e-37,  // about where the exact powers end
        1e-38,
        1e18,
        1e17,
        FromBits(1),
        FromBits(0x000F'FFFF'FFFF'FFFF),
    };
    for (const double value : rows) {
        EXPECT_EQ(Fast(value), Reference(value)) << value;
        EXPECT_EQ(ByIntegers(value), Reference(value)) << value;
    }
    EXPECT_EQ(Fast(999999999999999999.0), "100000000000000000 e19");
    // 2^-1074 = 4.940656458412465441|77e-324, and the largest subnormal is
    // 2.225073858507200889|02e-308.
    EXPECT_EQ(Fast(FromBits(1)), "494065645841246544 e-323");
    EXPECT_EQ(Fast(FromBits(0x000F'FFFF'FFFF'FFFF)), "222507385850720089 e-307");
    EXPECT_EQ(ByIntegers(FromBits(1)), "494065645841246544 e-323");
    EXPECT_EQ(ByIntegers(FromBits(0x000F'FFFF'FFFF'FFFF)), "222507385850720089 e-307");
}

// Every biased exponent, subnormals included, with full, short (ties and
// near-ties at the 18th digit) and all-ones significands.
TEST(EighteenSignificantDigits, EveryExponent) {
    std::mt19937_64 random(20261225);
    for (std::uint64_t biased = 0; biased < 0x7FF; ++biased) {
        for (int i = 0; i < 600; ++i) {
            std::uint64_t fraction = random() & 0x000F'FFFF'FFFF'FFFF;
            if (i % 3 == 1) fraction &= ~std::uint64_t{0} << (random() % 53);
            if (i == 0) fraction = 0x000F'FFFF'FFFF'FFFF;
            const std::uint64_t bits = (biased << 52) | fraction;
            if (bits == 0) continue;
            const double value = FromBits(bits);
            ASSERT_EQ(Fast(value), Reference(value)) << std::hexfloat << value;
        }
    }
}

// Both sides of every power of ten a double reaches: where the choice of
// the scaling power changes.
TEST(EighteenSignificantDigits, NextToPowersOfTen) {
    for (int k = -323; k <= 308; ++k) {
        const double power = std::pow(10.0, k);
        if (!(power > 0) || !std::isfinite(power)) continue;
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(power);
        for (std::uint64_t step = 0; step < 5; ++step) {
            for (const std::uint64_t near : {bits - step, bits + step}) {
                if (near == 0 || (near >> 52) >= 0x7FF) continue;
                const double value = FromBits(near);
                ASSERT_EQ(Fast(value), Reference(value)) << std::hexfloat << value;
            }
        }
    }
}

// The fallback against the library over the whole range; slow, so fewer.
TEST(EighteenSignificantDigits, IntegerExpansionOverTheWholeRange) {
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 100'000; ++i) {
        const double value = FromBits(random() & 0x7FFF'FFFF'FFFF'FFFF);
        if (!std::isfinite(value) || value == 0) continue;
        ASSERT_EQ(ByIntegers(value), Reference(value)) << std::hexfloat << value;
        ASSERT_EQ(Fast(value), ByIntegers(value)) << std::hexfloat << value;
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
            ASSERT_EQ(Fast(tie), Reference(tie)) << m << " * 2^-" << k;
            ASSERT_EQ(ByIntegers(tie), Reference(tie)) << m << " * 2^-" << k;
            ++ties;
            const double twice = std::ldexp(static_cast<double>(m), 1 - k);
            ASSERT_EQ(Fast(twice), Reference(twice)) << m << " * 2^" << 1 - k;
        }
    }
    EXPECT_GT(ties, 5000);
}

}  // namespace
}  // namespace tavlora
