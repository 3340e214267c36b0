// What the web page computes. The three net texts of its form (or six answer
// counts, turned into nets by the engine's rule) give the three score texts
// the window would show, or a Turkish message that names the field it
// concerns, a short hint, the text of the window's error box (the engine's
// own words, which a user may quote) and the fields in error; the page's
// JavaScript only moves these texts between the form and here. The page's
// one rule of its own lives here too:
// phone keyboards often offer only one of '.' and ',', so a net that holds
// the other of the two and none of the page's own mark is read with that one.
// Scores are always written with the page's mark. No window, no JavaScript.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tavlora::web {

struct PageResult {
    std::array<std::string, 3> scores;  // quantitative, verbal, equal-weight; empty when failed
    std::array<std::string, 3> nets;    // from answer counts: the nets calculated with
    std::string message;                // Turkish, naming the field; empty when computed
    std::string hint;                   // a Turkish hint for the message, empty when computed
    std::string engineMessage;          // the window's error box text, empty when computed
    std::vector<int> fieldsInError;     // 0-based positions in the calculation's inputs
    bool failed = false;
    // The form's own point as values, for its charts: each net as read and
    // each score as shown (its text's value); zero when failed.
    std::array<double, 3> netValues{};
    std::array<double, 3> scoreValues{};
};

// The mark a net text is read with: `pageMark`, unless the text holds no
// `pageMark` but holds the other of '.' and ',' (for a page mark that is
// neither, '.').
std::string_view MarkForNet(std::string_view text, std::string_view pageMark);

// The value of a number's text read with `mark`, as a double (for charts).
double ValueOf(std::string_view text, std::string_view mark);

// The page's note on its mark, in Turkish: which mark it reads and writes,
// and which other mark it accepts.
std::string MarkNote(std::string_view pageMark);

// The calculation of the window for three net texts, each read with
// MarkForNet. A failed calculation gives no score at all, so the page never
// shows a stale or partial result beside new nets.
PageResult CalculateNets(const std::array<std::string_view, 3>& nets, std::string_view pageMark);

// The same from six answer counts (correct and wrong of each section in
// order), by the engine's one rule: each net D - Y/4 as an exact decimal text
// in the page's mark, then calculated exactly as if typed. A bad count gives
// the rule's Turkish message and no nets or scores.
PageResult CalculateAnswers(const std::array<std::string_view, 6>& counts, std::string_view pageMark);

}  // namespace tavlora::web
