// The golden whole calculations of golden/calculation.inc as a table, shared
// by the tests that check a calculation path against them.
#pragma once

#include <array>

namespace tavlora {

struct CalculationRow {
    const char* mark;
    std::array<const char*, 3> nets;
    std::array<const char*, 3> outputs;  // nullptr: not written
    const char* error;                   // nullptr: none
};
inline const CalculationRow kCalculations[] = {
#include "golden/calculation.inc"
};

}  // namespace tavlora
