// The Calculate sequence: scores of known nets to the shown text, the order
// of field reads and writes, and where each error stops the calculation.
#include "calculate_scores.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculation_order.h"
#include "errors.h"
#include "float_bits.h"
#include "parse_net.h"

namespace {

using tavlora::CalculateScores;

// Stands in for the window's six fields and records every access in order.
struct Fields {
    std::array<std::string, 3> inputs;
    // The outputs start as "0", a text that none of the expected scores has, so a field that was
    // never written can be told from one that was.
    std::array<std::string, 3> outputs{"0", "0", "0"};
    // Holds "read n" and "write n" in the order of the calls. Inputs and outputs are both numbered
    // from 1 to 3.
    std::vector<std::string> log;
    std::string mark = ".";

    void Calculate() {
        CalculateScores(
            [this](int field) {
                // The access is logged before the field is touched, so the log is complete even
                // when the calculation throws right after the read.
                log.push_back("read " + std::to_string(field));
                // Field numbers start at 1 and the array at 0. at() throws for a number outside 1
                // to 3, and a 0 becomes a huge index and is caught as well.
                return inputs.at(static_cast<std::size_t>(field) - 1);
            },
            [this](int field, const std::string& text) {
                log.push_back("write " + std::to_string(field));
                outputs.at(static_cast<std::size_t>(field) - 1) = text;
            },
            mark);
    }
};

// Swaps '.' for the mark in a text written with a point.
std::string WithMark(std::string text, char mark) {
    // With '.' as the mark the text comes back unchanged, so the tests can use this for both
    // marks.
    for (char& c : text) {
        if (c == '.') c = mark;
    }
    return text;
}

struct ScoreRow {
    std::array<const char*, 3> nets;
    std::array<double, 3> standard;  // to six decimals
    std::array<const char*, 3> texts;
};

// The texts show four significant digits, filled up with zeros to three decimals: 159.300 and
// 15.520, but 7.813. The second row holds the section means, which give 50 throughout. The last
// two rows go to the ends of the range: 9e307 needs the exponent form, and 1e-4940, far below the
// smallest double, must act like 0.
const ScoreRow kScoreRows[] = {
    {{"0", "0", "0"}, {29.037178, 36.159230, 16.566227}, {"15.520", "-0.960", "7.813"}},
    {{"21.99", "15.82", "53.26"}, {50, 50, 50}, {"63.180", "62.250", "63.250"}},
    {{"40", "30", "60"}, {67.168732, 62.405949, 54.231011}, {"88.010", "78.900", "83.990"}},
    {{"80", "80", "80"}, {105.300286, 106.150481, 66.785938}, {"159.300", "124.200", "142.300"}},
    {{"-10", "-10", "-10"}, {19.504290, 27.410324, 10.288763}, {"-2.460", "-16.610", "-9.001"}},
    {{"100", "100", "100"}, {124.366063, 123.648294, 79.340866}, {"195.300", "155.500", "176.000"}},
    {{"12.75", "8.5", "41"}, {41.191611, 43.595801, 42.303829}, {"46.800", "45.260", "46.560"}},
    {{"9e307", "9e307", "9e307"}, {}, {"1.618E308", "1.409E308", "1.513E308"}},
    {{"1e-4940", "0", "0"}, {29.037178, 36.159230, 16.566227}, {"15.520", "-0.960", "7.813"}},
};

class CalculateScoresTest : public ::testing::TestWithParam<char> {};

TEST_P(CalculateScoresTest, KnownNetsGiveTheirScoreTexts) {
    const char mark = GetParam();
    for (const ScoreRow& row : kScoreRows) {
        Fields fields;
        fields.mark = std::string(1, mark);
        // Both the nets and the expected texts are converted, so that reading and writing have to
        // use the same mark.
        for (std::size_t i = 0; i < 3; ++i) fields.inputs[i] = WithMark(row.nets[i], mark);
        fields.Calculate();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(fields.outputs[i], WithMark(row.texts[i], mark))
                << "nets " << row.nets[0] << ", " << row.nets[1] << ", " << row.nets[2] << " output " << i + 1;
        }
    }
}

TEST_P(CalculateScoresTest, StandardScoresMatchTheModel) {
    const char mark = GetParam();
    // The order matches the columns of ScoreRow, so index i picks a net, its section and its
    // expected score together.
    constexpr tavlora::Section kSections[] = {tavlora::Section::Quantitative1, tavlora::Section::Quantitative2,
                                              tavlora::Section::Verbal};
    for (const ScoreRow& row : kScoreRows) {
        // An empty {} sets the three values to 0, which serves as the sign for a row to be
        // skipped; no other row has a first standard score of 0.
        if (row.standard[0] == 0) continue;  // rows beyond the double range give no T here
        for (std::size_t i = 0; i < 3; ++i) {
            const double t = tavlora::StandardScore(
                tavlora::ParseNet(WithMark(row.nets[i], mark), std::string(1, mark)), kSections[i]);
            // The expected values are rounded to six decimals, so they may be off by half a unit
            // of the sixth, which is 5e-7.
            EXPECT_NEAR(t, row.standard[i], 5e-7) << row.nets[i] << " section " << i + 1;
        }
    }
}

