// The command line of tavlora-cli: which mode runs, the decimal mark chosen
// for the run, and the operands. This only reads the words; running a mode is
// main's job. Every word beginning with "--" is an option until a bare "--",
// so negative nets such as -10 are operands as they stand.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlora::cli {

enum class Mode { Scores, Batch, Help, Version };

struct Options {
    Mode mode = Mode::Scores;
    std::optional<std::string> decimalMark;  // absent: the user's locale decides
    std::vector<std::string> nets;           // Scores: exactly three net texts
    std::optional<std::string> batchFile;    // Batch: absent or "-" reads standard input
};

// A command line that names no valid run; main prints it with the usage, exit 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `words` excludes the program name. Raises UsageError.
Options ParseArguments(const std::vector<std::string>& words);

// The synopsis (a few lines) and the full help text (synopsis plus details).
std::string UsageText();
std::string HelpText();

}  // namespace tavlora::cli
