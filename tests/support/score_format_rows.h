// The hand-checked table of the scores' own format (FormatScore at precision
// 4, digits 3): the cut and its ties, the carries into the scientific form,
// signs, infinities and NaNs. The engine's formatter and the x87 reference
// model are both held to it, so the two are checked against one table.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace testsupport {

inline constexpr double kScoreFormatInf = std::numeric_limits<double>::infinity();
inline constexpr double kScoreFormatMax = std::numeric_limits<double>::max();

// One value and its text at precision 4, digits 3, with "." where the mark
// goes, and what the row shows.
struct ScoreFormatRow {
    double value;
    const char* text;
    const char* what;
};

inline const ScoreFormatRow kScoreFormatRows[] = {
    {0.0, "0.000", "zero with all its decimals"},
    {-0.0, "0.000", "zero never gets a sign"},
    {15.52361, "15.520", "four significant digits win over three decimals"},
    {78.125, "78.130", "an exact tie at the cut goes up"},
    {78.1249999, "78.120", "just below the tie goes down"},
    {2.0625, "2.063", "an exact tie goes up, not to the even digit"},
    {1.2345, "1.234", "the nearest double lies below the tie"},
    {99.99951, "100.000", "the carry runs through every digit"},
    {100.04, "100.000", "three integer digits leave one significant decimal"},
    {999.95, "1000.000", "the carry reaches four integer digits: still fixed"},
    {1000.4, "1000.000", "four integer digits leave no significant decimal"},
    {1234.56, "1235.000", "the cut falls on the units digit"},
    {9999.4, "9999.000", "the largest fixed-form text"},
    {9999.5, "1E004", "the carry reaches five integer digits: scientific"},
    {9999.6, "1E004", "as above"},
    {12345.6, "1.235E004", "three exponent digits, no plus sign"},
    {123000.0, "1.23E005", "trailing zeros dropped from the scientific form"},
    {1e20, "1E020", "leading zeros in the exponent"},
    {kScoreFormatMax, "1.798E308", "the longest exponent of a double"},
    {-5.12349, "-5.123", "a negative value keeps its sign"},
    {-12345.6, "-1.235E004", "a sign in the scientific form"},
    {0.5, "0.500", "integer part 0 below 1"},
    {0.0005, "0.001", "the nearest double lies just above the tie"},
    {-0.0005, "-0.001", "the same below zero"},
    {0.00049, "0.000", "below the tie at the third decimal"},
    {-0.0004, "0.000", "a negative value that rounds to zero loses its sign"},
    {1e-5, "0.000", "too small to reach the third decimal"},
    {kScoreFormatInf, "INF", "positive infinity"},
    {-kScoreFormatInf, "-INF", "negative infinity"},
    {std::numeric_limits<double>::quiet_NaN(), "NAN", "NaN"},
    {-std::numeric_limits<double>::quiet_NaN(), "NAN", "NaN is never signed"},
    // NaNs of every kind, made from their bits: the smallest and largest
    // payloads, signalling and quiet, either sign.
    {std::bit_cast<double>(std::uint64_t{0x7FF0'0000'0000'0001}), "NAN", "signalling NaN, payload 1"},
    {std::bit_cast<double>(std::uint64_t{0xFFF0'0000'0000'0001}), "NAN", "negative signalling NaN"},
    {std::bit_cast<double>(std::uint64_t{0x7FFF'FFFF'FFFF'FFFF}), "NAN", "largest payload"},
    {std::bit_cast<double>(std::uint64_t{0xFFF8'0000'0000'0000}), "NAN", "the default NaN, signed"},
    // The exact value 1.06049999999999999822... rounds to the 18-digit form
    // 1.06050000000000000, a tie at the cut: it goes up, where rounding the
    // exact value would go down.
    {1.0605, "1.061", "a tie in the 18-digit form, exact value below it"},
    {99999.5, "1E005", "the carry adds a sixth integer digit"},
};

// `text` with `mark` wherever it has ".".
inline std::string WithMark(std::string_view text, std::string_view mark) {
    std::string out;
    for (const char c : text) {
        if (c == '.') {
            out.append(mark);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace testsupport
