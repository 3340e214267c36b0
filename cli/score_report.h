// The three-net form: computes the scores of one set of nets and prints each
// text that the calculation writes, labelled as the window labels its field,
// as soon as it is written. An error ends the calculation where the window's
// would end: the scores shown before it stay printed and the message goes to
// the error stream, as it stands (the window's full-stop rule is not applied).
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace tavlora::cli {

// The window's labels of the quantitative, verbal and equal-weight fields.
inline constexpr std::array<const char*, 3> kScoreLabels = {"Sayısal Puan", "Sözel Puan", "Eşit Ağırlık P."};

// One output line: the label, a colon and the text, the texts of all three
// labels starting in the same column.
std::string ScoreLine(int field, const std::string& text);

// True when the calculation ended without an error.
bool ReportScores(const std::array<std::string, 3>& nets, std::FILE* out, std::FILE* err);

}  // namespace tavlora::cli
