// The Extended product and quotient built on the portable wide integer steps
// (wide_integer.h) whatever the compiler offers: the same bits as
// ExtendedMul and ExtendedDiv, which use the compiler's unsigned __int128
// where it has one. For the tests that hold the two paths against each
// other; the engine itself calls ExtendedMul and ExtendedDiv.
#pragma once

#include "extended.h"

namespace tavlora {

Extended ExtendedMulPortable(Extended a, Extended b);
Extended ExtendedDivPortable(Extended a, Extended b);

}  // namespace tavlora
