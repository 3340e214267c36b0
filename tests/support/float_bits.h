// Tells NaNs and infinities from finite values by their bits. The test models
// and checks use these instead of std::isnan / std::isinf because a build with
// -ffast-math (-ffinite-math-only) may fold those to false; the bits do not
// lie under any flags. It does not convert or compare values.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace floatbits {

inline constexpr std::uint64_t kDoubleExponent = 0x7FF0'0000'0000'0000;
inline constexpr std::uint64_t kDoubleFraction = 0x000F'FFFF'FFFF'FFFF;

inline bool IsFinite(double value) {
    return (std::bit_cast<std::uint64_t>(value) & kDoubleExponent) != kDoubleExponent;
}
inline bool IsNaN(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits & kDoubleExponent) == kDoubleExponent && (bits & kDoubleFraction) != 0;
}
inline bool IsInf(double value) { return !IsFinite(value) && !IsNaN(value); }

inline bool SignBit(double value) { return (std::bit_cast<std::uint64_t>(value) >> 63) != 0; }

// The sign bit and 15-bit exponent of a long double in the x87 format (bytes
// 8 and 9) or in IEEE binary128 (the top 16 bits, at either end by byte
// order). Only for a long double wider than double.
inline unsigned LongDoubleSignExponent(long double value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        return bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    } else if constexpr (std::endian::native == std::endian::little) {
        return bytes[sizeof value - 2] | (static_cast<unsigned>(bytes[sizeof value - 1]) << 8);
    } else {
        return (static_cast<unsigned>(bytes[0]) << 8) | bytes[1];
    }
}

inline constexpr bool kLongDoubleIsDouble =
    std::numeric_limits<long double>::digits == std::numeric_limits<double>::digits;

inline bool IsFinite(long double value) {
    if constexpr (kLongDoubleIsDouble) return IsFinite(static_cast<double>(value));
    return (LongDoubleSignExponent(value) & 0x7FFF) != 0x7FFF;
}
inline bool SignBit(long double value) {
    if constexpr (kLongDoubleIsDouble) return SignBit(static_cast<double>(value));
    return (LongDoubleSignExponent(value) & 0x8000) != 0;
}

}  // namespace floatbits
