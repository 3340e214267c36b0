// One candidate's calculation in a batch: three net texts, or six answer
// counts (correct and wrong of each section) that are made into nets first,
// give the three score texts that the calculation wrote and the message of
// the error that stopped it. Bad answer counts stop the line before any net
// or score is written. `decimalMark` is the mark of the nets and scores. Reads and writes
// nothing else; the batch forms decide how a line's fields are laid out.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "language.h"
#include "score_texts.h"

namespace tavlora::cli {

struct LineOutcome {
    std::array<std::string, 3> nets;    // answer counts only: the nets made from them
    std::array<std::string, 3> scores;  // empty where the calculation stopped before
    std::string message;                // empty when none
    bool failed = false;
};

// `fields` holds 3 net texts, or 6 answer counts when `answers` is set.
// Bad answer counts are reported in `language`; the engine's messages are the
// same in every language.
void CalculateLine(std::span<const std::string_view> fields, bool answers, std::string_view decimalMark,
                   LineOutcome& outcome, Language language = Language::English);

// Three net texts' calculation: the score texts written before an error
// stopped it into `texts` (`texts.written` of them, all three when none
// did) and that error's message into `message` (empty when none); true when
// one stopped it. For the loops that keep `message` from line to line, so
// that a line that computes allocates nothing.
bool CalculateNets(const std::array<std::string_view, 3>& nets, std::string_view decimalMark, ScoreTexts& texts,
                   std::string& message);

}  // namespace tavlora::cli
