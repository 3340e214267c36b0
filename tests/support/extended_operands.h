// Seeded operands for the Extended operations, aimed at the places where a
// rounding goes wrong: ties and near-ties, carries, cancellation, both ends of
// the exponent range, subnormals and specials. Shared by the differential
// tests and the golden-table generator; it computes nothing itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "extended.h"

namespace tavlora::operands {

inline constexpr std::uint64_t kTop = 0x8000'0000'0000'0000;
inline constexpr std::uint64_t kOnes = 0xFFFF'FFFF'FFFF'FFFF;

// The raw encoding.
constexpr Extended Raw(std::uint64_t signif, std::uint16_t signExp) { return Extended{signif, signExp}; }

// The raw encoding as "SEXP:SIGNIFICAND" in hex, for failure messages.
inline std::string Hex(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", static_cast<unsigned>(x.signExp),
                  static_cast<unsigned long long>(x.signif));
    return text;
}

enum class Op { Add, Sub, Mul, Div };

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t Bits() { return rng_(); }
    // Not std::uniform_int_distribution, whose draws differ between standard
    // libraries: the golden tables are made from these operands.
    int Uniform(int low, int high) {
        return low + static_cast<int>(rng_() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }

    std::uint64_t Significand() {
        const std::uint64_t r = Bits();
        const int p = Uniform(1, 63);
        switch (Uniform(0, 6)) {
            case 0: return kTop | r;
            case 1: return kTop | (std::uint64_t{1} << (r & 63)) | (Chance(50) ? std::uint64_t{1} << (r >> 58) : 0);
            case 2: return kOnes << p;        // ones, then zeros
            case 3: return kTop | (r >> p);   // zeros after the integer bit
            case 4: return kOnes - (r >> p);  // just under all ones
            case 5: {                         // a tie or near-tie at bit p
                const std::uint64_t tie = ((kTop | r) & (kOnes << p)) | (std::uint64_t{1} << (p - 1));
                return (tie + static_cast<std::uint64_t>(Uniform(-1, 1))) | kTop;
            }
            default: return kTop | (r & (kOnes << p));  // short significand
        }
    }

    // An unbiased exponent from the whole range, weighted to its ends.
    int Exponent() {
        switch (Uniform(0, 4)) {
            case 0: return Uniform(-16445, 16383);
            case 1: return Uniform(-16445, -16300);
            case 2: return Uniform(16300, 16383);
            default: return Uniform(-70, 70);
        }
    }

    // signif * 2^(exponent - 63) with a random sign, on the subnormal grid
    // below the normal range (where it may become zero).
    Extended Finite(int exponent, std::uint64_t signif) {
        const std::uint16_t sign = Chance(50) ? 0x8000 : 0;
        const int biased = exponent + kExtendedBias;
        if (biased >= 0x7FFF) {
            return Raw(kTop, static_cast<std::uint16_t>(sign | 0x7FFF));
        }
        if (biased <= 0) {
            const int shift = 1 - biased;
            return Raw(shift >= 64 ? 0 : signif >> shift, sign);
        }
        return Raw(signif, static_cast<std::uint16_t>(sign | biased));
    }

    Extended Special() {
        const std::uint16_t sign = Chance(50) ? 0x8000 : 0;
        static constexpr std::uint64_t kPayloads[] = {0xC000'0000'0000'0000, 0xC000'0000'0000'0001,
                                                      0x8000'0000'0000'0001, 0xFFFF'FFFF'FFFF'FFFF};
        switch (Uniform(0, 3)) {
            case 0: return Raw(0, sign);
            case 1: return Raw(kTop, static_cast<std::uint16_t>(sign | 0x7FFF));
            case 2: return Raw(kPayloads[Uniform(0, 3)], static_cast<std::uint16_t>(sign | 0x7FFF));
            default: return Raw(Bits() >> Uniform(1, 63), sign);  // subnormal
        }
    }

    Extended WithSpecials(Extended x) { return Chance(2) ? Special() : x; }

    // An exponent for a that keeps b's exponent in range.
    // For a product, b's exponent is target - a's; for a quotient, a's - target.
    int ExponentWith(int target, bool product) {
        const int low = std::max(-16445, product ? target - 16383 : target - 16445);
        const int high = std::min(16383, product ? target + 16445 : target + 16383);
        return Uniform(low, high);
    }

    std::pair<Extended, Extended> Operands(Op op) {
        int expA = Exponent();
        int expB = 0;
        std::uint64_t sigA = Significand();
        std::uint64_t sigB = Significand();
        switch (op) {
            case Op::Add:
            case Op::Sub:
                expB = Chance(20) ? Exponent() : expA + Uniform(-70, 70);
                if (Chance(25)) {  // near-cancellation
                    expB = expA + Uniform(-1, 1);
                    sigB = sigA ^ (Bits() >> Uniform(1, 63));
                    sigB |= kTop;
                }
                expB = std::clamp(expB, -16445, 16383);
                break;
            case Op::Mul: {
                const int target = Exponent();  // exponent of the product
                expA = ExponentWith(target, true);
                expB = target - expA;
                break;
            }
            case Op::Div: {
                const int target = Exponent();  // exponent of the quotient
                expA = ExponentWith(target, false);
                expB = expA - target;
                break;
            }
        }
        return {WithSpecials(Finite(expA, sigA)), WithSpecials(Finite(expB, sigB))};
    }

private:
    std::mt19937_64 rng_;
};

}  // namespace tavlora::operands
