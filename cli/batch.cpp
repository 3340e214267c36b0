#include "batch.h"

namespace tavlora::cli {

BatchResult RunBatch(LineReader& input, TextSink& output, std::string_view decimalMark, bool answers) {
    bool anyFailed = false;
    try {
        // One line, outcome and output text for the whole run: their buffers
        // are reused, so a line allocates nothing.
        std::string line;
        LineOutcome outcome;
        std::string text;
        while (input.Next(line)) {
            text.clear();
            anyFailed = AppendBatchLine(line, decimalMark, answers, outcome, text) || anyFailed;
            text += '\n';
            if (!output.Write(text)) return BatchResult(BatchStatus::WriteFailed, output.Error());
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

BatchResult RunBatch(LineReader& input, std::FILE* output, std::string_view decimalMark) {
    FileSink sink(output, Encoding::Utf8);
    return RunBatch(input, sink, decimalMark);
}

}  // namespace tavlora::cli
