#include "batch.h"

namespace tavlora::cli {
namespace {

// Output lines are handed to the sink in blocks of about this size: one call
// (and one encoding pass) for many lines instead of one for each.
constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

}  // namespace

BatchResult RunBatch(LineReader& input, TextSink& output, std::string_view decimalMark, bool answers) {
    bool anyFailed = false;
    // The output lines not yet handed to the sink, all of them whole.
    std::string block;
    block.reserve(kBlockSize + 256);
    try {
        // One outcome for the whole run: its buffers are reused, so a line
        // that computes allocates nothing.
        LineOutcome outcome;
        std::string_view line;
        while (input.Next(line)) {
            const std::size_t lineStart = block.size();
            try {
                anyFailed = AppendBatchLine(line, decimalMark, answers, outcome, block) || anyFailed;
                block += '\n';
            } catch (...) {
                block.resize(lineStart);  // a line half written is not written
                throw;
            }
            // Also whenever the reader must wait for more input: a line typed
            // at a console is answered before the next is typed.
            if (block.size() >= kBlockSize || input.PieceUsedUp()) {
                if (!output.Write(block)) return BatchResult(BatchStatus::WriteFailed, output.Error());
                block.clear();
            }
        }
    } catch (...) {
        // Out of memory, say: what was computed is written before the message.
        if (output.Write(block)) output.Flush();
        throw;
    }
    // The lines computed before a read error are written before its message.
    if (!output.Write(block) || !output.Flush()) return BatchResult(BatchStatus::WriteFailed, output.Error());
    if (input.ReadFailed()) return BatchResult(BatchStatus::ReadFailed, input.ReadError());
    return BatchResult(anyFailed ? BatchStatus::SomeFailed : BatchStatus::AllComputed);
}

}  // namespace tavlora::cli
