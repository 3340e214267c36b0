// The exact decimal expansion of m * 2^e. For e >= 0 it is the integer m << e;
// for e < 0 it is m * 5^-e scaled by 10^e, since 2^e = 5^-e * 10^e. Either way
// the digits are those of one big integer N (at most 53 + 2^10 bits for the
// largest doubles, 53 + 1074 * log2(5) = 2547 bits for the smallest), written
// out in decimal by repeated division by 10^9 and rounded once at the 18th
// significant digit, ties to even.
#include "decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <version>

#include "bit_cast.h"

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

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void shiftLeft(unsigned bits) {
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
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = size_; i-- > 0;) {
            const std::uint64_t part = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
        return static_cast<std::uint32_t>(remainder);
    }

    bool isZero() const { return size_ == 0; }

    // The decimal digits, most significant first, without leading zeros.
    std::string decimal() const {
        constexpr std::uint32_t kChunk = 1'000'000'000;
        BigInteger rest = *this;
        std::string reversed;
        while (!rest.isZero()) {
            std::uint32_t chunk = rest.divide(kChunk);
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

#if defined(__cpp_lib_to_chars)
// "d.ddddddddddddddddde±x", the library's correctly rounded scientific form
// with 17 decimals, as 0.d1...d18 x 10^(x + 1).
SignificantDigits ByLibrary(double magnitude) {
    char text[32];
    const char* const end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kSignificantDigits - 1).ptr;
    SignificantDigits result{};
    result.digit[0] = text[0];
    std::copy(text + 2, text + 1 + kSignificantDigits, result.digit.begin() + 1);
    const char* cursor = text + 2 + kSignificantDigits;  // past the 'e'
    const bool negative = *cursor == '-';
    int exponent = 0;
    std::from_chars(cursor + 1, end, exponent);
    result.exponent = (negative ? -exponent : exponent) + 1;
    return result;
}
#endif

}  // namespace

SignificantDigits EighteenSignificantDigits(double magnitude) {
#if defined(__cpp_lib_to_chars)
    // A subnormal goes the integer way: a program built with -ffast-math
    // reads subnormal operands as zero, and the library's conversion with it.
    constexpr std::uint64_t kExponentBits = 0x7FF0'0000'0000'0000;
    if ((BitCast<std::uint64_t>(magnitude) & kExponentBits) != 0) return ByLibrary(magnitude);
#endif
    return EighteenSignificantDigitsByIntegers(magnitude);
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
        n.shiftLeft(static_cast<unsigned>(binaryExponent));
    } else {
        constexpr std::uint32_t kFivePow13 = 1'220'703'125;
        int fives = -binaryExponent;
        for (; fives >= 13; fives -= 13) n.multiply(kFivePow13);
        std::uint32_t lastFactor = 1;
        for (; fives > 0; --fives) lastFactor *= 5;
        n.multiply(lastFactor);
        scale = binaryExponent;
    }
    const std::string all = n.decimal();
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
