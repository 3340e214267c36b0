// EighteenSignificantDigits: the magnitude of a double rounded to 18
// significant decimal digits, ties to even, from the double's exact binary
// value. It works in exact integer arithmetic (the value m * 2^e is written
// out in full as decimal digits, then rounded once), so the result is the
// same on every platform and needs no floating-point formatting from the
// library. It does not cut to shown digits or lay out text: FormatScore does.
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

}  // namespace tavlora
