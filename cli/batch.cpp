#include "batch.h"

#include <array>
#include <cerrno>
#include <vector>

#include "calculate_scores.h"
#include "errors.h"

namespace tavlora::cli {
namespace {

std::vector<std::string_view> SplitAtTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

std::string FieldCountMessage(std::size_t fields) {
    return "expected 3 TAB-separated net texts, found " + std::to_string(fields);
}

BatchLine ComputeBatchLine(std::string_view line) {
    const std::vector<std::string_view> fields = SplitAtTabs(line);
    std::array<std::string, 3> scores;
    std::string message;
    bool failed = true;
    if (fields.size() != 3) {
        message = FieldCountMessage(fields.size());
    } else {
        try {
            CalculateScores([&](int field) { return std::string(fields.at(static_cast<std::size_t>(field - 1))); },
                            [&](int field, const std::string& text) {
                                scores.at(static_cast<std::size_t>(field - 1)) = text;
                            });
            failed = false;
        } catch (const Exception& error) {
            message = error.message();
        }
    }
    return {scores[0] + '\t' + scores[1] + '\t' + scores[2] + '\t' + message, failed};
}

BatchResult RunBatch(LineReader& input, std::FILE* output) {
    bool anyFailed = false;
    std::string line;
    while (input.next(line)) {
        BatchLine result = ComputeBatchLine(line);
        anyFailed = anyFailed || result.failed;
        result.text += '\n';
        errno = 0;
        if (std::fwrite(result.text.data(), 1, result.text.size(), output) != result.text.size()) {
            return {BatchStatus::WriteFailed, errno};
        }
    }
    if (input.readFailed()) return {BatchStatus::ReadFailed, input.readError()};
    errno = 0;
    if (std::fflush(output) != 0 || std::ferror(output)) return {BatchStatus::WriteFailed, errno};
    return {anyFailed ? BatchStatus::SomeFailed : BatchStatus::AllComputed, 0};
}

}  // namespace tavlora::cli
