/*
 * Turns one line's fields into three scores or a message, in an outcome the caller can reuse. The
 * caller must pass at least six fields with answers, else three: they are indexed unchecked.
 */
#include "line_calculation.h"

#include "answer_counts.h"
#include "calculate_scores.h"
#include "decimal_mark.h"
#include "errors.h"

namespace tavlora::cli {

void CalculateLine(std::span<const std::string_view> fields, bool answers, LineOutcome& outcome, Language language) {
    for (std::string& text : outcome.nets) text.clear();
    for (std::string& text : outcome.scores) text.clear();
    outcome.message.clear();
    // Stays true unless CalculateScores() returns; scores stored before an exception are kept
    // beside the message.
    outcome.failed = true;
    try {
        std::array<std::string_view, 3> nets = {};
        if (answers) {
            outcome.nets =
                NetsFromAnswers({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}, DecimalMark());
            // These views point into outcome.nets, which must stay unchanged until the calculation
            // ends.
            for (std::size_t k = 0; k < 3; ++k) nets[k] = outcome.nets[k];
        } else {
            for (std::size_t k = 0; k < 3; ++k) nets[k] = fields[k];
        }
        CalculateScores(
            [&](int field) { return std::string(nets.at(static_cast<std::size_t>(field - 1))); },
            [&](int field, const std::string& text) { outcome.scores.at(static_cast<std::size_t>(field - 1)) = text; });
        outcome.failed = false;
    } catch (const EAnswerCount& error) {
        outcome.message = language == Language::Turkish ? error.TurkishMessage() : error.Message();
    } catch (const Exception& error) {
        outcome.message = error.Message();
    }
}

}  // namespace tavlora::cli
