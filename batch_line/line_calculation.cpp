#include "line_calculation.h"

#include "answer_counts.h"
#include "score_texts.h"
#include "errors.h"

namespace tavlora::cli {

void CalculateLine(std::span<const std::string_view> fields, bool answers, std::string_view mark, LineOutcome& outcome,
                   Language language) {
    for (std::string& text : outcome.nets) text.clear();
    for (std::string& text : outcome.scores) text.clear();
    outcome.message.clear();
    outcome.failed = true;
    try {
        std::array<std::string_view, 3> nets = {};
        if (answers) {
            outcome.nets = NetsFromAnswers({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}, mark);
            for (std::size_t k = 0; k < 3; ++k) nets[k] = outcome.nets[k];
        } else {
            for (std::size_t k = 0; k < 3; ++k) nets[k] = fields[k];
        }
        ScoreTexts texts;
        try {
            CalculateScoreTexts(nets, mark, texts);
        } catch (...) {
            // The scores written before the error stay, as CalculateScores leaves them.
            for (int k = 0; k < texts.written; ++k)
                outcome.scores[static_cast<std::size_t>(k)].assign(texts[static_cast<std::size_t>(k)]);
            throw;
        }
        for (std::size_t k = 0; k < 3; ++k) outcome.scores[k].assign(texts[k]);
        outcome.failed = false;
    } catch (const EAnswerCount& error) {
        outcome.message = language == Language::Turkish ? error.TurkishMessage() : error.Message();
    } catch (const Exception& error) {
        outcome.message = error.Message();
    }
}

}  // namespace tavlora::cli
