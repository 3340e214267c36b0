// The nets that answer counts can give: D - Y/4 with D + Y at most the
// section's questions q, so every whole quarter from -q/4 (all wrong) to q
// (all correct). Nets here are counted in quarters, which keeps them exact
// integers; the text of such a net is exact too, so reading it back gives the
// net itself. No floating point, no window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "answer_counts.h"
#include "sections.h"

namespace tavlora {

// The lowest and highest net of the section in quarters: -40 and 160 for a
// section of 40 questions, -80 and 320 for one of 80.
constexpr long LowestNetQuarters(Section section) { return -SectionQuestions(section); }
constexpr long HighestNetQuarters(Section section) { return 4L * SectionQuestions(section); }

// The most quarter steps, both ends counted, of any section's range (401 for
// one of 80 questions): the size of a buffer that holds a point per step.
constexpr std::size_t MostNetQuarterSteps() {
    std::size_t most = 0;
    for (const Section section : kSections) {
        const auto steps = static_cast<std::size_t>(HighestNetQuarters(section) - LowestNetQuarters(section) + 1);
        if (steps > most) most = steps;
    }
    return most;
}

// The net of `quarters` quarters as an exact decimal text with `decimalMark`
// and no more decimals than it needs: 49 gives "12,25", -2 "-0,5", 160 "40".
std::string QuarterNetText(long quarters, std::string_view decimalMark);

// The fewest correct answers that, with no wrong answer, give at least the
// net of `quarters` quarters (0 for a net of zero or below).
long FewestCorrectAnswers(long quarters);

}  // namespace tavlora
