// Extended: an exact software model of the 80-bit extended format (sign,
// 15-bit biased exponent, 64-bit significand with an explicit integer bit).
// Every operation rounds its exact result once to 64 bits, to nearest with
// ties to even, over the full exponent range with subnormals; results follow
// IEEE 754's default (masked) responses: overflow gives an infinity, invalid
// operations the x87's default NaN, and NaN operands propagate by the x87's
// rules. It depends on no processor mode and uses no floating-point
// arithmetic, so it gives the same bits on every platform. It does not parse,
// format, raise errors or keep exception flags; callers decide what a special
// result means.
#pragma once

#include <cstdint>

namespace tavlora {

struct Extended {
    std::uint64_t signif = 0;   // integer bit explicit at bit 63
    std::uint16_t signExp = 0;  // sign in bit 15, exponent biased by 16383 in bits 0..14

    friend constexpr bool operator==(const Extended&, const Extended&) = default;  // bitwise
};

inline constexpr int kExtendedBias = 16383;

constexpr bool ExtendedSign(Extended x) { return (x.signExp >> 15) != 0; }
constexpr int ExtendedExponent(Extended x) { return x.signExp & 0x7FFF; }
constexpr bool ExtendedIsZero(Extended x) { return ExtendedExponent(x) == 0 && x.signif == 0; }
constexpr bool ExtendedIsInf(Extended x) { return ExtendedExponent(x) == 0x7FFF && (x.signif << 1) == 0; }
constexpr bool ExtendedIsNaN(Extended x) { return ExtendedExponent(x) == 0x7FFF && (x.signif << 1) != 0; }
constexpr bool ExtendedIsFinite(Extended x) { return ExtendedExponent(x) != 0x7FFF; }
constexpr Extended ExtendedNegate(Extended x) {
    return Extended{x.signif, static_cast<std::uint16_t>(x.signExp ^ 0x8000)};
}

// Exact conversions into the format.
Extended ExtendedFromUint64(std::uint64_t value);
Extended ExtendedFromDouble(double value);

// The four operations, each rounded once (see above).
Extended ExtendedAdd(Extended a, Extended b);
Extended ExtendedSub(Extended a, Extended b);
Extended ExtendedMul(Extended a, Extended b);
Extended ExtendedDiv(Extended a, Extended b);

// Rounds to the nearest double, ties to even, subnormals included. `overflow`
// is set when the rounded magnitude lies beyond the largest finite double (the
// value is then an infinity); an infinite or NaN input passes through as such.
struct DoubleRounding {
    double value;
    bool overflow;
};
DoubleRounding ExtendedToDouble(Extended x);

}  // namespace tavlora
