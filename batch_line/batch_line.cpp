#include "batch_line.h"

#include <algorithm>
#include <array>
#include <span>

namespace tavlora::cli {
namespace {

// A line's TAB-separated fields as views, the first seven of them, and how
// many there are: no line with more than six is computed.
struct Fields {
    std::array<std::string_view, 7> field;
    std::size_t count = 0;
};

Fields SplitAtTabs(std::string_view line) {
    Fields fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        if (fields.count < fields.field.size()) fields.field[fields.count] = line.substr(0, tab);
        ++fields.count;
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

std::string FieldCountMessage(std::size_t fields, bool answers) {
    return answers ? "expected 6 TAB-separated answer counts, found " + std::to_string(fields)
                   : "expected 3 TAB-separated net texts, found " + std::to_string(fields);
}

bool AppendBatchLine(std::string_view line, std::string_view decimalMark, bool answers, LineOutcome& outcome,
                     std::string& out) {
    const Fields fields = SplitAtTabs(line);
    if (fields.count != (answers ? 6U : 3U)) {
        out.append("\t\t\t");
        out.append(FieldCountMessage(fields.count, answers));
        return true;
    }
    if (answers) {
        CalculateLine(std::span<const std::string_view>(fields.field.data(), fields.count), answers, decimalMark,
                      outcome);
        for (const std::string& score : outcome.scores) {
            out.append(score);
            out.push_back('\t');
        }
        out.append(outcome.message);
        return outcome.failed;
    }
    // Net texts go to the calculation as they are, and its texts with their
    // TABs are laid out side by side and appended to `out` at once: the
    // common line copies nothing else and grows `out` once.
    ScoreTexts texts;
    const bool failed =
        CalculateNets({fields.field[0], fields.field[1], fields.field[2]}, decimalMark, texts, outcome.message);
    std::array<char, 3 * (kScoreTextBytes + 1)> scores;
    char* end = scores.data();
    for (std::size_t k = 0; k < 3; ++k) {
        if (static_cast<int>(k) < texts.written) end = std::copy_n(texts.text[k].data(), texts.size[k], end);
        *end++ = '\t';
    }
    out.append(scores.data(), static_cast<std::size_t>(end - scores.data()));
    if (!outcome.message.empty()) out.append(outcome.message);
    return failed;
}

BatchLine ComputeBatchLine(std::string_view line, std::string_view decimalMark, bool answers) {
    LineOutcome outcome;
    BatchLine result{{}, false};
    result.failed = AppendBatchLine(line, decimalMark, answers, outcome, result.text);
    return result;
}

}  // namespace tavlora::cli
