// The processor's own x87 arithmetic on Extended values: the bit copies
// between Extended and an x87 `long double`, one operation, and the store to
// double with its overflow flag. Meaningful only where `long double` is the
// x87 format (kLongDoubleIsX87); callers skip elsewhere.
#pragma once

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <limits>

#include "extended.h"
#include "extended_operands.h"

namespace tavlora::x87 {

inline constexpr bool kLongDoubleIsX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

// Significand in the first eight bytes, sign and exponent in the next two.
inline long double ToLongDouble(Extended x) {
    long double value = 0;
    std::memcpy(&value, &x.signif, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &x.signExp, 2);
    return value;
}

inline Extended FromLongDouble(long double value) {
    Extended x;
    std::memcpy(&x.signif, &value, 8);
    std::memcpy(&x.signExp, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return x;
}

inline Extended Apply(operands::Op op, Extended a, Extended b) {
    // volatile keeps the compiler from folding or reassociating: each line
    // is one load, one x87 instruction, one store.
    volatile long double x = ToLongDouble(a);
    volatile long double y = ToLongDouble(b);
    volatile long double r = 0;
    switch (op) {
        case operands::Op::Add: r = x + y; break;
        case operands::Op::Sub: r = x - y; break;
        case operands::Op::Mul: r = x * y; break;
        case operands::Op::Div: r = x / y; break;
    }
    return FromLongDouble(r);
}

// The double nearest to x, ties to even, and whether the rounding overflowed.
struct Stored {
    std::uint64_t bits;
    bool overflow;
};
inline Stored ToDouble(Extended x) {
    std::feclearexcept(FE_OVERFLOW);
    volatile long double wide = ToLongDouble(x);
    volatile double narrow = static_cast<double>(wide);
    const bool overflow = std::fetestexcept(FE_OVERFLOW) != 0;
    return {std::bit_cast<std::uint64_t>(static_cast<double>(narrow)), overflow};
}

}  // namespace tavlora::x87
