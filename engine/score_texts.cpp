#include "score_texts.h"

#include <string>

#include "calculate_scores.h"
#include "decimal_mark.h"
#include "parse_net.h"

namespace tavlora {

void CalculateScoreTexts(const std::array<std::string_view, 3>& nets, std::string_view mark, ScoreTexts& out) {
    out.written = 0;
    // The mark as ParseNet takes it (at most four bytes).
    std::string checkedMark;
    mark = UsableDecimalMark(mark, checkedMark);

    double standard[3];
    for (std::size_t k = 0; k < 3; ++k) standard[k] = StandardScore(ParseNet(nets[k], mark), kSections[k]);
    for (std::size_t k = 0; k < 3; ++k) {
        const double score = CompositeScore(standard[0], standard[1], standard[2], kScoreKinds[k]);
        char* const begin = out.text[k].data();
        out.size[k] =
            static_cast<std::size_t>(FormatScoreTo(score, kScorePrecision, kScoreDigits, mark, begin) - begin);
        ++out.written;
    }
}

}  // namespace tavlora
