// EighteenSignificantDigits: the magnitude of a double rounded to 18
// significant decimal digits, ties to even, from the double's exact binary
// value, in integer arithmetic alone: one 64 x 128-bit product with a
// precomputed power of ten, and the exact integer expansion of the double
// where that product leaves the rounding undecided (never for magnitudes
// from about 10^-37 to 10^18, whose products are exact). The same digits on
// every platform and under any floating-point flags, with no table of the
// standard library's. It does not cut to shown digits or lay out text:
// FormatScore does.
#pragma once

#include <array>
#include <cstdint>

namespace tavlora {

inline constexpr int kSignificantDigits = 18;

// |value| = 0.d1 d2 ... d18 x 10^exponent; d1 is not '0', trailing '0's are kept.
struct SignificantDigits {
    std::array<char, kSignificantDigits> digit;  // '0'..'9'
    int exponent;
};

// The same digits as one integer, 10^17 <= digits < 10^18:
// |value| = digits x 10^(exponent - 18), the exponent as above.
struct SignificantInteger {
    std::uint64_t digits;
    int exponent;
};

// `magnitude` must be finite and greater than zero. A rounding that carries
// into a 19th digit gives 1 followed by 17 zeros and a higher exponent.
SignificantDigits EighteenSignificantDigits(double magnitude);
SignificantInteger EighteenSignificantInteger(double magnitude);

// The same, always by the exact integer expansion (slow, but plainly exact):
// the fallback above, and a second reference for the tests.
SignificantDigits EighteenSignificantDigitsByIntegers(double magnitude);

}  // namespace tavlora
