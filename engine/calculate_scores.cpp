#include "calculate_scores.h"

#include <array>
#include <cstddef>

#include "calculation_order.h"
#include "decimal_mark.h"
#include "errors.h"
#include "extended_divisor.h"
#include "format_score.h"
#include "parse_net.h"
#include "score_model.h"

namespace tavlora {
namespace {

// A store point: the extended value rounded to double. Overflow and an
// invalid result are the arithmetic errors of the process's environment.
StoredScore Store(Extended value) {
    if (ExtendedIsNaN(value)) return StoredScore{0, StoreFault::InvalidOp};
    const DoubleRounding rounded = ExtendedToDouble(value);
    if (rounded.overflow || ExtendedIsInf(value)) return StoredScore{rounded.value, StoreFault::Overflow};
    return StoredScore{rounded.value, StoreFault::None};
}

// The first fault of a chain of store points is the one it raises.
StoredScore AfterEarlierStore(StoredScore earlier, StoredScore score) {
    return earlier.fault != StoreFault::None ? StoredScore{score.value, earlier.fault} : score;
}

// The steps of the scores, each taken for all N values before the next
// (calculation_order.h says why), so they are written once for one value
// and for three. T = ((x - m) / d) * 10 + 50.
template <std::size_t N>
std::array<StoredScore, N> StandardSteps(const std::array<Extended, N>& nets, const std::array<Section, N>& sections) {
    const ScaleModel& scale = ScaleConstants();
    std::array<const SectionModel*, N> constants{};
    std::array<Extended, N> v{};
    for (std::size_t k = 0; k < N; ++k) constants[k] = &SectionConstants(sections[k]);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedSub(nets[k], constants[k]->mean);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedDivBy(v[k], constants[k]->deviation);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedMul(v[k], scale.ten);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedAdd(v[k], scale.fifty);
    std::array<StoredScore, N> t{};
    for (std::size_t k = 0; k < N; ++k) t[k] = Store(v[k]);
    return t;
}

// S = ((W - M) * 2 - 10.49) * 30 / 27.51 + 70 with W = w1 T1 + w2 T2 + w3 T3.
// The standard scores are converted once for all N composites.
template <std::size_t N>
std::array<StoredScore, N> CompositeSteps(const std::array<double, 3>& standard,
                                          const std::array<ScoreKind, N>& kinds) {
    const ScaleModel& scale = ScaleConstants();
    const Extended t1 = ExtendedFromDouble(standard[0]);
    const Extended t2 = ExtendedFromDouble(standard[1]);
    const Extended t3 = ExtendedFromDouble(standard[2]);
    std::array<const CompositeModel*, N> constants{};
    std::array<Extended, N> sum{};
    std::array<Extended, N> v{};
    for (std::size_t k = 0; k < N; ++k) constants[k] = &CompositeConstants(kinds[k]);
    // Sections 1 and 2 are summed first, then section 3 is added.
    for (std::size_t k = 0; k < N; ++k) sum[k] = ExtendedMul(constants[k]->weight1, t1);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedMul(constants[k]->weight2, t2);
    for (std::size_t k = 0; k < N; ++k) sum[k] = ExtendedAdd(sum[k], v[k]);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedMul(constants[k]->weight3, t3);
    for (std::size_t k = 0; k < N; ++k) sum[k] = ExtendedAdd(sum[k], v[k]);
    std::array<StoredScore, N> weighted{};
    for (std::size_t k = 0; k < N; ++k) weighted[k] = Store(sum[k]);

    for (std::size_t k = 0; k < N; ++k) {
        v[k] = ExtendedSub(ExtendedFromDouble(weighted[k].value), constants[k]->centre);
    }
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedMul(v[k], scale.two);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedSub(v[k], scale.offset);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedMul(v[k], scale.thirty);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedDivBy(v[k], scale.divisor);
    for (std::size_t k = 0; k < N; ++k) v[k] = ExtendedAdd(v[k], scale.seventy);
    std::array<StoredScore, N> scores{};
    for (std::size_t k = 0; k < N; ++k) scores[k] = AfterEarlierStore(weighted[k], Store(v[k]));
    return scores;
}

}  // namespace

double ScoreOrRaise(StoredScore score) {
    switch (score.fault) {
        case StoreFault::None: return score.value;
        case StoreFault::InvalidOp: throw EInvalidOp();
        case StoreFault::Overflow: break;
    }
    throw EOverflow();
}

StoredScore StoredStandardScore(Extended net, Section section) { return StandardSteps<1>({net}, {section})[0]; }

std::array<StoredScore, 3> StoredStandardScores(const std::array<Extended, 3>& nets) {
    return StandardSteps<3>(nets, kSections);
}

std::array<StoredScore, 3> StoredCompositeScores(const std::array<double, 3>& standard) {
    return CompositeSteps<3>(standard, {kScoreKinds[0], kScoreKinds[1], kScoreKinds[2]});
}

bool StandardScoreCannotFail(Extended net) {
    return ExtendedExponent(net) < kExtendedBias + 1000;  // finite, and |net| < 2^1000
}

double StandardScore(Extended net, Section section) { return ScoreOrRaise(StoredStandardScore(net, section)); }

double CompositeScore(double t1, double t2, double t3, ScoreKind kind) {
    return ScoreOrRaise(CompositeSteps<1>({t1, t2, t3}, {kind})[0]);
}

namespace {

// Output field k + 1 receives the score's text, written with `mark`.
auto WriterOfTexts(const WriteOutputField& writeOutput, std::string_view mark) {
    return [&writeOutput, mark](std::size_t k, double score) {
        writeOutput(static_cast<int>(k) + 1, FormatScore(score, kScorePrecision, kScoreDigits, mark));
    };
}

}  // namespace

void CalculateScores(const ReadInputField& readInput, const WriteOutputField& writeOutput,
                     std::string_view decimalMark) {
    // The nets are read and the scores written with one mark, by the one rule for marks.
    std::string checkedMark;
    const std::string_view mark = UsableDecimalMark(decimalMark, checkedMark);
    CalculateInOrder([&](std::size_t k) { return ParseNet(readInput(static_cast<int>(k) + 1), mark); },
                     WriterOfTexts(writeOutput, mark));
}

void CalculateScoresFromNets(const ReadNetValue& readNet, const WriteOutputField& writeOutput,
                             std::string_view decimalMark) {
    std::string checkedMark;
    const std::string_view mark = UsableDecimalMark(decimalMark, checkedMark);
    CalculateInOrder([&](std::size_t k) { return readNet(static_cast<int>(k) + 1); }, WriterOfTexts(writeOutput, mark));
}

}  // namespace tavlora
