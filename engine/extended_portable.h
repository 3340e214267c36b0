// The Extended product and quotients built on the portable wide integer steps
// (wide_integer.h) whatever the compiler offers: the same bits as
// ExtendedMul, ExtendedDiv and ExtendedDivBy, which use the compiler's
// unsigned __int128 where it has one. For the tests that hold the two paths
// against each other; the engine itself calls ExtendedMul, ExtendedDiv and
// ExtendedDivBy.
#pragma once

#include "extended.h"
#include "extended_divisor.h"

namespace tavlora {

Extended ExtendedMulPortable(Extended a, Extended b);
Extended ExtendedDivPortable(Extended a, Extended b);
Extended ExtendedDivByPortable(Extended a, const ExtendedDivisor& b);

}  // namespace tavlora
