// The scoring model and the Calculate sequence: three net counts are
// standardised against the 2008 means and deviations, weighted into the
// quantitative, verbal and equal-weight composites and mapped onto the score
// scale. Every step is an Extended operation; values are rounded to double
// only at the fixed store points, so the shown texts are exact everywhere.
// The engine reaches the window only through the two callables it is given.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "extended.h"
#include "sections.h"

namespace tavlora {

// T = ((x - m) / d) * 10 + 50, stored as double. Raises EOverflow.
double StandardScore(Extended net, Section section);

// S = ((W - M) * 2 - 10.49) * 30 / 27.51 + 70 with W = w1 T1 + w2 T2 + w3 T3,
// each stored as double. Raises EOverflow.
double CompositeScore(double t1, double t2, double t3, ScoreKind kind);

// The score written in output field k + 1, and the form every score text
// takes (FormatScore's precision and digits).
inline constexpr ScoreKind kScoreKinds[] = {ScoreKind::Quantitative, ScoreKind::Verbal, ScoreKind::EqualWeight};
inline constexpr int kScorePrecision = 4;
inline constexpr int kScoreDigits = 3;

// Input field k (1..3) gives the net texts; output field k (1..3) receives the
// quantitative, verbal and equal-weight score texts. The inputs are read in
// order, each just before its conversion, and the outputs written in order;
// any error passes through and ends the calculation where it stands: one of
// a net or of its standard score before the next input is read, one of a
// score after the earlier scores are written (calculation_order.h).
// `decimalMark` is the mark the texts are read and the scores written with.
using ReadInputField = std::function<std::string(int field)>;
using WriteOutputField = std::function<void(int field, const std::string& text)>;
void CalculateScores(const ReadInputField& readInput, const WriteOutputField& writeOutput,
                     std::string_view decimalMark);

// The same sequence with each input's reading and conversion left to the
// caller (a front-end that picks the mark per text): readNet(k) gives the
// value of input field k or raises what ParseNet raises. The scores are
// written with `decimalMark`.
using ReadNetValue = std::function<Extended(int field)>;
void CalculateScoresFromNets(const ReadNetValue& readNet, const WriteOutputField& writeOutput,
                             std::string_view decimalMark);

}  // namespace tavlora
