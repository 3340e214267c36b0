// Answer counts to nets: a candidate knows the correct (doğru) and wrong
// (yanlış) answers of each section, and the net is D - Y/4. The net is written
// as an exact decimal text, which the calculation then reads as if it had been
// typed, so a score from answer counts is the score of its typed net to the bit.
// The counts are checked against the 2008 exam's layout that the model's
// constants come from (40, 40 and 80 questions). This does no arithmetic in
// floating point and knows nothing of windows, files or the page.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "errors.h"
#include "sections.h"

namespace tavlora {

// The 2008 exam's sections, in the order of the Section values. Known at
// compile time, so that a buffer sized by a section's nets follows them.
struct SectionLayout {
    int questions;
    const char* name;
};
inline constexpr std::array<SectionLayout, 3> kSectionLayouts = {{{40, "Sayısal 1"}, {40, "Sayısal 2"}, {80, "Sözel"}}};

// Questions of the section in the 2008 exam: 40, 40, 80.
constexpr int SectionQuestions(Section section) {
    return kSectionLayouts[static_cast<std::size_t>(section) - 1].questions;
}

// The section's name as the window's labels name it: "Sayısal 1", "Sayısal 2", "Sözel".
constexpr const char* SectionName(Section section) {
    return kSectionLayouts[static_cast<std::size_t>(section) - 1].name;
}

// Which of a section's two counts an EAnswerCount is about: one that is no
// whole number, or both when together they answer too many questions.
enum class CountInError { Correct, Wrong, Both };

// A count that is not a whole number of ASCII digits, or correct plus wrong
// answers above the section's questions. what() is an English message that
// names the section and the numbers; TurkishMessage() says the same in Turkish.
class EAnswerCount : public Exception {
public:
    EAnswerCount(Section section, CountInError counts, std::string english, std::string turkish)
        : Exception(std::move(english)), section_(section), counts_(counts), turkish_(std::move(turkish)) {}
    const char* ClassName() const noexcept override { return "EAnswerCount"; }
    Section FailedSection() const noexcept { return section_; }
    CountInError Counts() const noexcept { return counts_; }
    const std::string& TurkishMessage() const noexcept { return turkish_; }

private:
    Section section_;
    CountInError counts_;
    std::string turkish_;
};

// The net D - Y/4 of one section as an exact decimal text with `decimalMark`
// and no more decimals than it needs: 38 and 8 give "36", 65 and 10 "62,5",
// 3 and 1 "2,75", 1 and 8 "-1". Each count is one or more ASCII digits,
// with blanks (spaces) around them and a '+' before them allowed, as a net
// allows them; no '-', mark or other character. The messages quote a count
// that is no whole number as written, and the digits alone of counts that
// answer too many questions. Raises EAnswerCount.
std::string NetFromAnswers(Section section, std::string_view correct, std::string_view wrong,
                           std::string_view decimalMark);

// The three nets of six counts (correct and wrong of Sayısal 1, Sayısal 2 and
// Sözel, in that order). The sections are checked in order; the first bad
// count raises EAnswerCount.
std::array<std::string, 3> NetsFromAnswers(const std::array<std::string_view, 6>& counts, std::string_view decimalMark);

}  // namespace tavlora
