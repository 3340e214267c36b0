// The model's constants, written out as encodings, against what they stand
// for: each the Extended value nearest to its decimal number, made here as
// one correctly rounded division of two exact integers (numerator and
// denominator of the decimal), and the exact ones as integers.
#include "score_model.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "extended_operands.h"

namespace tavlora {
namespace {

using operands::Hex;

Extended Nearest(std::uint64_t numerator, std::uint64_t denominator) {
    return ExtendedDiv(ExtendedFromUint64(numerator), ExtendedFromUint64(denominator));
}

TEST(ScoreModel, EachConstantIsTheNearestExtendedValue) {
    struct SectionRow {
        Section section;
        std::uint64_t mean, deviation;  // hundredths
    };
    for (const SectionRow& row :
         {SectionRow{Section::Quantitative1, 2199, 1049}, SectionRow{Section::Quantitative2, 1582, 1143},
          SectionRow{Section::Verbal, 5326, 1593}}) {
        EXPECT_EQ(Hex(SectionConstants(row.section).mean), Hex(Nearest(row.mean, 100)));
        EXPECT_EQ(Hex(SectionConstants(row.section).deviation.value), Hex(Nearest(row.deviation, 100)));
    }
    struct CompositeRow {
        ScoreKind kind;
        std::uint64_t w1, w2, w3, centre;  // hundredths
    };
    for (const CompositeRow& row :
         {CompositeRow{ScoreKind::Quantitative, 30, 40, 30, 4788}, CompositeRow{ScoreKind::Verbal, 20, 10, 70, 4831},
          CompositeRow{ScoreKind::EqualWeight, 25, 25, 50, 4785}}) {
        const CompositeModel& c = CompositeConstants(row.kind);
        EXPECT_EQ(Hex(c.weight1), Hex(Nearest(row.w1, 100)));
        EXPECT_EQ(Hex(c.weight2), Hex(Nearest(row.w2, 100)));
        EXPECT_EQ(Hex(c.weight3), Hex(Nearest(row.w3, 100)));
        EXPECT_EQ(Hex(c.centre), Hex(Nearest(row.centre, 100)));
    }
    const ScaleModel& scale = ScaleConstants();
    EXPECT_EQ(Hex(scale.two), Hex(ExtendedFromUint64(2)));
    EXPECT_EQ(Hex(scale.offset), Hex(Nearest(1049, 100)));
    EXPECT_EQ(Hex(scale.thirty), Hex(ExtendedFromUint64(30)));
    EXPECT_EQ(Hex(scale.divisor.value), Hex(Nearest(2751, 100)));
    EXPECT_EQ(Hex(scale.seventy), Hex(ExtendedFromUint64(70)));
    EXPECT_EQ(Hex(scale.ten), Hex(ExtendedFromUint64(10)));
    EXPECT_EQ(Hex(scale.fifty), Hex(ExtendedFromUint64(50)));
}

}  // namespace
}  // namespace tavlora
