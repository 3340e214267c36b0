#include "answer_counts.h"

#include <cstddef>
#include <optional>

#include "quarter_nets.h"

namespace tavlora {

namespace {

// Any count above this fails every section's limit, so reading stops growing
// there and a text of a thousand digits cannot overflow.
constexpr long kCountCeiling = 1000;

// A count as written: its digits, without the blanks and the sign around
// them, and their value (at most kCountCeiling).
struct Count {
    // Read through the optional that ReadCount returns, which cppcheck does not follow.
    // cppcheck-suppress unusedStructMember
    std::string_view digits;
    long value = 0;
};

// The one rule a net's text follows for its surroundings holds for a count
// too: blanks (spaces) before and after, and at most one '+' before the
// digits. Then one or more ASCII digits; nothing else.
std::optional<Count> ReadCount(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    Count count{text};
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count.value = count.value * 10 + (c - '0');
        if (count.value > kCountCeiling) count.value = kCountCeiling;
    }
    return count;
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text).push_back('\'');
    return quoted;
}

[[noreturn]] void RejectCount(Section section, bool correct, std::string_view text) {
    const std::string name = SectionName(section);
    throw EAnswerCount(
        section, correct ? CountInError::Correct : CountInError::Wrong,
        name + ": the number of " + (correct ? "correct" : "wrong") + " answers must be a whole number, not " +
            Quoted(text),
        name + ": " + (correct ? "doğru" : "yanlış") + " sayısı bir tam sayı olmalı, " + Quoted(text) + " değil");
}

[[noreturn]] void RejectTotal(Section section, std::string_view correct, std::string_view wrong) {
    const std::string name = SectionName(section);
    const std::string questions = std::to_string(SectionQuestions(section));
    throw EAnswerCount(section, CountInError::Both,
                       name + ": " + std::string(correct) + " correct and " + std::string(wrong) +
                           " wrong answers are more than the section's " + questions + " questions",
                       name + ": " + std::string(correct) + " doğru ve " + std::string(wrong) + " yanlış, bölümün " +
                           questions + " sorusundan fazla");
}

}  // namespace

std::string NetFromAnswers(Section section, std::string_view correct, std::string_view wrong,
                           std::string_view decimalMark) {
    const std::optional<Count> d = ReadCount(correct);
    if (!d) RejectCount(section, true, correct);
    const std::optional<Count> y = ReadCount(wrong);
    if (!y) RejectCount(section, false, wrong);
    if (d->value + y->value > SectionQuestions(section)) RejectTotal(section, d->digits, y->digits);

    // The net in quarters is a small integer, so the text is exact.
    return QuarterNetText(4 * d->value - y->value, decimalMark);
}

std::array<std::string, 3> NetsFromAnswers(const std::array<std::string_view, 6>& counts,
                                           std::string_view decimalMark) {
    return {NetFromAnswers(Section::Quantitative1, counts[0], counts[1], decimalMark),
            NetFromAnswers(Section::Quantitative2, counts[2], counts[3], decimalMark),
            NetFromAnswers(Section::Verbal, counts[4], counts[5], decimalMark)};
}

}  // namespace tavlora
