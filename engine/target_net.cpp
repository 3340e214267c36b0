#include "target_net.h"

#include <cstddef>
#include <utility>

#include "parse_net.h"
#include "quarter_nets.h"
#include "section_sweep.h"

namespace tavlora {
namespace {

// Whether a shown score text is at least the target: the text is read back
// as a typed number would be, and the sign of the exact difference decides
// (the difference of two finite values is zero only when they are equal).
bool Reaches(const std::string& shownScore, Extended target, std::string_view decimalMark) {
    const Extended difference = extendedSub(ParseNet(shownScore, decimalMark), target);
    return extendedIsZero(difference) || !extendedSign(difference);
}

struct Step {
    long quarters = 0;
    std::array<std::string, 3> scores;
};

}  // namespace

Extended ReadTarget(std::string_view text, std::string_view decimalMark) { return ParseNet(text, decimalMark); }

TargetAnswer FindTargetNet(const TargetQuestion& question, const ReadNetValue& readGivenNet,
                           std::string_view decimalMark) {
    SectionSweep sweep(question.section, readGivenNet, decimalMark);
    const std::size_t kind = static_cast<std::size_t>(question.kind) - 1;

    // The first step that reaches the target, as std::lower_bound finds it:
    // floor(log2(steps)) + 1 calculations at most. The last step found to
    // reach is the least that does, the last found short the highest that
    // falls short, so the answer's scores need no further calculation.
    long first = sweep.lowestQuarters();
    long count = sweep.highestQuarters() - first + 1;
    std::optional<Step> leastReaching;
    std::optional<Step> highestShort;
    while (count > 0) {
        const long half = count / 2;
        Step probe{first + half, {}};
        probe.scores = sweep.ScoresAt(probe.quarters);
        if (Reaches(probe.scores[kind], question.target, decimalMark)) {
            count = half;
            leastReaching = std::move(probe);
        } else {
            first = probe.quarters + 1;
            count -= half + 1;
            highestShort = std::move(probe);
        }
    }

    TargetAnswer answer;
    const Step& step = leastReaching ? *leastReaching : *highestShort;
    if (!leastReaching) {
        answer.outcome = TargetOutcome::Unreachable;
    } else if (step.quarters == sweep.lowestQuarters()) {
        answer.outcome = TargetOutcome::ReachedAtLowest;
    } else {
        answer.outcome = TargetOutcome::Found;
        if (step.quarters > 0) answer.fewestCorrect = FewestCorrectAnswers(step.quarters);
    }
    answer.quarters = step.quarters;
    answer.net = sweep.NetText(step.quarters);
    answer.scores = step.scores;
    answer.calculations = sweep.calculations();
    return answer;
}

TargetAnswer FindTargetNet(const TargetQuestion& question, const std::array<std::string_view, 3>& nets,
                           std::string_view decimalMark) {
    return FindTargetNet(
        question, [&](int field) { return ParseNet(nets.at(static_cast<std::size_t>(field - 1)), decimalMark); },
        decimalMark);
}

}  // namespace tavlora
