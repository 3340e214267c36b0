// DecimalMarkFromSymbol: the one-character rule for a decimal mark, kept by
// every caller that hands the engine a mark (the platform layer, the CLI's
// option, the page).
#include "decimal_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlora {
namespace {

struct SymbolRow {
    std::string symbol;
    std::string mark;
};

TEST(DecimalMarkFromSymbol, KeepsExactlyOneWellFormedCharacter) {
    const std::vector<SymbolRow> rows = {
        {",", ","},
        {".", "."},
        {"'", "'"},
        {"\xD9\xAB", "\xD9\xAB"},                  // U+066B ARABIC DECIMAL SEPARATOR
        {"\xE2\x80\xA4", "\xE2\x80\xA4"},          // U+2024 ONE DOT LEADER
        {"\xF0\x9D\x9F\x99", "\xF0\x9D\x9F\x99"},  // a four-byte character
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF, the last one
        {"", "."},                                 // the settings give nothing
        {std::string("\0", 1), "."},
        {std::string("\0,", 2), "."},
        {std::string(",\0", 2), "."},
        {",,", "."},
        {", ", "."},
        {"ab", "."},
        {"\xD9", "."},  // a sequence cut short
        {"\xE2\x80", "."},
        {"\xD9\xAB,", "."},  // a character and one more byte
        {"\xD9\x41", "."},   // a lead without its continuation
        {"\xAB", "."},       // a continuation byte alone
        {"\xC0\xAC", "."},   // overlong ','
        {"\xC1\x80", "."},
        {"\xE0\x80\x80", "."},      // overlong NUL
        {"\xE0\x9F\xBF", "."},      // overlong U+07FF
        {"\xED\xA0\x80", "."},      // a surrogate
        {"\xF0\x8F\xBF\xBF", "."},  // overlong U+FFFF
        {"\xF4\x90\x80\x80", "."},  // past U+10FFFF
        {"\xF5\x80\x80\x80", "."},
        {"\xFF", "."},
    };
    for (const SymbolRow& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.symbol));
        EXPECT_EQ(DecimalMarkFromSymbol(row.symbol), row.mark);
    }
}

}  // namespace
}  // namespace tavlora
