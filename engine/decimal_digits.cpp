// Eighteen digits of m * 2^e (m the significand, made 64 bits wide) come
// from one product: x = m * 2^e * 10^k with k chosen so that x lies in
// [10^17, 10^18), using the 128-bit significand P of 10^k
// (wide_powers_of_ten.h). m * P is 192 bits; its integer part is the 18
// digits and the bits below decide the rounding, ties to even. Where P is
// exact (0 <= k <= 54: magnitudes from about 10^-37 to 10^18) so is the
// whole product, ties included. Elsewhere P falls short of 10^k by less than
// three units, so the true product lies above the computed one by less than
// 3m units of its last bit: that decides the rounding unless the bits below
// the round bit are all but ones, which for a double (never a tie there)
// almost never happens; then the exact integer expansion decides.
//
// The integer expansion: for e >= 0 the integer m << e; for e < 0 m * 5^-e
// scaled by 10^e, since 2^e = 5^-e * 10^e. Either way the digits are those of
// one big integer N (at most 53 + 2^10 bits for the largest doubles,
// 53 + 1074 * log2(5) = 2547 bits for the smallest), written out in decimal
// by repeated division by 10^9 and rounded once at the 18th significant
// digit, ties to even.
#include "decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "bit_cast.h"
#include "wide_integer.h"
#include "wide_powers_of_ten.h"

namespace tavlora {
namespace {

// Little-endian 32-bit limbs; 80 limbs hold 2560 bits.
class BigInteger {
public:
    explicit BigInteger(std::uint64_t value) {
        while (value != 0) {
            limbs_[size_++] = static_cast<std::uint32_t>(value);
            value >>= 32;
        }
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void ShiftLeft(unsigned bits) {
        const std::size_t whole = bits / 32;
        const unsigned part = bits % 32;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = 0; i < size_; ++i) {
                const std::uint32_t limb = limbs_[i];
                limbs_[i] = (limb << part) | carry;
                carry = limb >> (32 - part);
            }
            if (carry != 0) limbs_[size_++] = carry;
        }
        if (whole != 0 && size_ != 0) {
            std::copy_backward(limbs_.data(), limbs_.data() + size_, limbs_.data() + size_ + whole);
            std::fill(limbs_.data(), limbs_.data() + whole, 0U);
            size_ += whole;
        }
    }

    // Divides in place and returns the remainder.
    std::uint32_t Divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = size_; i-- > 0;) {
            const std::uint64_t part = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
        return static_cast<std::uint32_t>(remainder);
    }

    bool IsZero() const { return size_ == 0; }

    // The decimal digits, most significant first, without leading zeros.
    std::string Decimal() const {
        constexpr std::uint32_t kChunk = 1'000'000'000;
        BigInteger rest = *this;
        std::string reversed;
        while (!rest.IsZero()) {
            std::uint32_t chunk = rest.Divide(kChunk);
            for (int i = 0; i < 9; ++i) {
                reversed.push_back(static_cast<char>('0' + chunk % 10));
                chunk /= 10;
            }
        }
        while (!reversed.empty() && reversed.back() == '0') reversed.pop_back();
        return {reversed.rbegin(), reversed.rend()};
    }

private:
    std::array<std::uint32_t, 80> limbs_{};
    std::size_t size_ = 0;
};

constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

struct Scaled {
    std::uint64_t integer;  // floor(m 2^e 10^k), or its approximation
    bool roundUp;           // the rounding to nearest, ties to even, goes up
    bool certain;           // false: an approximate power left the round undecided
};

// m 2^e 10^k with m's top bit at 63, as the integer and the decision of its
// rounding. The product m x P is 192 bits; its binary point lies at bit s,
// 127 <= s <= 135 for the k the caller picks.
Scaled Scale(std::uint64_t m, int e, int k) {
    const WidePower p = WidePowerOfTen(k);
    const U128 low = Multiply64To128(m, p.lo);
    const U128 high = Multiply64To128(m, p.hi);
    const std::uint64_t r0 = low.lo;
    const std::uint64_t r1 = low.hi + high.lo;
    const std::uint64_t r2 = high.hi + (r1 < low.hi ? 1u : 0u);
    const int s = -(e + WidePowerExponent(k));
    // The fraction below the point as 128 bits gHi:gLo (the round bit at the
    // top of gHi), and whatever falls below those.
    std::uint64_t integer = 0;
    std::uint64_t gHi = 0;
    std::uint64_t gLo = 0;
    std::uint64_t lost = 0;
    if (s == 127) {
        integer = (r2 << 1) | (r1 >> 63);
        gHi = (r1 << 1) | (r0 >> 63);
        gLo = r0 << 1;
        lost = 0;
    } else {
        const int t = s - 128;  // 0..7
        integer = r2 >> t;
        gHi = t == 0 ? r1 : (r2 << (64 - t)) | (r1 >> t);
        gLo = t == 0 ? r0 : (r1 << (64 - t)) | (r0 >> t);
        lost = t == 0 ? 0 : r0 << (64 - t);
    }
    const bool roundBit = (gHi >> 63) != 0;
    if (k >= 0 && k <= kWidePowerExactMax) {
        const bool sticky = ((gHi << 1) | gLo | lost) != 0;
        return {integer, roundBit && (sticky || (integer & 1) != 0), true};
    }
    // P is below 10^k by less than three units, so the true product is above
    // this one by less than 3m < 3 x 2^64 units of its last bit, less than
    // 2^67 of gLo's: a round bit of 1 stays, and a 0 stays unless the bits
    // below it are all but ones.
    if (roundBit) return {integer, true, true};
    return {integer, false, gHi < 0x7FFF'FFFF'FFFF'FFF8};
}

// "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void WritePair(std::uint32_t pair, char* out) {
    const std::size_t at = 2 * static_cast<std::size_t>(pair);
    out[0] = kDigitPairs[at];
    out[1] = kDigitPairs[at + 1];
}

