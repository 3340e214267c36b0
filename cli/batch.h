// The scores-only batch form (--scores-only), the form scripts rely on: each
// input line holds three net texts separated by TAB (six answer counts with
// --answers) and gives one output line of four TAB-separated fields, the
// texts that the calculation wrote into the quantitative, verbal and
// equal-weight fields (empty where it stopped before writing) and the error
// message (empty when none). A line without the right number of fields gets
// a message of its own in the fourth field and the batch goes on. The bytes
// are taken as they are (no encoding, no header, no quoting) and every output
// line ends with LF.
//
// One input line gives exactly one output line: a net text holds no TAB or LF
// (they separate the fields and lines), score texts hold neither, and a
// message quotes its net text byte for byte. A CR inside a net text (or one
// more CR before the line's final CR-LF) is therefore written as it is; only
// the CR of a CR-LF ending is dropped, by the LineReader.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "batch_line.h"
#include "line_reader.h"
#include "text_sink.h"

namespace tavlora::cli {

// How a batch run ended, for either batch form.
enum class BatchStatus { AllComputed, SomeFailed, ReadFailed, WriteFailed, Refused };

struct BatchResult {
    explicit BatchResult(BatchStatus endStatus, int errorNumber = 0, std::string refusalText = {})
        : status(endStatus), error(errorNumber), refusal(std::move(refusalText)) {}
    BatchStatus status;
    int error;            // errno of a failed read or write
    std::string refusal;  // Refused: why the run could not start
};

// Runs every line of `input` and writes its output line to `output`, many
// lines at a time. Stops at the first read or write error; otherwise runs to
// the end of the input.
BatchResult RunBatch(LineReader& input, TextSink& output, std::string_view decimalMark, bool answers = false);

}  // namespace tavlora::cli
