// The exam's three sections and the three composite scores, as the model and
// its callers name them. Values only: the constants that belong to each are
// in score_model.h, the layout of the 2008 exam in answer_counts.h.
#pragma once

#include <array>

namespace tavlora {

enum class Section { Quantitative1 = 1, Quantitative2 = 2, Verbal = 3 };
// The sections in the order of their fields and of the exam.
inline constexpr std::array<Section, 3> kSections = {Section::Quantitative1, Section::Quantitative2, Section::Verbal};
enum class ScoreKind { Quantitative = 1, Verbal = 2, EqualWeight = 3 };

}  // namespace tavlora
