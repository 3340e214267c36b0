// The fixed scoring model: each section's 2008 mean and deviation, the three
// composites' weights and centres, and the score-scale mapping constants.
// Each constant is the Extended value nearest to its decimal number (not the
// nearest double), which is what makes the stored scores exact to the bit.
#pragma once

#include "extended.h"
#include "sections.h"

namespace tavlora {

struct SectionModel {
    Extended mean;
    Extended deviation;
};

struct CompositeModel {
    Extended weight1, weight2, weight3;
    Extended centre;
};

struct ScaleModel {
    Extended two, offset, thirty, divisor, seventy;  // ((W - M) * 2 - 10.49) * 30 / 27.51 + 70
    Extended ten, fifty;                             // standard scores: (x - m) / d * 10 + 50
};

const SectionModel& SectionConstants(Section section);
const CompositeModel& CompositeConstants(ScoreKind kind);
const ScaleModel& ScaleConstants();

}  // namespace tavlora
