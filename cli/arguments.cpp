#include "arguments.h"

#include "decimal_mark.h"

namespace tavlora::cli {
namespace {

constexpr std::string_view kDecimalMarkOption = "--decimal-mark";

std::string CheckedMark(const std::string& value) {
    // The engine would quietly fall back to "." for anything but one
    // character; on a command line that is a typing mistake worth reporting.
    if (DecimalMarkFromSymbol(value) != value) {
        throw UsageError("--decimal-mark needs exactly one character, got '" + value + "'");
    }
    return value;
}

}  // namespace

Options ParseArguments(const std::vector<std::string>& words) {
    Options options;
    bool help = false;
    bool version = false;
    bool batch = false;
    bool optionsEnded = false;
    std::vector<std::string> operands;

    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (optionsEnded || !word.starts_with("--")) {
            operands.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help") {
            help = true;
        } else if (word == "--version") {
            version = true;
        } else if (word == "--batch") {
            batch = true;
        } else if (word == kDecimalMarkOption) {
            if (i + 1 == words.size()) throw UsageError("--decimal-mark needs a character");
            options.decimalMark = CheckedMark(words[++i]);
        } else if (word.starts_with(std::string(kDecimalMarkOption) + "=")) {
            options.decimalMark = CheckedMark(word.substr(kDecimalMarkOption.size() + 1));
        } else {
            throw UsageError("unknown option '" + word + "'");
        }
    }

    if (help) {
        options.mode = Mode::Help;
    } else if (version) {
        options.mode = Mode::Version;
    } else if (batch) {
        if (operands.size() > 1) throw UsageError("--batch takes at most one file");
        options.mode = Mode::Batch;
        if (!operands.empty()) options.batchFile = operands.front();
    } else {
        if (operands.size() != 3) {
            throw UsageError("expected three net texts, got " + std::to_string(operands.size()));
        }
        options.mode = Mode::Scores;
        options.nets = operands;
    }
    return options;
}

std::string UsageText() {
    return "Usage: tavlora-cli [--decimal-mark C] [--] NET1 NET2 NET3\n"
           "       tavlora-cli [--decimal-mark C] --batch [FILE]\n"
           "       tavlora-cli --help | --version\n";
}

std::string HelpText() {
    return UsageText() +
           "\n"
           "Estimates the three ALES scores from the nets of \"Sayısal 1 Net\",\n"
           "\"Sayısal 2 Net\" and \"Sözel Net\".\n"
           "  NET1 NET2 NET3     print the three scores; on an error, the scores computed\n"
           "                     before it, then the message on stderr (exit 1)\n"
           "  --batch [FILE]     read FILE (or stdin, also for \"-\"): each line holds three\n"
           "                     nets separated by TAB; write per line four TAB-separated\n"
           "                     fields: the quantitative, verbal and equal-weight texts\n"
           "                     written (empty if not reached) and the error message\n"
           "                     (empty if none). Exit 0 if every line computed, 1 if any\n"
           "                     failed, 2 on bad usage or an unreadable or unwritable file\n"
           "  --decimal-mark C   decimal mark for reading and writing (default: locale's)\n"
           "  --                 end of options, for nets that begin with \"--\"\n";
}

}  // namespace tavlora::cli
