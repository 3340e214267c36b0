// The public Extended operations (extended.h, extended_divisor.h,
// extended_portable.h), made of the steps in extended_steps.h, and the exact
// conversions into and out of the format.
#include "extended.h"

#include <bit>
#include <cstdint>

#include "bit_cast.h"
#include "extended_divisor.h"
#include "extended_portable.h"
#include "extended_steps.h"
#include "wide_integer.h"

namespace tavlora {

using namespace extended_steps;

Extended ExtendedFromUint64(std::uint64_t value) {
    if (value == 0) {
        return MakeZero(false);
    }
    const int shift = std::countl_zero(value);
    return Extended{value << shift, PackSignExp(false, kExtendedBias + 63 - shift)};
}

Extended ExtendedFromDouble(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const bool sign = (bits >> 63) != 0;
    const int exp = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0x000F'FFFF'FFFF'FFFF;
    if (exp == 0x7FF) {
        if (fraction == 0) {
            return MakeInf(sign);
        }
        // A NaN keeps its payload and, as on loading it into the x87, is quiet.
        return Extended{kIntegerBit | kQuietBit | (fraction << 11), PackSignExp(sign, kMaxExp)};
    }
    if (exp == 0) {
        if (fraction == 0) {
            return MakeZero(sign);
        }
        // Double subnormal: fraction * 2^-1074, normal in this format.
        const int shift = std::countl_zero(fraction);
        return Extended{fraction << shift, PackSignExp(sign, kExtendedBias + 63 - 1074 - shift)};
    }
    return Extended{kIntegerBit | (fraction << 11), PackSignExp(sign, exp - 1023 + kExtendedBias)};
}

Extended ExtendedAdd(Extended a, Extended b) { return AddOrSubtract(a, b, false); }

Extended ExtendedSub(Extended a, Extended b) { return AddOrSubtract(a, b, true); }

Extended ExtendedMul(Extended a, Extended b) { return Multiply<kProductStep>(a, b); }

Extended ExtendedDiv(Extended a, Extended b) { return Divide<kQuotientStep>(a, b); }

Extended ExtendedDivBy(Extended a, const ExtendedDivisor& b) {
    return DivideByPrepared<Multiply64To128, kQuotientStep>(a, b);
}

Extended ExtendedMulPortable(Extended a, Extended b) { return Multiply<PortableProduct>(a, b); }

Extended ExtendedDivPortable(Extended a, Extended b) { return Divide<PortableQuotient>(a, b); }

Extended ExtendedDivByPortable(Extended a, const ExtendedDivisor& b) {
    return DivideByPrepared<Multiply64To128Portable, PortableQuotient>(a, b);
}

DoubleRounding ExtendedToDouble(Extended x) {
    const bool sign = ExtendedSign(x);
    const std::uint64_t signBit = sign ? kIntegerBit : 0u;
    // The common case first: a normal value whose double is normal too (or
    // overflows). The kept 53 bits are sig >> 11, rounded to nearest, ties to
    // even; the integer bit at 52 adds one to the exponent field, and so does
    // a carry out of the 53 bits, where it belongs. A field of all ones is
    // the overflow, an infinity.
    const int doubleExp = ExtendedExponent(x) - kExtendedBias + 1023;
    if (IsNormal(x) && doubleExp >= 1 && doubleExp <= 0x7FE) [[likely]] {
        const std::uint64_t kept = x.signif >> 11;
        const std::uint64_t dropped = x.signif << 53;  // round bit at 63
        const std::uint64_t increment = (dropped >> 63) & (((dropped << 1) != 0 ? 1u : 0u) | (kept & 1));
        const std::uint64_t magnitude = (static_cast<std::uint64_t>(doubleExp - 1) << 52) + kept + increment;
        return DoubleRounding{BitCast<double>(signBit | magnitude), (magnitude >> 52) == 0x7FF};
    }
    if (ExtendedIsNaN(x) || IsUnsupported(x)) {
        if (IsUnsupported(x)) {
            return DoubleRounding{BitCast<double>(std::uint64_t{0xFFF8'0000'0000'0000}), false};
        }
        // Keep the top 52 fraction bits; the result is quiet.
        const std::uint64_t bits = signBit | 0x7FF8'0000'0000'0000 | ((x.signif << 1) >> 12);
        return DoubleRounding{BitCast<double>(bits), false};
    }
    if (ExtendedIsInf(x)) {
        return DoubleRounding{BitCast<double>(signBit | 0x7FF0'0000'0000'0000), false};
    }
    if (ExtendedIsZero(x)) {
        return DoubleRounding{BitCast<double>(signBit), false};
    }

    // Rounding onto the double grid: one routine for both the normal and the
    // subnormal range. The kept part is sig >> shift.
    const Unpacked u = UnpackNormalised(x);
    int exp = u.exp - kExtendedBias + 1023;  // biased double exponent
    int shift = 11;
    if (exp <= 0) {
        shift += 1 - exp;
        exp = 0;
    }
    std::uint64_t kept = 0;
    bool roundUp = false;
    if (shift < 64) {
        kept = u.sig >> shift;
        const std::uint64_t dropped = u.sig << (64 - shift);  // round bit at 63
        roundUp = dropped > kIntegerBit || (dropped == kIntegerBit && (kept & 1) != 0);
    } else {
        // Below half the smallest subnormal, or exactly half of it (a tie
        // that goes to the even zero) when shift is 64.
        roundUp = shift == 64 && u.sig > kIntegerBit;
    }
    if (roundUp) {
        ++kept;
    }
    // kept has its integer bit at 52 for normals. A carry to bit 53 moves to
    // the next binade; a subnormal (exp 0) that carries into bit 52 becomes
    // the smallest normal, which the addition below does by itself.
    if ((kept >> 53) != 0) {
        kept >>= 1;
        ++exp;
    }
    if (exp >= 0x7FF) {
        return DoubleRounding{BitCast<double>(signBit | 0x7FF0'0000'0000'0000), true};
    }
    const std::uint64_t biasedExp = exp == 0 ? 0u : static_cast<std::uint64_t>(exp - 1);
    // For normals the integer bit at 52 adds one to the exponent field.
    return DoubleRounding{BitCast<double>(signBit | ((biasedExp << 52) + kept)), false};
}

}  // namespace tavlora
