#include "calculate_scores.h"

#include "decimal_mark.h"
#include "errors.h"
#include "format_score.h"
#include "parse_net.h"
#include "score_model.h"

namespace tavlora {
namespace {

// A store point: the extended value rounded to double. Overflow and an
// invalid result are the arithmetic errors of the process's environment.
double Store(Extended value) {
    if (ExtendedIsNaN(value)) throw EInvalidOp();
    const DoubleRounding rounded = ExtendedToDouble(value);
    if (rounded.overflow || ExtendedIsInf(value)) throw EOverflow();
    return rounded.value;
}

}  // namespace

double StandardScore(Extended net, Section section) {
    const SectionModel& constants = SectionConstants(section);
    const ScaleModel& scale = ScaleConstants();
    const Extended a = ExtendedSub(net, constants.mean);
    const Extended b = ExtendedDiv(a, constants.deviation);
    const Extended c = ExtendedMul(b, scale.ten);
    const Extended u = ExtendedAdd(c, scale.fifty);
    return Store(u);
}

double CompositeScore(double t1, double t2, double t3, ScoreKind kind) {
    const CompositeModel& constants = CompositeConstants(kind);
    const ScaleModel& scale = ScaleConstants();
    // Sections 1 and 2 are summed first, then section 3 is added.
    const Extended p1 = ExtendedMul(constants.weight1, ExtendedFromDouble(t1));
    const Extended p2 = ExtendedMul(constants.weight2, ExtendedFromDouble(t2));
    Extended sum = ExtendedAdd(p1, p2);
    const Extended p3 = ExtendedMul(constants.weight3, ExtendedFromDouble(t3));
    sum = ExtendedAdd(sum, p3);
    const double weighted = Store(sum);

    const Extended a = ExtendedSub(ExtendedFromDouble(weighted), constants.centre);
    const Extended b = ExtendedMul(a, scale.two);
    const Extended c = ExtendedSub(b, scale.offset);
    const Extended e = ExtendedMul(c, scale.thirty);
    const Extended f = ExtendedDiv(e, scale.divisor);
    const Extended g = ExtendedAdd(f, scale.seventy);
    return Store(g);
}

void CalculateScores(const ReadInputField& readInput, const WriteOutputField& writeOutput,
                     std::string_view decimalMark) {
    CalculateScoresFromNets([&](int field) { return ParseNet(readInput(field), decimalMark); }, writeOutput,
                            decimalMark);
}

void CalculateScoresFromNets(const ReadNetValue& readNet, const WriteOutputField& writeOutput,
                             std::string_view decimalMark) {
    // The scores are written with the mark the nets are read with, by the one rule for marks.
    std::string checkedMark;
    const std::string_view mark = UsableDecimalMark(decimalMark, checkedMark);

    // Each field is read just before its own conversion, so a bad text stops
    // the calculation before the next field is read.
    double standard[3];
    for (int field = 1; field <= 3; ++field) {
        standard[field - 1] = StandardScore(readNet(field), kSections[static_cast<std::size_t>(field - 1)]);
    }
    // Each output is written before the next score is computed, so an overflow
    // in a later score leaves the earlier ones shown.
    for (int field = 1; field <= 3; ++field) {
        const double score = CompositeScore(standard[0], standard[1], standard[2], kScoreKinds[field - 1]);
        writeOutput(field, FormatScore(score, kScorePrecision, kScoreDigits, mark));
    }
}

}  // namespace tavlora
