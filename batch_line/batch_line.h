// One line of the scores-only batch form (tavlora-cli --scores-only
// --batch, and the page's batch runner): three net texts separated by TAB
// (six answer counts with --answers) give four TAB-separated fields, the
// texts that the calculation wrote into the quantitative, verbal and
// equal-weight fields (empty where it stopped before writing) and the error
// message (empty when none). A line without the right number of fields gets
// a message of its own in the fourth field. The bytes are taken as they are;
// reading lines and writing them is the caller's (cli/batch.h for the CLI).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "line_calculation.h"

namespace tavlora::cli {

struct BatchLine {
    std::string text;  // the four fields, without the line's LF
    bool failed;       // an error message was written
};

// The output for one input line (without its line ending), its nets read and
// its scores written with `decimalMark`.
BatchLine ComputeBatchLine(std::string_view line, std::string_view decimalMark, bool answers = false);

// The same four fields appended to `out` (no line ending), `outcome` being
// the caller's, reused from line to line so that its buffers are; true when
// the line failed. For the batch loops.
bool AppendBatchLine(std::string_view line, std::string_view decimalMark, bool answers, LineOutcome& outcome,
                     std::string& out);

// The message for a line with another number of fields than three (six).
std::string FieldCountMessage(std::size_t fields, bool answers = false);

}  // namespace tavlora::cli
