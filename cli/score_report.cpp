/*
 * Prints nets and scores as labelled lines through the caller's writers. ReportAnswers() turns six
 * answer counts into three nets, prints them and hands them to ReportScores(), where
 * CalculateScores() fetches each net and delivers each score through callbacks. The labels come
 * from the window design, and LabelledLine() pads them to one column. An Exception from the
 * calculation becomes a message and a false result.
 */
#include "score_report.h"

#include <algorithm>

#include "answer_counts.h"
#include "calculate_scores.h"
#include "errors.h"
#include "window_design.h"

namespace tavlora::cli {
namespace {

// Characters, not bytes: the labels hold two-byte UTF-8 letters.
std::size_t CodePoints(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters: "ı" is the two bytes C4 B1 and counts once.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t LongestLabel() {
    std::size_t longest = 0;
    for (const std::string& label : ScoreLabels()) longest = std::max(longest, CodePoints(label));
    for (Section section : kSections) longest = std::max(longest, CodePoints(NetLabel(section)));
    return longest;
}

}  // namespace

const std::array<std::string, 3>& ScoreLabels() {
    static const std::array<std::string, 3> kLabels = {
        std::string(design::FieldLabelText(design::Role::OutputScore, 1)),
        std::string(design::FieldLabelText(design::Role::OutputScore, 2)),
        std::string(design::FieldLabelText(design::Role::OutputScore, 3)),
    };
    return kLabels;
}

std::string NetLabel(Section section) {
    // The section's enumerator value serves as the design's field number, so the two numberings
    // must agree.
    return std::string(design::FieldLabelText(design::Role::InputNet, static_cast<int>(section)));
}

std::string LabelledLine(const std::string& label, const std::string& text) {
    std::string line = label + ":";
    // If the longest label had 14 characters, one of 10 would get 14 - 10 + 1 = 5 spaces and the
    // longest 1. The label must be one that LongestLabel() measures: a longer one would make the
    // unsigned difference wrap.
    line.append(LongestLabel() - CodePoints(label) + 1, ' ');
    return line + text + "\n";
}

bool ReportScores(const std::array<std::string, 3>& nets, std::string_view decimalMark, const WriteText& out,
                  const WriteText& error) {
    try {
        // The calculation numbers its fields from 1, the arrays count from 0.
        CalculateScores([&](int field) { return nets.at(static_cast<std::size_t>(field - 1)); },
                        [&](int field, const std::string& text) {
                            out(LabelledLine(ScoreLabels().at(static_cast<std::size_t>(field - 1)), text));
                        },
                        decimalMark);
        return true;
    } catch (const Exception& failure) {
        error(failure.Message());
        return false;
    }
}

bool ReportAnswers(const std::array<std::string, 6>& counts, std::string_view decimalMark, const WriteText& out,
                   const WriteText& error, Language language) {
    std::array<std::string, 3> nets;
    try {
        nets = NetsFromAnswers({counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]}, decimalMark);
    } catch (const EAnswerCount& failure) {
        error(language == Language::Turkish ? failure.TurkishMessage() : failure.Message());
        return false;
    } catch (const Exception& failure) {
        error(failure.Message());
        return false;
    }
    for (std::size_t k = 0; k < nets.size(); ++k) out(LabelledLine(NetLabel(kSections[k]), nets[k]));
    return ReportScores(nets, decimalMark, out, error);
}

}  // namespace tavlora::cli
