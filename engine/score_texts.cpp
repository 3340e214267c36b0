/*
 * Runs one calculation over three net views, formatting each score directly into the caller's
 * buffers as CalculateInOrder delivers it through the second lambda.
 */
#include "score_texts.h"

#include <string>

#include "calculate_scores.h"
#include "calculation_order.h"
#include "decimal_mark.h"
#include "parse_net.h"

namespace tavlora {

void CalculateScoreTexts(const std::array<std::string_view, 3>& nets, std::string_view mark, ScoreTexts& out) {
    // Reset before parsing can throw, so a reused `out` never counts an earlier call's texts.
    out.written = 0;
    // The mark as ParseNet takes it (at most four bytes).
    std::string checkedMark;
    mark = UsableDecimalMark(mark, checkedMark);
    CalculateInOrder([&](std::size_t k) { return ParseNet(nets[k], mark); },
                     [&](std::size_t k, double score) {
                         char* const begin = out.text[k].data();
                         out.size[k] = static_cast<std::size_t>(
                             FormatScoreTo(score, kScorePrecision, kScoreDigits, mark, begin) - begin);
                         // Counted last, once text and size are both in place.
                         ++out.written;
                     });
}

}  // namespace tavlora
