// The fixed scoring model: each section's 2008 mean and deviation, the three
// composites' weights and centres, and the score-scale mapping constants.
// Each constant is the Extended value nearest to its decimal number (not the
// nearest double), which is what makes the stored scores exact to the bit.
// The divisors are kept prepared (their reciprocals computed at compile
// time), as every calculation divides by them.
#pragma once

#include "extended.h"
#include "extended_divisor.h"
#include "sections.h"

namespace tavlora {

struct SectionModel {
    Extended mean;
    ExtendedDivisor deviation;
};

struct CompositeModel {
    Extended weight1, weight2, weight3;
    Extended centre;
};

struct ScaleModel {
    Extended two, offset, thirty;  // ((W - M) * 2 - 10.49) * 30 / 27.51 + 70
    ExtendedDivisor divisor;
    Extended seventy;
    Extended ten, fifty;  // standard scores: (x - m) / d * 10 + 50
};

const SectionModel& SectionConstants(Section section);
const CompositeModel& CompositeConstants(ScoreKind kind);
const ScaleModel& ScaleConstants();

}  // namespace tavlora
