#include "batch.h"

#include <vector>

#include "line_calculation.h"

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

std::string FieldCountMessage(std::size_t fields, bool answers) {
    return answers ? "expected 6 TAB-separated answer counts, found " + std::to_string(fields)
                   : "expected 3 TAB-separated net texts, found " + std::to_string(fields);
}

BatchLine ComputeBatchLine(std::string_view line, bool answers) {
    const std::vector<std::string_view> fields = SplitAtTabs(line);
    LineOutcome outcome;
    if (fields.size() != (answers ? 6U : 3U)) {
        outcome.message = FieldCountMessage(fields.size(), answers);
        outcome.failed = true;
    } else {
        CalculateLine(fields, answers, outcome);
    }
    return {outcome.scores[0] + '\t' + outcome.scores[1] + '\t' + outcome.scores[2] + '\t' + outcome.message,
            outcome.failed};
}

BatchResult RunBatch(LineReader& input, TextSink& output, bool answers) {
    bool anyFailed = false;
    try {
        std::string line;
        while (input.Next(line)) {
            BatchLine result = ComputeBatchLine(line, answers);
            anyFailed = anyFailed || result.failed;
            result.text += '\n';
            if (!output.Write(result.text)) return BatchResult(BatchStatus::WriteFailed, output.Error());
        }
    } catch (...) {
        // Out of memory, say: what was computed is written before the message.
        output.Flush();
        throw;
    }
    // The lines computed before a read error are written before its message.
    if (!output.Flush()) return BatchResult(BatchStatus::WriteFailed, output.Error());
    if (input.ReadFailed()) return BatchResult(BatchStatus::ReadFailed, input.ReadError());
    return BatchResult(anyFailed ? BatchStatus::SomeFailed : BatchStatus::AllComputed);
}

BatchResult RunBatch(LineReader& input, std::FILE* output) {
    FileSink sink(output, Encoding::Utf8);
    return RunBatch(input, sink);
}

}  // namespace tavlora::cli
