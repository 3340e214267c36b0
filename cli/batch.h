// The batch mode: each input line holds three net texts separated by TAB and
// gives one output line of four TAB-separated fields, the texts that the
// calculation wrote into the quantitative, verbal and equal-weight fields
// (empty where it stopped before writing) and the error message (empty when
// none). A line without exactly three fields gets a message of its own in the
// fourth field and the batch goes on.
//
// One input line gives exactly one output line: a net text holds no TAB or LF
// (they separate the fields and lines), score texts hold neither, and a
// message quotes its net text byte for byte. A CR inside a net text (or one
// more CR before the line's final CR-LF) is therefore written as it is; only
// the CR of a CR-LF ending is dropped, by the LineReader.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "line_reader.h"

namespace tavlora::cli {

struct BatchLine {
    std::string text;  // the four fields, without the line's LF
    bool failed;       // an error message was written
};

// The output for one input line (without its line ending), with the current
// DecimalMark().
BatchLine ComputeBatchLine(std::string_view line);

// The message for a line with a field count other than three.
std::string FieldCountMessage(std::size_t fields);

enum class BatchStatus { AllComputed, SomeFailed, ReadFailed, WriteFailed };

struct BatchResult {
    BatchStatus status;
    int error = 0;  // errno of a failed read or write
};

// Runs every line of `input` and writes its output line to `output`. Stops
// at the first read or write error; otherwise runs to the end of the input.
BatchResult RunBatch(LineReader& input, std::FILE* output);

}  // namespace tavlora::cli
