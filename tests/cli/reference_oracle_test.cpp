// The x87 model is only worth comparing against if it is right itself: these
// rows hold it to values checked by hand, not taken from any program's
// output: the calculation's score texts and the parser's rounding cases in
// the tables below, the formatter's cut and layout in the table that the
// engine's formatter is held to as well (score_format_rows.h).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "score_format_rows.h"
#include "x87_reference.h"

namespace {

using namespace std::string_literals;

// The rows lean on the x87 format's 64-bit significand and wide exponent range, as 1e4932L does,
// and would not hold for a narrower long double. There the tests are skipped, not failed.
class BatchOracle : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test's body from running at all.
        if (!x87ref::kX87Available) GTEST_SKIP() << "long double is not the x87 extended format here";
    }
};

TEST_F(BatchOracle, WholeCalculations) {
    struct Row {
        std::array<const char*, 3> nets;
        // A score that was not reached is nullopt, but one worked out before the failure stays:
        // with 2e308 as the third net the first score is 8.215E307 and the other two are missing.
        std::array<std::optional<std::string>, 3> outputs;
        std::optional<std::string> error;
    };
    const std::string overflow = "Floating point overflow";
    // Nets are not clamped: -10 and 100 go through like others. Overflow can also come from the
    // sum of nets that each fit: 9e307 three times gives 1.618E308, so 15e307 three times would
    // give about 2.7E308, past the largest double of about 1.8E308.
    const Row rows[] = {
        {{"0", "0", "0"}, {"15.520", "-0.960", "7.813"}, {}},
        {{"21.99", "15.82", "53.26"}, {"63.180", "62.250", "63.250"}, {}},
        {{"40", "30", "60"}, {"88.010", "78.900", "83.990"}, {}},
        {{"80", "80", "80"}, {"159.300", "124.200", "142.300"}, {}},
        {{"-10", "-10", "-10"}, {"-2.460", "-16.610", "-9.001"}, {}},
        {{"100", "100", "100"}, {"195.300", "155.500", "176.000"}, {}},
        {{"12.75", "8.5", "41"}, {"46.800", "45.260", "46.560"}, {}},
        {{"9e307", "9e307", "9e307"}, {"1.618E308", "1.409E308", "1.513E308"}, {}},
        {{"1e-4940", "0", "0"}, {"15.520", "-0.960", "7.813"}, {}},
        {{"1e309", "0", "0"}, {}, overflow},
        {{"15e307", "15e307", "15e307"}, {}, overflow},
        {{"0", "0", "2e308"}, {"8.215E307", std::nullopt, std::nullopt}, overflow},
        {{"0", "x", "0"}, {}, "'x' is not a valid floating point value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.nets[0]) + " " + row.nets[1] + " " + row.nets[2]);
        const x87ref::Outcome outcome = x87ref::Calculate({row.nets[0], row.nets[1], row.nets[2]}, ".");
        EXPECT_EQ(outcome.outputs, row.outputs);
        EXPECT_EQ(outcome.error, row.error);
    }
}

TEST_F(BatchOracle, StandardScoresAreTheStoredDoubles) {
    // Means give exactly 50: the parsed mean is the model's mean.
    for (int section = 1; section <= 3; ++section) {
        const char* mean = section == 1 ? "21.99" : section == 2 ? "15.82" : "53.26";
        // The comparison is exact, and an empty result fails it too, as an empty optional equals
        // no number.
        EXPECT_EQ(x87ref::StandardScore(x87ref::Parse(mean, ".").value, section), 50.0);
    }
    // Overflow thresholds of the standard scores (about 1.886, 2.055, 2.864 x 10^308).
    EXPECT_TRUE(x87ref::StandardScore(x87ref::Parse("1.885e308", ".").value, 1).has_value());
    // The net itself still parses, as the extended format reaches about 1.19e4932; it is the score
    // that no longer fits a double. Each pair of nets encloses its section's threshold from both
    // sides.
    EXPECT_FALSE(x87ref::StandardScore(x87ref::Parse("1.887e308", ".").value, 1).has_value());
    EXPECT_TRUE(x87ref::StandardScore(x87ref::Parse("2.054e308", ".").value, 2).has_value());
    EXPECT_FALSE(x87ref::StandardScore(x87ref::Parse("2.056e308", ".").value, 2).has_value());
    EXPECT_TRUE(x87ref::StandardScore(x87ref::Parse("2.863e308", ".").value, 3).has_value());
    EXPECT_FALSE(x87ref::StandardScore(x87ref::Parse("2.865e308", ".").value, 3).has_value());
}

TEST_F(BatchOracle, ParsingRoundsStepByStep) {
    struct Row {
        // A std::string and not a C string, because one row has a NUL in its middle, where parsing
        // stops and gives 1.
        std::string text;
        const char* mark;
        std::optional<long double> value;
    };
    // The long row in numbers: the first 20 digits are held exactly, and times ten they end in
    // 900, halfway between the neighbours 896 and 904. The tie goes to the even one, 896, and
    // adding the last digit, 1, rounds back to it. Rounding 901 just once would give 904.
    const Row rows[] = {
        {"12,5", ",", 12.5L},
        {"  12,5 ", ",", 12.5L},
        {"12.5", ",", std::nullopt},
        {"1.000", ",", std::nullopt},
        {",e5", ",", 0.0L},
        {"1e", ",", 1.0L},
        {"1E+", ",", 1.0L},
        {"1e0004", ",", 10000.0L},
        {"1,5E-3", ",", 0.0015L},
        {"1e0500", ",", 1e500L},
        {"1e05000", ",", std::nullopt},
        {"1e4932", ",", 1e4932L},
        {"1e4933", ",", std::nullopt},
        {"1,2e4932", ",", std::nullopt},
        {"1e-4999", ",", 0.0L},
        // The digits overflow before the scale could make the value zero.
        {"," + std::string(5200, '9'), ",", std::nullopt},
        {"," + std::string(5200, '0') + "1", ",", 0.0L},
        {"99999999999999999999", ",", 1e20L},
        // Accumulation rounds at the 20th digit, not at the end.
        {"123456789012345678901", ",", 123456789012345678896.0L},
        {"1\0"
         "5"s,
         ",", 1.0L},
        {"\xD9\xAB"
         "5",
         "\xD9\xAB", 0.5L},
        {"\xD9"
         "5",
         "\xD9\xAB", std::nullopt},
        {"- 1", ",", std::nullopt},
        {"", ",", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const x87ref::ParseResult result = x87ref::Parse(row.text, row.mark);
        // Fatal on purpose: had the parser accepted a text that the row rejects, the lines below
        // would read an empty optional.
        ASSERT_EQ(result.ok, row.value.has_value());
        if (result.ok) {
            EXPECT_EQ(result.value, *row.value);
        }
    }
    // Kept out of the table because -0 equals 0, so only the sign bit tells them apart.
    const x87ref::ParseResult negativeZero = x87ref::Parse("-,", ",");
    EXPECT_TRUE(negativeZero.ok);
    EXPECT_TRUE(negativeZero.value == 0);
    EXPECT_TRUE(floatbits::SignBit(negativeZero.value));
    const x87ref::ParseResult subnormal = x87ref::Parse("1e-4940", ",");
    // Below the smallest normal value, about 3.4e-4932, yet not flushed to zero, unlike 1e-4999 in
    // the table.
    EXPECT_TRUE(subnormal.ok && subnormal.value > 0 && subnormal.value < std::numeric_limits<long double>::min());
}

TEST_F(BatchOracle, FormattingCutsAndLaysOut) {
    for (const testsupport::ScoreFormatRow& row : testsupport::kScoreFormatRows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(x87ref::Format(row.value, 4, 3, "."), row.text);
        EXPECT_EQ(x87ref::Format(row.value, 4, 3, ","), testsupport::WithMark(row.text, ","));
    }
    // With 0 as the third argument the mark goes as well, and 78.6 is rounded up, not cut to 78.
    EXPECT_EQ(x87ref::Format(78.6, 4, 0, "."), "79");
}

}  // namespace
