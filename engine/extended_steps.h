// Extended arithmetic in integer code. Every operation goes through the same
// phases: unpack, special operands, normalise, compute the exact result (or
// its top 128 bits with a sticky bit for everything below), then RoundPack,
// the one routine that rounds to the format. The wide steps are those of
// wide_integer.h: one multiplication and the processor's division where the
// compiler has unsigned __int128, and for a prepared divisor
// (extended_divisor.h) two multiplications by its reciprocal instead of the
// division. Internally a finite nonzero value is (sign, exp, sig, extra):
// sig has its integer bit at bit 63, extra holds the 64 bits below it (the
// round bit at bit 63, a sticky bit at bit 0 stands for anything lower), and
// the value is sig.extra * 2^(exp - 16383 - 63).
// exp is a plain int, so it may leave the format's range until RoundPack.
//
// These are the operations' steps themselves, as inline code: extended.cpp
// makes the public operations of them, and the score calculation
// (calculate_scores.cpp) takes them into its own code, where its constant
// operands fold away. Nothing else should include this header.
#pragma once

#include <bit>
#include <cstdint>

#include "extended.h"
#include "extended_divisor.h"
#include "wide_integer.h"

namespace tavlora::extended_steps {
// Each of the two files that include this header has the steps to itself:
// with internal linkage the compiler inlines them as it did when they were
// extended.cpp's alone (the WebAssembly build was slower and larger with
// them shared).
// NOLINTBEGIN(cert-dcl59-cpp,misc-definitions-in-headers): on purpose, see above
namespace {

// The common path of an operation (normal operands, a normal result) is
// compiled as one piece with no call in it; everything rarer (special
// operands, subnormals, a result outside the normal range) is out of line, so
// it takes no registers from the common path.
#if defined(__GNUC__)
#define TAVLORA_INLINE [[gnu::always_inline]] inline
#define TAVLORA_OUT_OF_LINE [[gnu::noinline]]
#else
#define TAVLORA_INLINE inline
#define TAVLORA_OUT_OF_LINE
#endif
// The WebAssembly build calls RoundPack rather than take it into every step:
// the page's download pays for each copy (1.3 KB compressed for the score
// calculation's steps), and the node runner ran no faster with them. Its
// shift onto the subnormal grid is then inline there, costing the common
// path nothing, where a call would hand its two words back through memory
// and give every RoundPack a stack frame.
#if defined(__EMSCRIPTEN__)
#define TAVLORA_ROUND_PACK TAVLORA_OUT_OF_LINE
#define TAVLORA_ROUND_PACK_RARE TAVLORA_INLINE
#else
#define TAVLORA_ROUND_PACK TAVLORA_INLINE
#define TAVLORA_ROUND_PACK_RARE TAVLORA_OUT_OF_LINE
#endif

constexpr std::uint64_t kIntegerBit = 0x8000'0000'0000'0000;
constexpr std::uint64_t kQuietBit = 0x4000'0000'0000'0000;
constexpr int kMaxExp = 0x7FFF;

// The x87 "indefinite": what an invalid operation gives.
constexpr Extended kDefaultNaN{0xC000'0000'0000'0000, 0xFFFF};

struct Unpacked {
    bool sign;
    int exp;
    std::uint64_t sig;
};

constexpr std::uint16_t PackSignExp(bool sign, int exp) {
    return static_cast<std::uint16_t>((sign ? 0x8000 : 0) | exp);
}

constexpr Extended MakeZero(bool sign) { return Extended{0, PackSignExp(sign, 0)}; }
constexpr Extended MakeInf(bool sign) { return Extended{kIntegerBit, PackSignExp(sign, kMaxExp)}; }

// Encodings the x87 refuses as operands (invalid operation): unnormals, and
// pseudo-infinities and pseudo-NaNs (exponent all ones, integer bit clear).
// Pseudo-denormals (exponent 0, integer bit set) are accepted, as there.
constexpr bool IsUnsupported(Extended x) {
    const int exp = ExtendedExponent(x);
    return exp != 0 && (x.signif & kIntegerBit) == 0;
}

constexpr bool IsSignalingNaN(Extended x) { return ExtendedIsNaN(x) && (x.signif & kQuietBit) == 0; }

constexpr Extended Quieted(Extended x) { return Extended{x.signif | kQuietBit, x.signExp}; }

// At least one of a, b is a NaN. The x87 rule: a quiet NaN wins over a
// signalling one; between two of the same kind the larger significand wins;
// the result is always quiet.
Extended PropagateNaN(Extended a, Extended b) {
    const bool aNaN = ExtendedIsNaN(a);
    const bool bNaN = ExtendedIsNaN(b);
    if (aNaN && bNaN) {
        const bool aSignaling = IsSignalingNaN(a);
        const bool bSignaling = IsSignalingNaN(b);
        if (aSignaling != bSignaling) {
            return aSignaling ? b : a;
        }
        if (a.signif != b.signif) {
            return Quieted(a.signif > b.signif ? a : b);
        }
        // Equal significands: the x87 keeps the positive one.
        return Quieted(ExtendedSign(a) ? b : a);
    }
    return Quieted(aNaN ? a : b);
}

// A finite nonzero operand as sign, exponent and significand with the integer
// bit at 63. Subnormals (and pseudo-denormals) have the exponent of the
// smallest normal; normalising them takes the exponent below 1.
Unpacked UnpackNormalised(Extended x) {
    int exp = ExtendedExponent(x);
    std::uint64_t sig = x.signif;
    if (exp == 0) {
        const int shift = std::countl_zero(sig);
        sig <<= shift;
        exp = 1 - shift;
    }
    return Unpacked{ExtendedSign(x), exp, sig};
}

// A normal operand needs no normalising.
constexpr Unpacked UnpackNormal(Extended x) { return Unpacked{ExtendedSign(x), ExtendedExponent(x), x.signif}; }

// The common case, tested first so that it costs one branch: a normal value
// (biased exponent 1..0x7FFE, integer bit set).
constexpr bool IsNormal(Extended x) {
    return static_cast<unsigned>(ExtendedExponent(x) - 1) < 0x7FFE && (x.signif & kIntegerBit) != 0;
}

// (hi:lo) >> count, count >= 0, with every bit shifted out ORed into bit 0.
constexpr U128 ShiftRightJam128(std::uint64_t hi, std::uint64_t lo, int count) {
    if (count <= 0) {
        return U128{hi, lo};
    }
    if (count < 64) {
        const int back = 64 - count;
        return U128{hi >> count, (hi << back) | (lo >> count) | ((lo << back) != 0 ? 1u : 0u)};
    }
    if (count == 64) {
        return U128{0, hi | (lo != 0 ? 1u : 0u)};
    }
    if (count < 128) {
        return U128{0, (hi >> (count - 64)) | (((hi << (128 - count)) | lo) != 0 ? 1u : 0u)};
    }
    return U128{0, (hi | lo) != 0 ? 1u : 0u};
}

// A value below the normal range (exp < 1) moved onto the subnormal grid,
// exponent field 0: shifted only, the bits shifted out kept as a sticky bit,
// for RoundPack to round once.
TAVLORA_ROUND_PACK_RARE U128 OntoSubnormalGrid(int exp, std::uint64_t sig, std::uint64_t extra) {
    return ShiftRightJam128(sig, extra, 1 - exp);
}

// The one rounding routine: sig.extra * 2^(exp - 16383 - 63), sig with bit 63
// set, rounded to nearest, ties to even, onto the format's grid. Below the
// normal range the value is first shifted onto the subnormal grid (exponent
// field 0), so it is still rounded only once; a subnormal that rounds up into
// the integer bit becomes the smallest normal. Past the largest finite value
// the result is an infinity. No exception flags are kept: the x87's tininess
// rule only decides the underflow flag, never the rounded value.
// Whether an inexact result goes up, and whether that carries out of the
// significand, is data, so both are added in rather than branched on.
TAVLORA_ROUND_PACK Extended RoundPack(bool sign, int exp, std::uint64_t sig, std::uint64_t extra) {
    const bool outsideNormalRange = static_cast<unsigned>(exp - 1) >= kMaxExp - 1;
    if (outsideNormalRange) [[unlikely]] {
        if (exp >= kMaxExp) return MakeInf(sign);
        const U128 shifted = OntoSubnormalGrid(exp, sig, extra);
        sig = shifted.hi;
        extra = shifted.lo;
        exp = 0;
    }
    const std::uint64_t increment = (extra >> 63) & (((extra << 1) != 0 ? 1u : 0u) | (sig & 1));
    sig += increment;
    // Carried out of a full significand (all ones rounded up): 1.0 of the
    // next binade. A subnormal has bit 63 clear and never carries.
    const std::uint64_t carried = sig < increment ? 1u : 0u;
    sig |= carried << 63;
    exp += static_cast<int>(carried);
    if (outsideNormalRange) [[unlikely]] {
        exp = static_cast<int>(sig >> 63);  // a subnormal that reached the integer bit is normal
    } else if (exp == kMaxExp) [[unlikely]] {
        return MakeInf(sign);
    }
    return Extended{sig, PackSignExp(sign, exp)};
}

// |x| >= |y| and x.exp - y.exp >= 64: y lies wholly below x's significand and
// only its round and sticky information matter.
TAVLORA_OUT_OF_LINE Extended AddFarApart(Unpacked x, Unpacked y) {
    const U128 yShifted = ShiftRightJam128(y.sig, 0, x.exp - y.exp);
    if (x.sign == y.sign) {
        return RoundPack(x.sign, x.exp, x.sig, yShifted.lo);  // no carry: yShifted.hi is 0
    }
    // x.sig - 0.lo: the borrow takes one unit off x.sig. The leading bit may
    // drop to 62; the sticky bit then moves up one place, still far below the
    // round bit.
    std::uint64_t lo = 0 - yShifted.lo;
    // cppcheck 2.10 takes the wrapped 0 - lo for a value below 1 and calls this test always false.
    // cppcheck-suppress knownConditionTrueFalse
    std::uint64_t hi = x.sig - (yShifted.lo != 0 ? 1u : 0u);
    int exp = x.exp;
    if ((hi & kIntegerBit) == 0) {
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        --exp;
    }
    return RoundPack(x.sign, exp, hi, lo);
}

// Same signs: the magnitudes add. Only the exponents need ordering, and the
// sum cannot cancel: y's significand shifted into place, the bits shifted out
// kept exactly below (distance < 64), and a carry out of 64 bits moves the
// sum one place right.
TAVLORA_INLINE Extended AddMagnitudes(Unpacked a, Unpacked b) {
    const bool swap = b.exp > a.exp;
    const Unpacked x = swap ? b : a;
    const Unpacked y = swap ? a : b;
    const int distance = x.exp - y.exp;
    if (distance >= 64) [[unlikely]] {
        return AddFarApart(x, y);
    }
    const std::uint64_t yHi = y.sig >> distance;
    const std::uint64_t yLo = (y.sig << (63 - distance)) << 1;  // the bits shifted out, round bit first
    const std::uint64_t sum = x.sig + yHi;
    const bool carry = sum < yHi;  // the sum is 2^64 + sum
    const std::uint64_t sig = carry ? (sum >> 1) | kIntegerBit : sum;
    const std::uint64_t extra = carry ? (sum << 63) | (yLo >> 1) | (yLo & 1) : yLo;
    return RoundPack(x.sign, x.exp + (carry ? 1 : 0), sig, extra);
}

// Different signs, exponents at most one apart: the difference may cancel any
// number of leading bits. It is exact in 128 bits (one bit of y shifted out
// at most), and one leading-zero count normalises it.
TAVLORA_OUT_OF_LINE Extended SubtractNear(Unpacked x, Unpacked y) {
    const int distance = x.exp - y.exp;  // 0 or 1
    const std::uint64_t yHi = y.sig >> distance;
    const std::uint64_t yLo = (y.sig << (63 - distance)) << 1;
    std::uint64_t lo = 0 - yLo;
    // cppcheck 2.10 takes the wrapped 0 - yLo for a value below 1 and calls these tests always false and true.
    // cppcheck-suppress knownConditionTrueFalse
    std::uint64_t hi = x.sig - yHi - (yLo != 0 ? 1u : 0u);
    int exp = x.exp;
    if (hi == 0) [[unlikely]] {  // cancellation of 64 bits or more; then lo is exact
        // cppcheck-suppress knownConditionTrueFalse
        if (lo == 0) {
            return MakeZero(false);  // x - x is +0 when rounding to nearest
        }
        hi = lo;
        lo = 0;
        exp -= 64;
    }
    const int shift = std::countl_zero(hi);
    hi = (hi << shift) | ((lo >> 1) >> (63 - shift));
    lo <<= shift;
    return RoundPack(x.sign, exp - shift, hi, lo);
}

// Different signs: the magnitudes subtract, the larger (x) minus the smaller,
// with x's sign. Two or more places apart the difference keeps its leading
// bit at 63 or 62, so one conditional shift normalises it.
TAVLORA_INLINE Extended SubtractMagnitudes(Unpacked a, Unpacked b) {
    const bool swap = (b.exp > a.exp) | ((b.exp == a.exp) & (b.sig > a.sig));
    const Unpacked x = swap ? b : a;  // |x| >= |y|
    const Unpacked y = swap ? a : b;
    const int distance = x.exp - y.exp;
    if (distance >= 64) [[unlikely]] {
        return AddFarApart(x, y);
    }
    if (distance <= 1) {
        return SubtractNear(x, y);
    }
    const std::uint64_t yHi = y.sig >> distance;
    const std::uint64_t yLo = (y.sig << (63 - distance)) << 1;
    const std::uint64_t lo = 0 - yLo;
    // cppcheck 2.10 takes the wrapped 0 - yLo for a value below 1 and calls this test always false.
    // cppcheck-suppress knownConditionTrueFalse
    const std::uint64_t hi = x.sig - yHi - (yLo != 0 ? 1u : 0u);
    const std::uint64_t shift = ~hi >> 63;  // 1 when the leading bit is at 62
    const std::uint64_t sig = (hi << shift) | ((lo >> 63) & shift);
    return RoundPack(x.sign, x.exp - static_cast<int>(shift), sig, lo << shift);
}

// The sum of two normalised values (signs as they are added).
TAVLORA_INLINE Extended AddUnpacked(Unpacked a, Unpacked b) {
    return a.sign == b.sign ? AddMagnitudes(a, b) : SubtractMagnitudes(a, b);
}

// a + b (b's sign already the one to add) where either is not normal:
// specials, zeros, subnormals.
TAVLORA_OUT_OF_LINE Extended AddSpecial(Extended a, Extended b, bool signB) {
    if (IsUnsupported(a) || IsUnsupported(b)) {
        return kDefaultNaN;
    }
    if (ExtendedIsNaN(a) || ExtendedIsNaN(b)) {
        return PropagateNaN(a, b);  // b's NaN keeps its sign, as on the x87
    }
    if (ExtendedIsInf(a) || ExtendedIsInf(b)) {
        if (ExtendedIsInf(a) && ExtendedIsInf(b)) {
            return ExtendedSign(a) == signB ? a : kDefaultNaN;
        }
        return ExtendedIsInf(a) ? a : MakeInf(signB);
    }
    if (ExtendedIsZero(a) || ExtendedIsZero(b)) {
        if (ExtendedIsZero(a) && ExtendedIsZero(b)) {
            return MakeZero(ExtendedSign(a) && signB);  // -0 only when both are -0
        }
        return ExtendedIsZero(a) ? Extended{b.signif, PackSignExp(signB, ExtendedExponent(b))} : a;
    }
    Unpacked y = UnpackNormalised(b);
    y.sign = signB;
    return AddUnpacked(UnpackNormalised(a), y);
}

// a + (b with its sign flipped when `negateB`).
TAVLORA_INLINE Extended AddOrSubtract(Extended a, Extended b, bool negateB) {
    const bool signB = ExtendedSign(b) != negateB;
    if (!IsNormal(a) || !IsNormal(b)) [[unlikely]] {
        return AddSpecial(a, b, signB);
    }
    Unpacked y = UnpackNormal(b);
    y.sign = signB;
    return AddUnpacked(UnpackNormal(a), y);
}

// The special operands of a product: true when they decide it, in `result`.
bool MultiplySpecials(Extended a, Extended b, bool sign, Extended& result) {
    if (IsUnsupported(a) || IsUnsupported(b)) {
        result = kDefaultNaN;
    } else if (!ExtendedIsFinite(a) || !ExtendedIsFinite(b)) {
        if (ExtendedIsNaN(a) || ExtendedIsNaN(b)) {
            result = PropagateNaN(a, b);
        } else if (ExtendedIsZero(a) || ExtendedIsZero(b)) {
            result = kDefaultNaN;  // infinity times zero
        } else {
            result = MakeInf(sign);
        }
    } else if (ExtendedIsZero(a) || ExtendedIsZero(b)) {
        result = MakeZero(sign);
    } else {
        return false;
    }
    return true;
}

// The special operands of a quotient, likewise.
bool DivideSpecials(Extended a, Extended b, bool sign, Extended& result) {
    if (IsUnsupported(a) || IsUnsupported(b)) {
        result = kDefaultNaN;
    } else if (!ExtendedIsFinite(a) || !ExtendedIsFinite(b)) {
        if (ExtendedIsNaN(a) || ExtendedIsNaN(b)) {
            result = PropagateNaN(a, b);
        } else if (ExtendedIsInf(a)) {
            result = ExtendedIsInf(b) ? kDefaultNaN : MakeInf(sign);
        } else {
            result = MakeZero(sign);  // finite / infinity
        }
    } else if (ExtendedIsZero(b)) {
        result = ExtendedIsZero(a) ? kDefaultNaN : MakeInf(sign);  // 0/0, or division by zero
    } else if (ExtendedIsZero(a)) {
        result = MakeZero(sign);
    } else {
        return false;
    }
    return true;
}

// The product of two finite nonzero normalised values, with the
// 64 x 64 -> 128-bit step `MulStep`. The product of two significands in
// [2^63, 2^64) lies in [2^126, 2^128): at most one place to normalise.
template <U128 (*MulStep)(std::uint64_t, std::uint64_t)>
TAVLORA_INLINE Extended MultiplyUnpacked(Unpacked x, Unpacked y) {
    const U128 product = MulStep(x.sig, y.sig);
    const int shift = static_cast<int>(~product.hi >> 63);  // 1 when below 2^127
    const std::uint64_t hi = (product.hi << shift) | ((product.lo >> 63) & static_cast<std::uint64_t>(shift));
    return RoundPack(x.sign != y.sign, x.exp + y.exp - kExtendedBias + 1 - shift, hi, product.lo << shift);
}

template <U128 (*MulStep)(std::uint64_t, std::uint64_t)>
TAVLORA_OUT_OF_LINE Extended MultiplySpecial(Extended a, Extended b) {
    Extended special;
    if (MultiplySpecials(a, b, ExtendedSign(a) != ExtendedSign(b), special)) return special;
    return MultiplyUnpacked<MulStep>(UnpackNormalised(a), UnpackNormalised(b));
}

template <U128 (*MulStep)(std::uint64_t, std::uint64_t)>
TAVLORA_INLINE Extended Multiply(Extended a, Extended b) {
    if (!IsNormal(a) || !IsNormal(b)) [[unlikely]] {
        return MultiplySpecial<MulStep>(a, b);
    }
    return MultiplyUnpacked<MulStep>(UnpackNormal(a), UnpackNormal(b));
}

// The quotient of two finite nonzero normalised values. `quotient(high, low,
// remainder)` is the 128 / 64 -> 64-bit step by y.sig (wide_integer.h's
// contract). x.sig * 2^64 / y.sig lies in (2^63, 2^65): when x.sig >= y.sig
// the dividend is halved first, so the quotient always has its leading bit at
// 63 and the exponent takes the halving back. One more quotient bit (twice
// the remainder against y) is the round bit, and what remains of the
// remainder the sticky bit.
template <class Quotient>
TAVLORA_INLINE Extended DivideUnpacked(Unpacked x, Unpacked y, Quotient quotient) {
    const std::uint64_t atLeastOne = x.sig >= y.sig ? 1u : 0u;
    std::uint64_t remainder = 0;
    const std::uint64_t q = quotient(x.sig >> atLeastOne, (x.sig & atLeastOne) << 63, remainder);
    // remainder < y.sig, so twice it is compared without overflow.
    const std::uint64_t roundBit = remainder >= y.sig - remainder ? 1u : 0u;
    const std::uint64_t rest = remainder - ((y.sig - remainder) & (0 - roundBit));
    const std::uint64_t extra = (roundBit << 63) | (rest != 0 ? 1u : 0u);
    const int exp = x.exp - y.exp + kExtendedBias - 1 + static_cast<int>(atLeastOne);
    return RoundPack(x.sign != y.sign, exp, q, extra);
}

// The portable steps skip their work when a significand is 2^63, a power of
// two (2, 0.25 and 0.5 in the scores): the product is then the other
// significand moved, and the quotient the dividend moved. The processor's
// own steps are cheaper than that test, and take every operand alike.
TAVLORA_INLINE U128 PortableProduct(std::uint64_t a, std::uint64_t b) {
    if (a == kIntegerBit || b == kIntegerBit) {
        const std::uint64_t other = a == kIntegerBit ? b : a;
        return U128{other >> 1, other << 63};
    }
    return Multiply64To128Portable(a, b);
}

TAVLORA_INLINE std::uint64_t PortableQuotient(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                              std::uint64_t& remainder) {
    if (divisor == kIntegerBit) {
        remainder = low & ~kIntegerBit;
        return (high << 1) | (low >> 63);
    }
    return Divide128By64Portable(high, low, divisor, remainder);
}

#if TAVLORA_NATIVE_WIDE_INTEGER
constexpr auto kProductStep = Multiply64To128Native;
constexpr auto kQuotientStep = Divide128By64Native;
#else
constexpr auto kProductStep = PortableProduct;
constexpr auto kQuotientStep = PortableQuotient;
#endif

using DivideStep = std::uint64_t (*)(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t&);

// a / b where either is not normal, with the 128 / 64 -> 64-bit step `Step`.
template <DivideStep Step>
TAVLORA_OUT_OF_LINE Extended DivideSpecial(Extended a, Extended b) {
    Extended special;
    if (DivideSpecials(a, b, ExtendedSign(a) != ExtendedSign(b), special)) return special;
    const Unpacked y = UnpackNormalised(b);
    return DivideUnpacked(UnpackNormalised(a), y, [&](std::uint64_t high, std::uint64_t low, std::uint64_t& r) {
        return Step(high, low, y.sig, r);
    });
}

template <DivideStep Step>
TAVLORA_INLINE Extended Divide(Extended a, Extended b) {
    if (!IsNormal(a) || !IsNormal(b)) [[unlikely]] {
        return DivideSpecial<Step>(a, b);
    }
    const Unpacked y = UnpackNormal(b);
    return DivideUnpacked(UnpackNormal(a), y, [&](std::uint64_t high, std::uint64_t low, std::uint64_t& r) {
        return Step(high, low, y.sig, r);
    });
}

// By a prepared divisor: its reciprocal instead of a division on the common
// path, the plain step on every other.
template <U128 (*Product)(std::uint64_t, std::uint64_t), DivideStep Step>
TAVLORA_INLINE Extended DivideByPrepared(Extended a, const ExtendedDivisor& b) {
    if (!IsNormal(a) || !IsNormal(b.value)) [[unlikely]] {
        return Divide<Step>(a, b.value);
    }
    const Unpacked y = UnpackNormal(b.value);
    return DivideUnpacked(UnpackNormal(a), y, [&](std::uint64_t high, std::uint64_t low, std::uint64_t& r) {
        return Divide128By64WithReciprocal<Product>(high, low, y.sig, b.reciprocal, r);
    });
}

}  // namespace
// NOLINTEND(cert-dcl59-cpp,misc-definitions-in-headers)
}  // namespace tavlora::extended_steps
