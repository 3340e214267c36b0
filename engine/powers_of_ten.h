// The powers of ten that ParseNet scales by, each the Extended value nearest
// to the exact power (ties to even): 10^0..10^31, 10^32 to 10^480 in steps of
// 32, and 10^512 to 10^4608 in steps of 512.
#pragma once

#include <array>

#include "extended.h"

namespace tavlora {

extern const std::array<Extended, 32> kPowersOfTenSmall;   // 10^0 .. 10^31
extern const std::array<Extended, 16> kPowersOfTenMedium;  // index b: 10^(32 b), b = 0..15
extern const std::array<Extended, 10> kPowersOfTenLarge;   // index c: 10^(512 c), c = 0..9

}  // namespace tavlora
