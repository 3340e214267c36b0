// --batch as a whole: where the candidates come from (a file, a pipe, a
// console), which encoding they are in, where the answer goes (standard
// output, or the file --output names, replaced only when complete), and the
// checks that keep a result from being lost: a closed standard input or
// output is reported, output onto the input itself is refused, and the rows
// computed before a fatal error are written before its message.
#pragma once

#include <functional>
#include <string>

#include "arguments.h"
#include "standard_streams.h"

namespace tavlora::cli {

// Writes one message (its lines prefixed) to standard error.
using Complaint = std::function<void(const std::string& message)>;

// Runs the batch of `options` with `mark` as the decimal mark; the exit status.
int RunBatchMode(const Options& options, const std::string& mark, const StandardStreamState& streams,
                 const Complaint& complain);

}  // namespace tavlora::cli
