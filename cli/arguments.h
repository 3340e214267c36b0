// The command line of tavlora-cli: which mode runs, the decimal mark chosen
// for the run, the batch's options and the operands. This only reads the
// words; running a mode is main's job. A word is an option when it begins
// with "--", or with "-" and a letter (-h); so negative nets such as -10 or
// -,5 are operands as they stand, "-" names standard input, and a bare "--"
// ends the options.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "messages.h"
#include "roster.h"
#include "target_option.h"
#include "text_encoding.h"

namespace tavlora::cli {

enum class Mode { Scores, Batch, Target, Help, Version };

struct Options {
    Mode mode = Mode::Scores;
    std::optional<std::string> decimalMark;  // absent: the user's locale decides
    bool answers = false;                    // answer counts instead of nets
    std::vector<std::string> operands;       // Scores: three nets, or six answer counts
    std::optional<std::string> batchFile;    // Batch: absent or "-" reads standard input
    bool scoresOnly = false;                 // Batch: the four-field form of scripts
    std::optional<Encoding> encoding;        // Batch: absent: from the file
    std::optional<std::string> outputFile;   // Batch: absent: standard output
    RosterOptions roster;                    // Batch without scoresOnly
    std::optional<TargetRequest> target;     // Target: the question; operands: three nets, one "?"
    Language language = Language::English;   // of the program's own messages
};

// A command line that names no valid run; main prints it with the usage, exit 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `words` excludes the program name; `language` is that of the messages, of
// UsageError's and of those the run writes later. Raises UsageError.
Options ParseArguments(const std::vector<std::string>& words, Language language);

// Why `mark` cannot be the decimal mark of a run: a character that would
// make a number ambiguous. Nullopt when it can. (It may be the roster's
// separator: a net that holds it is then quoted, as spreadsheets quote it.)
// In `language`.
std::optional<std::string> DecimalMarkProblem(const std::string& mark, Language language);

}  // namespace tavlora::cli
