// The calculation with two sections' nets given and the third section's net
// taken from its quarter steps (quarter_nets.h): each step is one whole
// calculation of the engine, with the step's net read from its exact text, so
// the scores of a step are the very texts that typing its net would show. The
// given nets are read once, during the first calculation and in its order, so
// a bad given net raises exactly what CalculateScores raises for it. Used by
// the least-net search and by the page's chart; it knows nothing of either.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculate_scores.h"
#include "extended.h"
#include "sections.h"

namespace tavlora {

class SectionSweep {
public:
    // readGivenNet(k) is called only for the two fields k other than
    // `stepped`'s, at most once each. The sweep keeps a reference to it.
    SectionSweep(Section stepped, const ReadNetValue& readGivenNet, std::string_view decimalMark);

    Section Stepped() const { return stepped_; }
    long LowestQuarters() const;
    long HighestQuarters() const;

    // The stepped net's text at `quarters`, in the sweep's mark.
    std::string NetText(long quarters) const;

    // The quantitative, verbal and equal-weight score texts with the stepped
    // net at `quarters`: one whole calculation. Raises what it raises.
    std::array<std::string, 3> ScoresAt(long quarters);

    // How many calculations ScoresAt has made.
    int Calculations() const { return calculations_; }

private:
    Extended NetOfField(int field, long quarters);

    Section stepped_;
    const ReadNetValue& readGivenNet_;
    std::string mark_;
    std::array<std::optional<Extended>, 3> given_;
    int calculations_ = 0;
};

}  // namespace tavlora
