// Re-derives every power-of-ten table entry with exact big-integer
// arithmetic, independent of the generator script and of Extended's own
// operations, and (where long double is the x87 format) against the
// compiler's correctly rounded decimal literals.
#include "powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "x87_extended.h"

namespace tavlora {
namespace {

// Little-endian base-2^32 natural number, just enough for 10^n.
class BigNatural {
public:
    // Starts at 1, which is 10^0, and so the top limb is nonzero from the outset.
    BigNatural() : limbs_{1} {}

    // Schoolbook multiplication from the lowest limb up. The 64-bit product cannot overflow, and
    // the carry is at most 9.
    void MultiplyBy10() {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t t = std::uint64_t{limb} * 10 + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Appending only a nonzero carry keeps the last limb nonzero, which BitLength relies on to
        // find the top bit.
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    // For 10 there is one limb with 28 leading zeros, so the length is 32 - 28 = 4.
    int BitLength() const { return static_cast<int>(32 * limbs_.size()) - std::countl_zero(limbs_.back()); }

    bool Bit(int index) const {
        // Positions below bit 0 read as zero, so NearestExtended can ask for 64 bits of a shorter
        // number. There is no matching check above the top limb.
        if (index < 0) {
            return false;
        }
        return ((limbs_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1) != 0;
    }

    bool AnyBitBelow(int index) const {
        for (int i = 0; i < index; ++i) {
            if (Bit(i)) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// Nearest extended value, ties to even: top 64 bits, then the next bit and
// everything below it decide.
Extended NearestExtended(const BigNatural& n) {
    const int length = n.BitLength();
    std::uint64_t sig = 0;
    // Fills from the top bit down, so a short number ends up left-aligned: 10 becomes binary 1010
    // followed by 60 zeros.
    for (int i = 0; i < 64; ++i) {
        sig = (sig << 1) | (n.Bit(length - 1 - i) ? 1u : 0u);
    }
    int exponent = length - 1;
    // Negative when the number has 64 bits or fewer. Then both the round bit and the sticky bit
    // are false and the value stays exact.
    const int roundIndex = length - 65;
    const bool roundBit = n.Bit(roundIndex);
    const bool sticky = n.AnyBitBelow(roundIndex);
    if (roundBit && (sticky || (sig & 1) != 0)) {
        ++sig;
        // Rounding up an all-ones significand wraps to zero. The result is the next power of two,
        // so the top bit is set again and the exponent rises by one.
        if (sig == 0) {
            sig = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return Extended{sig, static_cast<std::uint16_t>(exponent + kExtendedBias)};
}

// Entry i is 10^(i * step). The running power stays exact and each entry is rounded from it once,
// so no rounding error carries over to the next.
std::vector<Extended> NearestPowers(int count, int step) {
    std::vector<Extended> result;
    BigNatural power;
    for (int i = 0; i < count; ++i) {
        result.push_back(NearestExtended(power));
        for (int k = 0; k < step; ++k) {
            power.MultiplyBy10();
        }
    }
    return result;
}

void ExpectTable(std::span<const Extended> table, int step) {
    const std::vector<Extended> expected = NearestPowers(static_cast<int>(table.size()), step);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].signif, expected[i].signif) << "10^" << i * static_cast<std::size_t>(step);
        EXPECT_EQ(table[i].signExp, expected[i].signExp) << "10^" << i * static_cast<std::size_t>(step);
    }
}

TEST(PowersOfTen, SmallTableHoldsNearestExtendedValues) { ExpectTable(kPowersOfTenSmall, 1); }

TEST(PowersOfTen, MediumTableHoldsNearestExtendedValues) { ExpectTable(kPowersOfTenMedium, 32); }

TEST(PowersOfTen, LargeTableHoldsNearestExtendedValues) { ExpectTable(kPowersOfTenLarge, 512); }

// The powers below 2^64 need no rounding; 10^28 is the first that does.
TEST(PowersOfTen, ExactPowersAreExactIntegers) {
    std::uint64_t power = 1;
    for (int n = 0; n <= 19; ++n) {
        const Extended entry = kPowersOfTenSmall[static_cast<std::size_t>(n)];
        // Number of fraction bits below the integer part. For 10 the exponent is 3, so the shift
        // is 60.
        const int shift = 63 - (entry.signExp - kExtendedBias);
        ASSERT_GE(shift, 0);
        EXPECT_EQ(entry.signif >> shift, power) << "10^" << n;
        // The fraction bits must be zero. At 10^19 the shift is 0 and the total left shift is 64,
        // which is undefined as a single shift, hence the two steps.
        EXPECT_EQ(entry.signif << (63 - shift) << 1, 0u) << "10^" << n;
        // After 10^19 this wraps, but the loop ends before the wrapped value is used.
        power *= 10;
    }
}

#if LDBL_MANT_DIG == 64

using x87::FromLongDouble;

// The compiler converts decimal literals with correct rounding, a second
// source independent of the big-integer derivation above.
TEST(PowersOfTen, TablesMatchLongDoubleLiterals) {
    // The L suffix matters: a plain literal would be rounded to double first, and 1e512 is beyond
    // double's range.
    const long double small[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
                                 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
                                 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
    const long double medium[] = {1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
                                  1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
    const long double large[] = {1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};
    for (std::size_t i = 0; i < std::size(small); ++i) {
        EXPECT_EQ(kPowersOfTenSmall[i], FromLongDouble(small[i])) << "10^" << i;
    }
    for (std::size_t i = 0; i < std::size(medium); ++i) {
        EXPECT_EQ(kPowersOfTenMedium[i], FromLongDouble(medium[i])) << "10^" << 32 * i;
    }
    for (std::size_t i = 0; i < std::size(large); ++i) {
        EXPECT_EQ(kPowersOfTenLarge[i], FromLongDouble(large[i])) << "10^" << 512 * i;
    }
}

#endif

}  // namespace
}  // namespace tavlora
