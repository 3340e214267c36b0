// The fixed scoring model: each section's 2008 mean and deviation, the three
// composites' weights and centres, and the score-scale mapping constants.
// Each constant is the Extended value nearest to its decimal number (not the
// nearest double), which is what makes the stored scores exact to the bit.
// The divisors are kept prepared (their reciprocals computed at compile
// time), as every calculation divides by them.
#pragma once

#include <array>
#include <cstddef>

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

namespace score_model_data {

// The encodings of the nearest Extended values, written out so that the
// model is constant data the compiler sees (no initialisation at run time,
// no guard on every read, and the calculation's code folds them in);
// tests/engine/score_model_test.cpp derives each one again as one correctly
// rounded division of two integers.
struct Model {
    std::array<SectionModel, 3> sections;
    std::array<CompositeModel, 3> composites;
    ScaleModel scale;
};

inline constexpr Model kModel{
    {{
        {Extended{0xAFEB'851E'B851'EB85, 0x4003}, PrepareDivisor({0xA7D7'0A3D'70A3'D70A, 0x4002})},  // 21.99, 10.49
        {Extended{0xFD1E'B851'EB85'1EB8, 0x4002}, PrepareDivisor({0xB6E1'47AE'147A'E148, 0x4002})},  // 15.82, 11.43
        {Extended{0xD50A'3D70'A3D7'0A3D, 0x4004}, PrepareDivisor({0xFEE1'47AE'147A'E148, 0x4002})},  // 53.26, 15.93
    }},
    {{
        // 0.3, 0.4, 0.3, 47.88
        {Extended{0x9999'9999'9999'999A, 0x3FFD}, Extended{0xCCCC'CCCC'CCCC'CCCD, 0x3FFD},
         Extended{0x9999'9999'9999'999A, 0x3FFD}, Extended{0xBF85'1EB8'51EB'851F, 0x4004}},
        // 0.2, 0.1, 0.7, 48.31
        {Extended{0xCCCC'CCCC'CCCC'CCCD, 0x3FFC}, Extended{0xCCCC'CCCC'CCCC'CCCD, 0x3FFB},
         Extended{0xB333'3333'3333'3333, 0x3FFE}, Extended{0xC13D'70A3'D70A'3D71, 0x4004}},
        // 0.25, 0.25, 0.5, 47.85
        {Extended{0x8000'0000'0000'0000, 0x3FFD}, Extended{0x8000'0000'0000'0000, 0x3FFD},
         Extended{0x8000'0000'0000'0000, 0x3FFE}, Extended{0xBF66'6666'6666'6666, 0x4004}},
    }},
    // 2, 10.49 (the same value as section 1's deviation), 30, 27.51, 70; 10, 50
    ScaleModel{Extended{0x8000'0000'0000'0000, 0x4000}, Extended{0xA7D7'0A3D'70A3'D70A, 0x4002},
               Extended{0xF000'0000'0000'0000, 0x4003}, PrepareDivisor({0xDC14'7AE1'47AE'147B, 0x4003}),
               Extended{0x8C00'0000'0000'0000, 0x4005}, Extended{0xA000'0000'0000'0000, 0x4002},
               Extended{0xC800'0000'0000'0000, 0x4004}},
};

}  // namespace score_model_data

constexpr const SectionModel& SectionConstants(Section section) {
    return score_model_data::kModel.sections[static_cast<std::size_t>(section) - 1];
}

constexpr const CompositeModel& CompositeConstants(ScoreKind kind) {
    return score_model_data::kModel.composites[static_cast<std::size_t>(kind) - 1];
}

constexpr const ScaleModel& ScaleConstants() { return score_model_data::kModel.scale; }

}  // namespace tavlora
