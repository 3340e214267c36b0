// The two wide integer steps that the exact arithmetic is built on: the full
// 128-bit product of two 64-bit integers, and the 64-bit quotient and
// remainder of a 128-bit integer by a 64-bit one. Each comes in two forms that
// give the same bits: the compiler's unsigned __int128 where it has one (a
// single multiplication, and the processor's own division, on 64-bit
// processors), and portable code on 32-bit halves for any other compiler
// and for WebAssembly.
// Multiply64To128 and Divide128By64 are the form the build uses; the tests
// hold the two forms against each other. Nothing here rounds.
#pragma once

#include <cstdint>

namespace tavlora {

struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

constexpr U128 Multiply64To128Portable(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFF'FFFF;
    const std::uint64_t aLo = a & kLow32;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & kLow32;
    const std::uint64_t bHi = b >> 32;
    const std::uint64_t p00 = aLo * bLo;
    const std::uint64_t p01 = aLo * bHi;
    const std::uint64_t p10 = aHi * bLo;
    const std::uint64_t p11 = aHi * bHi;
    // Sum of three 32-bit quantities: cannot overflow 64 bits.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return U128{p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow32)};
}

// floor((high:low) / divisor) and the remainder, for a divisor with bit 63
// set and high < divisor (so the quotient fits 64 bits). Two steps of
// schoolbook division in base 2^32; with a two-digit divisor the estimate
// test below is exact, so each digit needs at most two corrections.
constexpr std::uint64_t Divide128By64Portable(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                              std::uint64_t& remainder) {
    constexpr std::uint64_t kLow32 = 0xFFFF'FFFF;
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32;
    const std::uint64_t d0 = divisor & kLow32;
    const std::uint64_t n1 = low >> 32;
    const std::uint64_t n0 = low & kLow32;

    std::uint64_t q1 = high / d1;
    std::uint64_t rhat = high - q1 * d1;
    while (q1 >= kBase || q1 * d0 > ((rhat << 32) | n1)) {
        --q1;
        rhat += d1;
        if (rhat >= kBase) break;
    }
    // The true partial remainder is below the divisor; the wrap-around of
    // the unsigned arithmetic cancels out.
    const std::uint64_t partial = (high << 32) + n1 - q1 * divisor;

    std::uint64_t q0 = partial / d1;
    rhat = partial - q0 * d1;
    while (q0 >= kBase || q0 * d0 > ((rhat << 32) | n0)) {
        --q0;
        rhat += d1;
        if (rhat >= kBase) break;
    }
    remainder = (partial << 32) + n0 - q0 * divisor;
    return (q1 << 32) | q0;
}

// The reciprocal of a divisor with bit 63 set, for dividing by it many
// times: floor((2^128 - 1) / divisor) - 2^64, which fits 64 bits. Computed
// once (at compile time for a constant), by the portable division.
constexpr std::uint64_t ReciprocalOf(std::uint64_t divisor) {
    std::uint64_t remainder = 0;
    // 2^128 - 1 - 2^64 * divisor is (~divisor : ~0), and ~divisor < divisor.
    return Divide128By64Portable(~divisor, ~std::uint64_t{0}, divisor, remainder);
}

// The same quotient and remainder as Divide128By64 (same contract), by the
// divisor's reciprocal and two multiplications instead of a division
// (Moeller and Granlund, "Improved division by invariant integers", 2011,
// algorithm 4): the candidate quotient is exact, one too large (then the
// wrapped remainder exceeds the low product word) or, rarely, one too small
// (then the remainder is still at least the divisor). The arithmetic wraps
// modulo 2^64 throughout, as the algorithm means it to. `Product` is the
// 64 x 64 -> 128-bit step.
template <U128 (*Product)(std::uint64_t, std::uint64_t)>
constexpr std::uint64_t Divide128By64WithReciprocal(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                                    std::uint64_t reciprocal, std::uint64_t& remainder) {
    const U128 estimate = Product(reciprocal, high);
    const std::uint64_t q0 = estimate.lo + low;
    std::uint64_t q1 = estimate.hi + high + (q0 < low ? 1u : 0u) + 1;
    std::uint64_t r = low - q1 * divisor;
    const std::uint64_t tooLarge = r > q0 ? 1u : 0u;
    q1 -= tooLarge;
    r += divisor & (0 - tooLarge);
    if (r >= divisor) [[unlikely]] {
        ++q1;
        r -= divisor;
    }
    remainder = r;
    return q1;
}

// WebAssembly has no 128-bit product or quotient: there unsigned __int128
// becomes calls into the compiler's run-time library, which are slower than
// the portable form inline.
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
#define TAVLORA_NATIVE_WIDE_INTEGER 1
#else
#define TAVLORA_NATIVE_WIDE_INTEGER 0
#endif

#if TAVLORA_NATIVE_WIDE_INTEGER
inline constexpr bool kNativeWideInteger = true;

__extension__ using NativeU128 = unsigned __int128;

constexpr U128 Multiply64To128Native(std::uint64_t a, std::uint64_t b) {
    const NativeU128 product = static_cast<NativeU128>(a) * b;
    return U128{static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

// The same contract as the portable form.
constexpr std::uint64_t Divide128By64Native(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                            std::uint64_t& remainder) {
    const NativeU128 dividend = (static_cast<NativeU128>(high) << 64) | low;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = low - quotient * divisor;  // exact modulo 2^64, and below the divisor
    return quotient;
}

constexpr U128 Multiply64To128(std::uint64_t a, std::uint64_t b) { return Multiply64To128Native(a, b); }
constexpr std::uint64_t Divide128By64(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                      std::uint64_t& remainder) {
    return Divide128By64Native(high, low, divisor, remainder);
}
#else
inline constexpr bool kNativeWideInteger = false;

constexpr U128 Multiply64To128(std::uint64_t a, std::uint64_t b) { return Multiply64To128Portable(a, b); }
constexpr std::uint64_t Divide128By64(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                                      std::uint64_t& remainder) {
    return Divide128By64Portable(high, low, divisor, remainder);
}
#endif

}  // namespace tavlora
