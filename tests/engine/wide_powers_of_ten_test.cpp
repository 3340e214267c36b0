// The 128-bit powers of ten as the engine derives them (stored bases times
// powers of five) against every truncated power written out by the
// generator: exact from 10^0 to 10^55, at most two units below elsewhere,
// never above, always normalised.
#include "wide_powers_of_ten.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tavlora {
namespace {

const WidePower kTruncated[] = {
#include "wide_powers_of_ten.inc"
};

TEST(WidePowersOfTen, DerivedPowersAreTheTruncatedOnesOrJustBelow) {
    static_assert(std::size(kTruncated) == kWidePowerMax - kWidePowerMin + 1);
    for (int k = kWidePowerMin; k <= kWidePowerMax; ++k) {
        const WidePower truncated = kTruncated[k - kWidePowerMin];
        const WidePower derived = WidePowerOfTen(k);
        ASSERT_NE(derived.hi >> 63, 0u) << "10^" << k;
        // truncated - derived as a 128-bit difference.
        const std::uint64_t lo = truncated.lo - derived.lo;
        const std::uint64_t hi = truncated.hi - derived.hi - (truncated.lo < derived.lo ? 1u : 0u);
        ASSERT_EQ(hi, 0u) << "10^" << k;
        if (k >= 0 && k <= kWidePowerExactMax) {
            ASSERT_EQ(lo, 0u) << "10^" << k << " must be exact";
        } else {
            ASSERT_LE(lo, 2u) << "10^" << k;
        }
    }
}

}  // namespace
}  // namespace tavlora
