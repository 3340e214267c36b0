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
    const Extended difference = ExtendedSub(ParseNet(shownScore, decimalMark), target);
    return ExtendedIsZero(difference) || !ExtendedSign(difference);
}

}  // namespace

Extended ReadTarget(std::string_view text, std::string_view decimalMark) { return ParseNet(text, decimalMark); }

TargetAnswer FindTargetNet(const TargetQuestion& question, const ReadNetValue& readGivenNet,
                           std::string_view decimalMark) {
    SectionSweep sweep(question.section, readGivenNet, decimalMark);
    const std::size_t kind = static_cast<std::size_t>(question.kind) - 1;

    // The first step that reaches the target, as std::lower_bound finds it:
    // floor(log2(steps)) + 1 calculations at most. The last step found to
    // reach is the least that does; once one has, every later probe lies
    // below it. While none has, the last probe is the highest step so far,
    // and when none ever does, it is the section's highest. So the answer's
    // scores need no calculation of their own.
    // The answer is built in place: its scores are those of the last probe
    // that reached the target, or, when none did, of the last (the highest).
    TargetAnswer answer;
    long first = sweep.LowestQuarters();
    long count = sweep.HighestQuarters() - first + 1;
    bool reached = false;
    while (count > 0) {
        const long half = count / 2;
        const long probe = first + half;
        std::array<std::string, 3> scores = sweep.ScoresAt(probe);
        const bool reaches = Reaches(scores[kind], question.target, decimalMark);
        if (reaches) {
            count = half;
        } else {
            first = probe + 1;
            count -= half + 1;
        }
        if (reaches || !reached) {
            answer.quarters = probe;
            answer.scores.swap(scores);
            reached = reaches;
        }
    }

    if (!reached) {
        answer.outcome = TargetOutcome::Unreachable;
    } else if (answer.quarters == sweep.LowestQuarters()) {
        answer.outcome = TargetOutcome::ReachedAtLowest;
    } else {
        answer.outcome = TargetOutcome::Found;
        if (answer.quarters > 0) answer.fewestCorrect = FewestCorrectAnswers(answer.quarters);
    }
    answer.net = sweep.NetText(answer.quarters);
    answer.calculations = sweep.Calculations();
    return answer;
}

TargetAnswer FindTargetNet(const TargetQuestion& question, const std::array<std::string_view, 3>& nets,
                           std::string_view decimalMark) {
    return FindTargetNet(
        question, [&](int field) { return ParseNet(nets.at(static_cast<std::size_t>(field - 1)), decimalMark); },
        decimalMark);
}

}  // namespace tavlora
