// What the page's "Hedef" mode and its chart compute. The target mode asks
// the engine's least-net question (target_net.h) with the page's own reading
// of texts (each net and the target read with MarkForNet), and gives the
// answer as tavlora-cli --target gives it: the net found, labelled as its
// section's net, the three scores at it and the fewest correct answers, with
// a Turkish note for the two other outcomes. The chart's points are the
// engine's too: every quarter step of a section, one whole calculation each,
// and a Turkish text alternative of the curves. No window, no JavaScript.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io_slots.h"
#include "page_calculation.h"
#include "quarter_nets.h"
#include "sections.h"

namespace tavlora::web {

enum class TargetPageOutcome { Reached, Unreachable, BadTarget, BadNets };

struct TargetPageResult {
    TargetPageOutcome outcome = TargetPageOutcome::BadNets;
    PageResult calculation;    // scores at the answer's net, or the failure of a given net or the target
    std::string netLabel;      // "Sayısal 2 Net"
    std::string net;           // the net found ("33,25"); empty when out of reach
    std::string correctLabel;  // "Sayısal 2 Doğru", with `correct`
    std::string correct;       // "34 (yanlışsız)", empty when it does not help
    std::string note;          // Turkish, when the lowest net reaches the target already
    long quarters = 0;         // the net found; the full section when out of reach
    double target = 0;         // the target as a number, for the chart's line
};

// `kind` and `section` are 1..3. `nets` are the three net texts of the form;
// the sought section's entry is not read. A bad given net fails as
// CalculateNets fails for it; a target that is no number fails with the
// engine's message and a hint on how to write it.
TargetPageResult CalculateTarget(int kind, int section, std::string_view target,
                                 const std::array<std::string_view, 3>& nets, std::string_view pageMark);

struct ScoreCurve {
    // Four numbers a point, one point per quarter step: the section's net,
    // then the quantitative, verbal and equal-weight scores as shown (their
    // texts' values). The form's own point is its calculation's
    // (PageResult's values), not drawn here again.
    static constexpr std::size_t kMostNumbers = slots::kNumbersPerStep * MostNetQuarterSteps();
    std::array<double, kMostNumbers> points{};  // a fixed buffer: no growing vector in the download
    std::size_t count = 0;
    std::string description;  // Turkish, the scores at both ends of the range
};

// The three scores against `section`'s net over its whole range, the other
// two nets as given (read with MarkForNet; the section's own is not read). `kind` 1..3 narrows the
// description to that score; 0 describes all three. A given net that fails
// raises what the calculation raises: the page draws a chart only beside
// scores it has calculated.
ScoreCurve CalculateScoreCurve(int section, int kind, const std::array<std::string_view, 3>& nets,
                               std::string_view pageMark);

}  // namespace tavlora::web
