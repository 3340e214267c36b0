// "Kaç net gerekir?": the least net of one section that brings a score to a
// target, the other two sections' nets given. A net here is one that answer
// counts can give (a quarter step of the section's range), and "brings to"
// means that the score as the calculation shows it (its four-digit text, read
// back) is at least the target, so the net found is one whose shown score
// keeps the promise. Every score rises with each net (positive weights, a
// monotone rounding at every step), so a binary search over the steps finds
// it with the engine's own calculation: at most 9 calculations for the 401
// steps of Sözel, 8 for the 201 of a Sayısal section. Nothing is inverted in
// floating point. The CLI and the page both ask here; neither holds the rule.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculate_scores.h"
#include "extended.h"
#include "sections.h"

namespace tavlora {

// The target as typed: ParseNet's grammar and mark. Raises EConvertError.
Extended ReadTarget(std::string_view text, std::string_view decimalMark);

struct TargetQuestion {
    ScoreKind kind;   // the score that must reach the target
    Extended target;  // from ReadTarget
    Section section;  // the section whose net is sought
};

enum class TargetOutcome {
    Found,            // the least net that reaches the target
    ReachedAtLowest,  // the section's lowest net reaches it already
    Unreachable,      // not even the full section reaches it
};

struct TargetAnswer {
    TargetOutcome outcome = TargetOutcome::Unreachable;
    // The least net that reaches the target; for Unreachable the full
    // section's net. In quarters, and as its exact text in the mark.
    long quarters = 0;
    std::string net;
    // The quantitative, verbal and equal-weight score texts at that net.
    std::array<std::string, 3> scores;
    // For a net found above zero: the fewest correct answers that give at
    // least that net with no wrong answer.
    std::optional<long> fewestCorrect;
    int calculations = 0;  // whole calculations the search made
};

// readGivenNet(k) gives the net of each field k other than the sought
// section's, or raises what ParseNet raises; it is called once for each, in
// field order, inside the first calculation, so an error in a given net (or
// an overflow it causes) comes out as the calculation itself reports it.
TargetAnswer FindTargetNet(const TargetQuestion& question, const ReadNetValue& readGivenNet,
                           std::string_view decimalMark);

// The same with the given nets as texts in the mark; the sought section's
// entry is not read.
TargetAnswer FindTargetNet(const TargetQuestion& question, const std::array<std::string_view, 3>& nets,
                           std::string_view decimalMark);

}  // namespace tavlora
