// ExtendedDivisor: a divisor prepared once for many divisions by it (the
// scoring model's deviations and its scale divisor). It keeps the reciprocal
// of the divisor's significand, so that ExtendedDivBy replaces the 128 / 64
// division of every quotient by two multiplications; the quotient, its
// remainder and so the rounded result are exactly those of ExtendedDiv, for
// every dividend and every divisor (one that is not normal simply takes
// ExtendedDiv's own path). It computes nothing else.
#pragma once

#include <cstdint>

#include "extended.h"
#include "wide_integer.h"

namespace tavlora {

struct ExtendedDivisor {
    Extended value;
    std::uint64_t reciprocal;  // of value.signif when its integer bit is set (see ReciprocalOf), else 0
};

// At compile time for a constant.
constexpr ExtendedDivisor PrepareDivisor(Extended value) {
    const bool integerBit = (value.signif >> 63) != 0;
    return ExtendedDivisor{value, integerBit ? ReciprocalOf(value.signif) : 0};
}

// a / b.value, rounded once: the same bits as ExtendedDiv(a, b.value).
Extended ExtendedDivBy(Extended a, const ExtendedDivisor& b);

}  // namespace tavlora
