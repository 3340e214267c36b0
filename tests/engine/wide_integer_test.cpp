// The wide integer steps: the portable 32-bit form against a bit-by-bit
// model (shift and add, shift and subtract), and the compiler's unsigned
// __int128 form, where the build has one, against the portable form, on
// boundary operands and seeded random ones.
#include "wide_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace tavlora {
namespace {

constexpr std::uint64_t kTop = 0x8000'0000'0000'0000;
constexpr std::uint64_t kOnes = 0xFFFF'FFFF'FFFF'FFFF;

// a * b one bit of b at a time.
U128 ModelProduct(std::uint64_t a, std::uint64_t b) {
    U128 sum{0, 0};
    for (int bit = 0; bit < 64; ++bit) {
        if (((b >> bit) & 1) == 0) continue;
        const std::uint64_t lo = bit == 0 ? a : a << bit;
        const std::uint64_t hi = bit == 0 ? 0 : a >> (64 - bit);
        sum.lo += lo;
        sum.hi += hi + (sum.lo < lo ? 1u : 0u);
    }
    return sum;
}

// (high:low) / divisor by restoring division, one quotient bit at a time.
std::uint64_t ModelQuotient(std::uint64_t high, std::uint64_t low, std::uint64_t divisor, std::uint64_t& remainder) {
    std::uint64_t r = high;
    std::uint64_t q = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (r >> 63) != 0;  // r * 2 would leave 64 bits: then it exceeds the divisor
        r = (r << 1) | ((low >> bit) & 1);
        q <<= 1;
        if (carry || r >= divisor) {
            r -= divisor;
            q |= 1;
        }
    }
    remainder = r;
    return q;
}

std::vector<std::uint64_t> Boundaries() {
    return {0,
            1,
            2,
            3,
            0xFFFF'FFFF,
            0x1'0000'0000,
            0x1'0000'0001,
            kTop,
            kTop + 1,
            kTop - 1,
            kOnes,
            kOnes - 1,
            0xFFFF'FFFF'0000'0000,
            0x8000'0000'FFFF'FFFF,
            0xA000'0000'0000'0000,
            0xC90F'DAA2'2168'C235};
}

struct Division {
    std::uint64_t high, low, divisor;
};

// Dividends and divisors inside the contract: the divisor's top bit set,
// high below it; the boundary cases are the quotient estimate's corrections.
std::vector<Division> Divisions() {
    std::vector<Division> cases;
    const std::uint64_t divisors[] = {kTop,
                                      kTop + 1,
                                      kOnes,
                                      kOnes - 1,
                                      0x8000'0000'FFFF'FFFF,
                                      0xFFFF'FFFF'0000'0000,
                                      0xA7C5'AC47'1B47'8423,
                                      0x8000'0001'0000'0000};
    for (const std::uint64_t d : divisors) {
        for (const std::uint64_t high : {std::uint64_t{0}, std::uint64_t{1}, d - 1, d >> 1, (d >> 1) + 1}) {
            for (const std::uint64_t low : Boundaries()) cases.push_back({high, low, d});
        }
    }
    std::mt19937_64 random(0x51DE'0128);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t d = random() | kTop;
        std::uint64_t high = random() % d;
        if (i % 4 == 0) high = d - 1 - (random() >> (random() % 64)) % d;  // the largest quotients
        cases.push_back({high, random(), d});
    }
    return cases;
}

TEST(WideInteger, PortableProductIsTheModels) {
    std::mt19937_64 random(0x51DE'0127);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
    for (const std::uint64_t a : Boundaries()) {
        for (const std::uint64_t b : Boundaries()) pairs.emplace_back(a, b);
    }
    for (int i = 0; i < 20'000; ++i) pairs.emplace_back(random() >> (random() % 64), random());
    for (const auto& [a, b] : pairs) {
        const U128 ours = Multiply64To128Portable(a, b);
        const U128 model = ModelProduct(a, b);
        ASSERT_EQ(ours.hi, model.hi) << std::hex << a << " * " << b;
        ASSERT_EQ(ours.lo, model.lo) << std::hex << a << " * " << b;
    }
}

TEST(WideInteger, PortableQuotientIsTheModels) {
    int checked = 0;
    for (const Division& c : Divisions()) {
        if (++checked > 40'000) break;  // the model is slow; the native comparison below takes all cases
        std::uint64_t ours = 0, model = 0;
        const std::uint64_t q = Divide128By64Portable(c.high, c.low, c.divisor, ours);
        ASSERT_EQ(q, ModelQuotient(c.high, c.low, c.divisor, model))
            << std::hex << c.high << ":" << c.low << " / " << c.divisor;
        ASSERT_EQ(ours, model);
    }
}

// The division by a prepared reciprocal against the portable division, with
// both product steps, on every case; and the reciprocal itself against its
// definition, (2^64 + r) * d <= 2^128 - 1 < (2^64 + r + 1) * d.
TEST(WideInteger, QuotientByReciprocalIsThePortableOne) {
    for (const Division& c : Divisions()) {
        const std::uint64_t reciprocal = ReciprocalOf(c.divisor);
        std::uint64_t expected = 0, portable = 0, chosen = 0;
        const std::uint64_t q = Divide128By64Portable(c.high, c.low, c.divisor, expected);
        ASSERT_EQ(Divide128By64WithReciprocal<Multiply64To128Portable>(c.high, c.low, c.divisor, reciprocal, portable),
                  q)
            << std::hex << c.high << ":" << c.low << " / " << c.divisor;
        ASSERT_EQ(portable, expected);
        ASSERT_EQ(Divide128By64WithReciprocal<Multiply64To128>(c.high, c.low, c.divisor, reciprocal, chosen), q);
        ASSERT_EQ(chosen, expected);
    }
    for (const std::uint64_t d : {kTop, kTop + 1, kOnes, kOnes - 1, std::uint64_t{0xDC14'7AE1'47AE'147B}}) {
        const U128 rd = ModelProduct(ReciprocalOf(d), d);
        // (2^64 + r) * d = d * 2^64 + r * d lies in [2^128 - d, 2^128 - 1]:
        // its high word is all ones and one more d carries out of the low word.
        ASSERT_EQ(rd.hi, kOnes - d) << std::hex << d;
        ASSERT_LT(rd.lo + d, rd.lo) << std::hex << d;
    }
}

TEST(WideInteger, NativeFormIsThePortableOne) {
#if TAVLORA_NATIVE_WIDE_INTEGER
    static_assert(kNativeWideInteger);
    std::mt19937_64 random(0x51DE'0129);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random();
        const U128 native = Multiply64To128Native(a, b);
        const U128 portable = Multiply64To128Portable(a, b);
        ASSERT_EQ(native.hi, portable.hi);
        ASSERT_EQ(native.lo, portable.lo);
    }
    for (const Division& c : Divisions()) {
        std::uint64_t native = 0, portable = 0;
        ASSERT_EQ(Divide128By64Native(c.high, c.low, c.divisor, native),
                  Divide128By64Portable(c.high, c.low, c.divisor, portable))
            << std::hex << c.high << ":" << c.low << " / " << c.divisor;
        ASSERT_EQ(native, portable);
    }
#else
    // A build without the native form (no unsigned __int128, or WebAssembly)
    // has the portable form only,
    // which the two tests above check.
    static_assert(!kNativeWideInteger);
    EXPECT_EQ(Multiply64To128(kOnes, kOnes).hi, kOnes - 1);
#endif
}

}  // namespace
}  // namespace tavlora