// Nine digits of v < 10^9; the pairs are computed independently of each other.
void WriteNine(std::uint32_t v, char* out) {
    out[0] = static_cast<char>('0' + v / 100'000'000);
    v %= 100'000'000;
    WritePair(v / 1'000'000, out + 1);
    WritePair(v / 10'000 % 100, out + 3);
    WritePair(v / 100 % 100, out + 5);
    WritePair(v % 100, out + 7);
}

void WriteDigits(std::uint64_t d, SignificantDigits& out) {
    WriteNine(static_cast<std::uint32_t>(d / 1'000'000'000), out.digit.data());
    WriteNine(static_cast<std::uint32_t>(d % 1'000'000'000), out.digit.data() + 9);
}

}  // namespace

SignificantInteger EighteenSignificantInteger(double magnitude) {
    const auto bits = BitCast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0x000F'FFFF'FFFF'FFFF;
    std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    int e = (biased == 0 ? 1 : biased) - 1075;
    const int shift = std::countl_zero(m);
    m <<= shift;
    e -= shift;
    // |value| in [2^(e + 63), 2^(e + 64)): floor(log10) is e10 or e10 + 1.
    const int e10 = ((e + 63) * 78913) >> 18;
    int k = 17 - e10;
    Scaled scaled = Scale(m, e, k);
    if (scaled.integer >= kTenTo18) {
        --k;
        scaled = Scale(m, e, k);
    }
    if (!scaled.certain) {
        const SignificantDigits exact = EighteenSignificantDigitsByIntegers(magnitude);
        std::uint64_t digits = 0;
        // Eighteen digits into one integer reads plainer as a loop than as std::accumulate.
        // cppcheck-suppress useStlAlgorithm
        for (const char c : exact.digit) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        return SignificantInteger{digits, exact.exponent};
    }
    const std::uint64_t d = scaled.integer + (scaled.roundUp ? 1u : 0u);
    if (d == kTenTo18) return SignificantInteger{kTenTo17, 19 - k};
    return SignificantInteger{d, 18 - k};
}

SignificantDigits EighteenSignificantDigits(double magnitude) {
    const SignificantInteger form = EighteenSignificantInteger(magnitude);
    SignificantDigits result{};
    result.exponent = form.exponent;
    WriteDigits(form.digits, result);
    return result;
}

SignificantDigits EighteenSignificantDigitsByIntegers(double magnitude) {
    const auto bits = BitCast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0x000F'FFFF'FFFF'FFFF;
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int binaryExponent = (biased == 0 ? 1 : biased) - 1075;

    // magnitude = N * 10^scale exactly.
    BigInteger n(significand);
    int scale = 0;
    if (binaryExponent >= 0) {
        n.ShiftLeft(static_cast<unsigned>(binaryExponent));
    } else {
        // 5^13 is the largest power of five that a 32-bit limb factor holds.
        constexpr int kFivesAtOnce = 13;
        static_assert(kPowersOfFive[kFivesAtOnce] <= UINT32_MAX && kPowersOfFive[kFivesAtOnce + 1] > UINT32_MAX);
        int fives = -binaryExponent;
        for (; fives >= kFivesAtOnce; fives -= kFivesAtOnce) {
            n.Multiply(static_cast<std::uint32_t>(kPowersOfFive[kFivesAtOnce]));
        }
        n.Multiply(static_cast<std::uint32_t>(kPowersOfFive[static_cast<std::size_t>(fives)]));
        scale = binaryExponent;
    }
    const std::string all = n.Decimal();
    constexpr std::size_t kKept = kSignificantDigits;

    SignificantDigits result{};
    result.exponent = static_cast<int>(all.size()) + scale;
    for (std::size_t i = 0; i < kKept; ++i) result.digit[i] = i < all.size() ? all[i] : '0';
    if (all.size() <= kKept) return result;

    // Round once at the 18th digit: above half up, below down, a tie to even.
    const char next = all[kKept];
    const bool beyondHalf = all.find_first_not_of('0', kKept + 1) != std::string::npos;
    const bool lastOdd = ((result.digit[kKept - 1] - '0') & 1) != 0;
    const bool up = next > '5' || (next == '5' && (beyondHalf || lastOdd));
    if (!up) return result;
    std::size_t end = kKept;  // digits [0, end) may still take the carry
    while (end > 0 && result.digit[end - 1] == '9') result.digit[--end] = '0';
    if (end == 0) {
        result.digit[0] = '1';  // 99...9 became 100...0: one digit more
        ++result.exponent;
    } else {
        ++result.digit[end - 1];
    }
    return result;
}

}  // namespace tavlora