// Each TEST_P above runs twice, once with a point and once with a comma.
INSTANTIATE_TEST_SUITE_P(BothMarks, CalculateScoresTest, ::testing::Values('.', ','));

TEST(CalculateScores, MeansGiveStandardScoresOfExactlyFifty) {
    // These nets have no exact binary form, so no leftover of the conversion may show in the
    // result: the comparison allows no tolerance.
    EXPECT_EQ(tavlora::StandardScore(tavlora::ParseNet("21.99", "."), tavlora::Section::Quantitative1), 50.0);
    EXPECT_EQ(tavlora::StandardScore(tavlora::ParseNet("15.82", "."), tavlora::Section::Quantitative2), 50.0);
    EXPECT_EQ(tavlora::StandardScore(tavlora::ParseNet("53.26", "."), tavlora::Section::Verbal), 50.0);
}

TEST(CalculateScores, ReadsEachInputBeforeItsConversionAndWritesInOrder) {
    Fields fields;
    fields.inputs = {"1", "2", "3"};
    fields.Calculate();
    // All three reads come before the first write, so an input that cannot be read leaves all the
    // outputs as they were.
    const std::vector<std::string> expected{"read 1", "read 2", "read 3", "write 1", "write 2", "write 3"};
    EXPECT_EQ(fields.log, expected);
}

struct ErrorRow {
    std::array<const char*, 3> nets;
    bool convertError;                   // EConvertError, else EOverflow
    std::vector<std::string> log;        // accesses up to the error
    std::array<const char*, 3> outputs;  // the fields afterwards ("0" untouched)
    const char* message;
};

TEST(CalculateScores, ErrorsStopWhereTheyArise) {
    // The log tells where each error arises. 1e309 is too large for a standard score and stops
    // after its own read. Three nets of 15e307 pass that step, but the first composite overflows
    // before a write. In the third row 2e308 is still within the verbal limit and the first
    // composite is written; the second one overflows, and the output already written stays.
    const ErrorRow rows[] = {
        {{"1e309", "0", "0"}, false, {"read 1"}, {"0", "0", "0"}, "Floating point overflow"},
        {{"15e307", "15e307", "15e307"},
         false,
         {"read 1", "read 2", "read 3"},
         {"0", "0", "0"},
         "Floating point overflow"},
        {{"0", "0", "2e308"},
         false,
         {"read 1", "read 2", "read 3", "write 1"},
         {"8.215E307", "0", "0"},
         "Floating point overflow"},
        {{"0", "abc", "0"}, true, {"read 1", "read 2"}, {"0", "0", "0"}, "'abc' is not a valid floating point value"},
        {{"0", "0", "1,5"},
         true,
         {"read 1", "read 2", "read 3"},
         {"0", "0", "0"},
         "'1,5' is not a valid floating point value"},
        // An ordinary net's standard score is computed later, beside the
        // others: a huge net after it still stops the reads at once.
        {{"0", "1e309", "abc"}, false, {"read 1", "read 2"}, {"0", "0", "0"}, "Floating point overflow"},
        {{"1e306", "0", "abc"},
         true,
         {"read 1", "read 2", "read 3"},
         {"0", "0", "0"},
         "'abc' is not a valid floating point value"},
    };
    for (const ErrorRow& row : rows) {
        Fields fields;
        for (std::size_t i = 0; i < 3; ++i) fields.inputs[i] = row.nets[i];
        std::string message;
        // Records which of the two handlers ran, so that a right message from the wrong class
        // still fails.
        bool convertError = false;
        try {
            fields.Calculate();
            ADD_FAILURE() << "no error for " << row.nets[0] << ", " << row.nets[1] << ", " << row.nets[2];
        } catch (const tavlora::EConvertError& error) {
            convertError = true;
            message = error.Message();
        } catch (const tavlora::EOverflow& error) {
            message = error.Message();
            EXPECT_STREQ(error.ClassName(), "EOverflow");
        }
        EXPECT_EQ(convertError, row.convertError) << row.nets[0];
        EXPECT_EQ(message, row.message) << row.nets[0];
        EXPECT_EQ(fields.log, row.log) << row.nets[0];
        // The outputs are compared after the error as well: what was written before it remains,
        // and nothing is put back.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(fields.outputs[i], row.outputs[i]) << row.nets[0];
    }
}

TEST(CalculateScores, AnOverflowLeavesNoTraceInTheNextCalculation) {
    Fields failing;
    // These nets overflow only after the first output has been written, so the calculation is left
    // half done. If it kept any state from that, the ordinary nets that follow would show it.
    failing.inputs = {"0", "0", "2e308"};
    // EMathError is a base of the EOverflow that is thrown here, so the check also covers that
    // link between the classes.
    EXPECT_THROW(failing.Calculate(), tavlora::EMathError);
    Fields ordinary;
    ordinary.inputs = {"40", "30", "60"};
    ordinary.Calculate();
    EXPECT_EQ(ordinary.outputs, (std::array<std::string, 3>{"88.010", "78.900", "83.990"}));
}

