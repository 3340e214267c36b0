// The powers of ten that EighteenSignificantDigits scales a double by: for
// each k from kWidePowerMin to kWidePowerMax, a 128-bit significand P in
// [2^127, 2^128) with 10^k = (P + d) x 2^WidePowerExponent(k), 0 <= d < 3.
// For 0 <= k <= kWidePowerExactMax P is exact, d = 0: 5^k, made from at most
// two of the powers of five below. Otherwise P comes from a stored base, every 27th
// power truncated toward zero (d < 1, tools/gen_wide_powers_of_ten.py),
// times 5^r, truncated again: below the true value by less than 3 units, so
// a few hundred bytes of table serve the whole double range.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "wide_integer.h"

namespace tavlora {

struct WidePower {
    std::uint64_t hi;
    std::uint64_t lo;
};

inline constexpr int kWidePowerMin = -292;
inline constexpr int kWidePowerMax = 341;
inline constexpr int kWidePowerExactMax = 54;  // 5^54 = 5^27 x 5^27
inline constexpr int kWidePowerStep = 27;

// 10^k truncated for k = kWidePowerMin + kWidePowerStep * j.
extern const std::array<WidePower, (kWidePowerMax - kWidePowerMin) / kWidePowerStep + 1> kWidePowerBases;

// floor(log2(10^k)) - 127, exact over the table's range (the generator
// asserts it for every power).
constexpr int WidePowerExponent(int k) { return ((k * 1741647) >> 19) - 127; }

// 5^0 .. 5^27, each below 2^63.
inline constexpr std::array<std::uint64_t, 28> kPowersOfFive = {
    1,
    5,
    25,
    125,
    625,
    3125,
    15625,
    78125,
    390625,
    1953125,
    9765625,
    48828125,
    244140625,
    1220703125,
    6103515625,
    30517578125,
    152587890625,
    762939453125,
    3814697265625,
    19073486328125,
    95367431640625,
    476837158203125,
    2384185791015625,
    11920928955078125,
    59604644775390625,
    298023223876953125,
    1490116119384765625,
    7450580596923828125,
};
static_assert(kPowersOfFive.size() == kWidePowerStep + 1);

// hi:lo:below shifted left until bit 127 of hi:lo is set; `below` gives the
// bits that move in, the rest is dropped (a truncation).
constexpr WidePower NormalisedWidePower(std::uint64_t hi, std::uint64_t lo, std::uint64_t below) {
    const int shift = std::countl_zero(hi);
    if (shift == 0) return WidePower{hi, lo};
    return WidePower{(hi << shift) | (lo >> (64 - shift)), (lo << shift) | (below >> (64 - shift))};
}

// P for 10^k, kWidePowerMin <= k <= kWidePowerMax.
constexpr WidePower WidePowerOfTen(int k) {
    // 10^k = 5^k x 2^k: the significand is that of 5^k.
    if (k >= 0 && k <= kWidePowerExactMax) {
        if (k <= kWidePowerStep) return NormalisedWidePower(kPowersOfFive[static_cast<std::size_t>(k)], 0, 0);
        const U128 five =
            Multiply64To128(kPowersOfFive[kWidePowerStep], kPowersOfFive[static_cast<std::size_t>(k - kWidePowerStep)]);
        return NormalisedWidePower(five.hi, five.lo, 0);
    }
    // 10^k = 10^base x 5^r x 2^r: the base's significand times 5^r, 192 bits.
    const int offset = k - kWidePowerMin;
    const WidePower& base = kWidePowerBases[static_cast<std::size_t>(offset / kWidePowerStep)];
    const std::uint64_t factor = kPowersOfFive[static_cast<std::size_t>(offset % kWidePowerStep)];
    if (factor == 1) return base;
    const U128 low = Multiply64To128(base.lo, factor);
    const U128 high = Multiply64To128(base.hi, factor);
    const std::uint64_t middle = low.hi + high.lo;
    return NormalisedWidePower(high.hi + (middle < low.hi ? 1u : 0u), middle, low.lo);
}

}  // namespace tavlora
