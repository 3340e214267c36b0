/*
 * Runs one candidate's calculation and turns a thrown calculation or answer-count error into a
 * message and a failed flag. CalculateLine first makes answer counts into nets if asked, then
 * passes three views to CalculateNets and copies out the score texts.
 */
#include "line_calculation.h"

#include "answer_counts.h"
#include "score_texts.h"
#include "errors.h"

namespace tavlora::cli {

bool CalculateNets(const std::array<std::string_view, 3>& nets, std::string_view mark, ScoreTexts& texts,
                   std::string& message) {
    message.clear();
    try {
        // The scores written before an error stay in `texts`, as
        // CalculateScores leaves them.
        CalculateScoreTexts(nets, mark, texts);
        return false;
    } catch (const Exception& error) {
        message = error.Message();
        return true;
    }
}

void CalculateLine(std::span<const std::string_view> fields, bool answers, std::string_view mark, LineOutcome& outcome,
                   Language language) {
    for (std::string& text : outcome.nets) text.clear();
    for (std::string& text : outcome.scores) text.clear();
    outcome.message.clear();
    // Set before the work: a throw from NetsFromAnswers skips the assignment from CalculateNets
    // below and must still leave the line failed.
    outcome.failed = true;
    try {
        std::array<std::string_view, 3> nets = {};
        if (answers) {
            outcome.nets = NetsFromAnswers({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}, mark);
            // These views point into outcome.nets, so its strings must stay unchanged until
            // CalculateNets returns.
            for (std::size_t k = 0; k < 3; ++k) nets[k] = outcome.nets[k];
        } else {
            for (std::size_t k = 0; k < 3; ++k) nets[k] = fields[k];
        }
        ScoreTexts texts;
        outcome.failed = CalculateNets(nets, mark, texts, outcome.message);
        // With `written` at 1, only scores[0] is filled; the other two stay empty from the
        // clearing above.
        for (int k = 0; k < texts.written; ++k)
            outcome.scores[static_cast<std::size_t>(k)].assign(texts[static_cast<std::size_t>(k)]);
    } catch (const EAnswerCount& error) {
        outcome.message = language == Language::Turkish ? error.TurkishMessage() : error.Message();
    }
}

}  // namespace tavlora::cli