TEST(CalculateScores, StandardScoreOverflowThresholdsPerSection) {
    // Just below and above each section's limit on the net's magnitude.
    struct Row {
        const char* net;
        tavlora::Section section;
        bool overflows;
    };
    // The limit follows from the slope of the score. In the first section the score rises from
    // 29.037 at net 0 to 50 at 21.99, about 0.9533 a point, and the largest double, 1.7977e308,
    // divided by that gives about 1.8858e308, which lies between 1.885e308 and 1.887e308. The
    // flatter the slope, the higher the limit, so verbal allows the largest net.
    const Row rows[] = {
        {"1.885e308", tavlora::Section::Quantitative1, false}, {"1.887e308", tavlora::Section::Quantitative1, true},
        {"-1.887e308", tavlora::Section::Quantitative1, true}, {"2.054e308", tavlora::Section::Quantitative2, false},
        {"2.056e308", tavlora::Section::Quantitative2, true},  {"2.863e308", tavlora::Section::Verbal, false},
        {"2.865e308", tavlora::Section::Verbal, true},
    };
    for (const Row& row : rows) {
        // The net is kept as an Extended because most of these values are beyond the double range
        // already; turned into a double first, even those that must pass would be lost.
        const tavlora::Extended net = tavlora::ParseNet(row.net, ".");
        if (row.overflows) {
            EXPECT_THROW(tavlora::StandardScore(net, row.section), tavlora::EOverflow) << row.net;
        } else {
            EXPECT_TRUE(floatbits::IsFinite(tavlora::StandardScore(net, row.section))) << row.net;
        }
    }
}

// The calculation leaves the standard score of a net below 2^1000 for later
// (calculation_order.h), which is sound only if no such net can fail at a
// store point: the largest ones of either sign, in every section, and their
// composites in every pairing.
TEST(CalculateScores, NetsBelowTwoToTheThousandCannotFail) {
    // All 64 significand bits are set, which makes (2 - 2^-63) * 2^999, the last Extended below
    // 2^1000. The value after it has only the top bit set and is exactly 2^1000, so the two stand
    // on either side of the limit.
    const tavlora::Extended largest{0xFFFF'FFFF'FFFF'FFFF, tavlora::kExtendedBias + 999};
    const tavlora::Extended powerOfTwo{0x8000'0000'0000'0000, tavlora::kExtendedBias + 1000};
    EXPECT_TRUE(tavlora::StandardScoreCannotFail(largest));
    EXPECT_TRUE(tavlora::StandardScoreCannotFail(tavlora::ExtendedNegate(largest)));
    // The limit itself is excluded: a net of exactly 2^1000 has to be computed at once, like the
    // larger ones.
    EXPECT_FALSE(tavlora::StandardScoreCannotFail(powerOfTwo));
    EXPECT_FALSE(tavlora::StandardScoreCannotFail(tavlora::ExtendedNegate(powerOfTwo)));
    for (const tavlora::Extended& net : {largest, tavlora::ExtendedNegate(largest)}) {
        // Holds the standard scores of the same net in the three sections, for the composites
        // below.
        std::array<double, 3> t{};
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NO_THROW(t[k] = tavlora::StandardScore(net, tavlora::kSections[k]));
        }
        // The three scores come from one net and share its sign. Flipping the first adds the
        // pairings with mixed signs, where terms could add up instead of cancelling, and the outer
        // loop supplies both signs for the other two.
        for (const double t1 : {t[0], -t[0]}) {
            for (const tavlora::ScoreKind kind : tavlora::kScoreKinds) {
                EXPECT_NO_THROW(tavlora::CompositeScore(t1, t[1], t[2], kind));
            }
        }
    }
}

TEST(CalculateScores, ErrorClassesNameThemselvesAndNest) {
    const tavlora::EOverflow overflow;
    // The calls go through the base reference, so the right name comes back only if ClassName is
    // virtual and EOverflow overrides it.
    const tavlora::Exception& asBase = overflow;
    EXPECT_STREQ(asBase.ClassName(), "EOverflow");
    // The cast finds EExternal only if it is among the bases of EOverflow, which code that catches
    // EExternal depends on.
    EXPECT_NE(dynamic_cast<const tavlora::EExternal*>(&asBase), nullptr);
    EXPECT_EQ(tavlora::EZeroDivide().Message(), "Floating point division by zero");
    EXPECT_EQ(tavlora::EInvalidOp().Message(), "Invalid floating point operation");
    EXPECT_EQ(tavlora::EUnderflow().Message(), "Floating point underflow");
    // Unlike the floating point errors above, which bring a fixed message of their own, these two
    // take their text from the caller. The class name must not depend on it, even when it is
    // empty.
    EXPECT_STREQ(tavlora::EConvertError("x").ClassName(), "EConvertError");
    EXPECT_STREQ(tavlora::EAbort("").ClassName(), "EAbort");
}

}  // namespace
