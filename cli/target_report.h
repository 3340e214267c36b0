// The command-line form of the least-net question: the net found, labelled as
// the window labels the section's field, then the three scores at that net as
// the three-net form prints them, and, when it helps, the fewest correct
// answers that give the net with no wrong answer. A target already reached at
// the lowest net is an answer too (with a note); one out of reach is not, and
// its message names the score at the full section. An error in a given net
// is reported as the three-net form reports it. The search is the engine's.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "score_report.h"
#include "target_net.h"
#include "target_option.h"

namespace tavlora::cli {

enum class TargetStatus {
    Answered,          // a net was found (or the lowest reaches the target already)
    Unreachable,       // not even the full section reaches it
    CalculationError,  // a given net failed as the calculation reports it
};

// The question that `request` asks, its score read with `decimalMark`. A
// score that is no number is bad usage, as a bad option is: raises
// UsageError (arguments.h), so that it is reported before anything is
// written or standard output is looked at.
TargetQuestion ReadTargetQuestion(const TargetRequest& request, std::string_view decimalMark);

// `nets` are the three operands, the sought one written "?"; `question` is
// ReadTargetQuestion's for `request`; the nets are read, and the net and
// scores written, with `decimalMark`; the program's own messages are in
// `language`.
TargetStatus ReportTarget(const TargetRequest& request, const TargetQuestion& question,
                          const std::array<std::string, 3>& nets, std::string_view decimalMark, const WriteText& out,
                          const WriteText& error, Language language);

}  // namespace tavlora::cli
