#include "calculate_scores.h"

#include <array>
#include <cstddef>

#include "calculation_order.h"
#include "decimal_mark.h"
#include "errors.h"
#include "extended_divisor.h"
#include "extended_steps.h"
#include "format_score.h"
#include "parse_net.h"
#include "score_model.h"

namespace tavlora {
namespace {

// The operations taken into the calculation's own code (extended_steps.h):
// every step has one operand from the model, whose checks and unpacking the
// compiler then does at compile time, and the values stay in registers from
// one step to the next.
TAVLORA_INLINE Extended Add(Extended a, Extended b) { return extended_steps::AddOrSubtract(a, b, false); }
TAVLORA_INLINE Extended Sub(Extended a, Extended b) { return extended_steps::AddOrSubtract(a, b, true); }
TAVLORA_INLINE Extended Mul(Extended a, Extended b) {
    return extended_steps::Multiply<extended_steps::kProductStep>(a, b);
}
TAVLORA_INLINE Extended DivBy(Extended a, const ExtendedDivisor& b) {
    return extended_steps::DivideByPrepared<Multiply64To128, extended_steps::kQuotientStep>(a, b);
}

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

// The steps of the scores are taken for the three values side by side, each
// for all three before the next (calculation_order.h says why); the loops
// over the values are unrolled, so that each value's constants are known
// where its step is compiled. A single score is one of the three. The
// WebAssembly build keeps the loops: unrolled, they made the page's download
// 3 KB larger (compressed) and the node runner slower.
#if defined(__EMSCRIPTEN__)
#define TAVLORA_EACH_OF_THREE _Pragma("nounroll") for (std::size_t k = 0; k < 3; ++k)
#else
#define TAVLORA_EACH_OF_THREE _Pragma("GCC unroll 3") for (std::size_t k = 0; k < 3; ++k)
#endif

}  // namespace

double ScoreOrRaise(StoredScore score) {
    switch (score.fault) {
        case StoreFault::None: return score.value;
        case StoreFault::InvalidOp: throw EInvalidOp();
        case StoreFault::Overflow: break;
    }
    throw EOverflow();
}

// T = ((x - m) / d) * 10 + 50, net k in section k + 1.
std::array<StoredScore, 3> StoredStandardScores(const std::array<Extended, 3>& nets) {
    const ScaleModel& scale = ScaleConstants();
    std::array<Extended, 3> v{};
    TAVLORA_EACH_OF_THREE v[k] = Sub(nets[k], SectionConstants(kSections[k]).mean);
    TAVLORA_EACH_OF_THREE v[k] = DivBy(v[k], SectionConstants(kSections[k]).deviation);
    TAVLORA_EACH_OF_THREE v[k] = Mul(v[k], scale.ten);
    TAVLORA_EACH_OF_THREE v[k] = Add(v[k], scale.fifty);
    std::array<StoredScore, 3> t{};
    TAVLORA_EACH_OF_THREE t[k] = Store(v[k]);
    return t;
}

// S = ((W - M) * 2 - 10.49) * 30 / 27.51 + 70 with W = w1 T1 + w2 T2 + w3 T3,
// composite k of kind kScoreKinds[k]. The standard scores are converted once
// for the three.
std::array<StoredScore, 3> StoredCompositeScores(const std::array<double, 3>& standard) {
    const ScaleModel& scale = ScaleConstants();
    const Extended t1 = ExtendedFromDouble(standard[0]);
    const Extended t2 = ExtendedFromDouble(standard[1]);
    const Extended t3 = ExtendedFromDouble(standard[2]);
    const auto model = [](std::size_t k) -> const CompositeModel& { return CompositeConstants(kScoreKinds[k]); };
    std::array<Extended, 3> sum{};
    std::array<Extended, 3> v{};
    // Sections 1 and 2 are summed first, then section 3 is added.
    TAVLORA_EACH_OF_THREE sum[k] = Mul(model(k).weight1, t1);
    TAVLORA_EACH_OF_THREE v[k] = Mul(model(k).weight2, t2);
    TAVLORA_EACH_OF_THREE sum[k] = Add(sum[k], v[k]);
    TAVLORA_EACH_OF_THREE v[k] = Mul(model(k).weight3, t3);
    TAVLORA_EACH_OF_THREE sum[k] = Add(sum[k], v[k]);
    std::array<StoredScore, 3> weighted{};
    TAVLORA_EACH_OF_THREE weighted[k] = Store(sum[k]);

    TAVLORA_EACH_OF_THREE v[k] = Sub(ExtendedFromDouble(weighted[k].value), model(k).centre);
    TAVLORA_EACH_OF_THREE v[k] = Mul(v[k], scale.two);
    TAVLORA_EACH_OF_THREE v[k] = Sub(v[k], scale.offset);
    TAVLORA_EACH_OF_THREE v[k] = Mul(v[k], scale.thirty);
    TAVLORA_EACH_OF_THREE v[k] = DivBy(v[k], scale.divisor);
    TAVLORA_EACH_OF_THREE v[k] = Add(v[k], scale.seventy);
    std::array<StoredScore, 3> scores{};
    TAVLORA_EACH_OF_THREE scores[k] = AfterEarlierStore(weighted[k], Store(v[k]));
    return scores;
}

#undef TAVLORA_EACH_OF_THREE

bool StandardScoreCannotFail(Extended net) {
    return ExtendedExponent(net) < kExtendedBias + 1000;  // finite, and |net| < 2^1000
}

double StandardScore(Extended net, Section section) {
    const auto k = static_cast<std::size_t>(section) - 1;
    return ScoreOrRaise(StoredStandardScores({net, net, net})[k]);
}

double CompositeScore(double t1, double t2, double t3, ScoreKind kind) {
    const auto k = static_cast<std::size_t>(kind) - 1;  // kScoreKinds' order
    return ScoreOrRaise(StoredCompositeScores({t1, t2, t3})[k]);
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
