// FormatScore: writes a double with at most `precision` significant digits
// and exactly `digits` decimals, or in a scientific form when the integer
// part needs more than `precision` digits. Rounding works on the exact
// 18-digit decimal form of the double, with ties at the cut going up. A pure
// function of its arguments and the mark; it never fails.
// `precision` is held to 2..18 and `digits` to 0..18: a negative `digits`
// means no decimals, not a cut left of the decimal point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavlora {

// Formats with `decimalMark`, which the caller gives (the engine keeps no mark)
// and which is written as it is: the rule for marks is the caller's.
std::string FormatScore(double value, int precision, int digits, std::string_view decimalMark);

// The longest text, less the mark's bytes: a sign, 18 integer digits, and 18
// decimals.
inline constexpr std::size_t kScoreTextMaxBytes = 1 + 18 + 18;

// The same text written at `out`, which has room for kScoreTextMaxBytes +
// decimalMark.size() bytes; returns the end. For callers that put the text
// into a buffer of their own (the batch forms).
char* FormatScoreTo(double value, int precision, int digits, std::string_view decimalMark, char* out);

}  // namespace tavlora
