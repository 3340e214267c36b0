// --target KIND=SCORE: the question "how many nets does this score need?" as
// the command line asks it. KIND names the score (SAY, SOZ or SÖZ, EA, in any
// case) and SCORE is the target as the user wrote it; of the three net
// operands exactly one is "?", the section whose net is sought. This only
// reads the words: the target is read as a number with the run's decimal
// mark, which is not known yet here, and the search is the engine's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages.h"
#include "sections.h"

namespace tavlora::cli {

struct TargetRequest {
    ScoreKind kind = ScoreKind::EqualWeight;
    std::string score;                  // SCORE, as written
    std::string written;                // KIND=SCORE, as written, for messages
    Section section = Section::Verbal;  // the operand written "?"
};

// SAY, SOZ, SÖZ or EA in any mix of cases; nullopt for any other name.
std::optional<ScoreKind> ScoreKindFromName(std::string_view name);

// The request of `--target value` with the three net operands. Raises
// UsageError (arguments.h) for an unknown kind, no score, or operands that
// are not three with exactly one "?", in `language`.
TargetRequest ParseTargetRequest(const std::string& value, const std::vector<std::string>& operands, Language language);

}  // namespace tavlora::cli
