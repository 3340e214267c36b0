// The nets that answer counts can give: D - Y/4 with D + Y at most the
// section's questions q, so every whole quarter from -q/4 (all wrong) to q
// (all correct). Nets here are counted in quarters, which keeps them exact
// integers; the text of such a net is exact too, so reading it back gives the
// net itself. No floating point, no window.
#pragma once

#include <string>
#include <string_view>

#include "sections.h"

namespace tavlora {

// The lowest and highest net of the section in quarters: -40 and 160 for a
// section of 40 questions, -80 and 320 for one of 80.
long LowestNetQuarters(Section section);
long HighestNetQuarters(Section section);

// The net of `quarters` quarters as an exact decimal text with `decimalMark`
// and no more decimals than it needs: 49 gives "12,25", -2 "-0,5", 160 "40".
std::string QuarterNetText(long quarters, std::string_view decimalMark);

// The fewest correct answers that, with no wrong answer, give at least the
// net of `quarters` quarters (0 for a net of zero or below).
long FewestCorrectAnswers(long quarters);

}  // namespace tavlora
