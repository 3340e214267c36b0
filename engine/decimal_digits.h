// EighteenSignificantDigits: the magnitude of a double rounded to 18
// significant decimal digits, ties to even, from the double's exact binary
// value. Where the standard library has floating-point std::to_chars
// (correctly rounded, and fast) it asks that; elsewhere (libc++ 13, the
// WebAssembly build) and for subnormals it works in exact integer arithmetic
// (the value m * 2^e written out in full as decimal digits, then rounded
// once). Both give the same digits, so the result is the same on every
// platform. It does not cut to shown digits or lay out text: FormatScore does.
#pragma once

#include <array>

namespace tavlora {

inline constexpr int kSignificantDigits = 18;

// |value| = 0.d1 d2 ... d18 x 10^exponent; d1 is not '0', trailing '0's are kept.
struct SignificantDigits {
    std::array<char, kSignificantDigits> digit;  // '0'..'9'
    int exponent;
};

// `magnitude` must be finite and greater than zero. A rounding that carries
// into a 19th digit gives 1 followed by 17 zeros and a higher exponent.
SignificantDigits EighteenSignificantDigits(double magnitude);

// The same, always by the exact integer expansion: what the build without
// floating-point std::to_chars uses, kept callable so that every build's
// tests can compare it with the library.
SignificantDigits EighteenSignificantDigitsByIntegers(double magnitude);

}  // namespace tavlora
