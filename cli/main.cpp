// tavlora-cli: the score engine on the command line. Three nets (or six
// answer counts) give the labelled scores; --batch runs a file of candidates,
// one calculation per line. Exit codes: 0 every calculation computed, 1 a
// calculation reported an error, 2 bad usage, an unreadable input or an
// unwritable output.
#include <array>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "arguments.h"
#include "batch_mode.h"
#include "regional_decimal_mark.h"
#include "exit_status.h"
#include "help_text.h"
#include "messages.h"
#include "platform.h"
#include "score_report.h"
#include "target_report.h"
#include "standard_streams.h"

#include "tavlora_version.h"

namespace {

using namespace tavlora::cli;

constexpr std::string_view kProgram = "tavlora-cli: ";

// Every line on standard error starts with the program's name.
void Complain(const std::string& what) {
    std::string text;
    std::size_t start = 0;
    std::size_t lf = 0;
    do {
        lf = what.find('\n', start);
        text.append(kProgram).append(what, start, lf == std::string::npos ? std::string::npos : lf - start) += '\n';
        start = lf + 1;
    } while (lf != std::string::npos && start < what.size());
    platform::WriteText(stderr, text);
}

// Standard output as the program found it: closed, it is the null device
// now, and writing there would lose the text without a word.
bool gStdoutClosed = false;

void ComplainWriteFailed(Language language, int error) {
    Complain(Say(language, MessageId::CannotWriteOutput, {DescribeError(language, error)}));
}

// Writes `text` to stdout; a failed write is trouble, whatever the mode was
// about to report.
bool WriteStdout(const std::string& text, Language language) {
    if (gStdoutClosed) {
        Complain(Say(language, MessageId::StdoutClosed));
        return false;
    }
    if (platform::WriteText(stdout, text)) return true;
    ComplainWriteFailed(language, errno);
    return false;
}

// Runs a report that prints labelled lines as they are computed: standard
// output is checked once, at the end, and its failure outranks the exit
// status that `report(out, error)` gives.
template <class Report>
int RunLabelledReport(const Options& options, const Report& report) {
    if (gStdoutClosed) {
        Complain(Say(options.language, MessageId::StdoutClosed));
        return kExitTrouble;
    }
    int writeError = -1;  // errno of the first failed write; -1 while none failed
    const WriteText out = [&](const std::string& text) {
        if (writeError < 0 && !platform::WriteText(stdout, text)) writeError = errno;
    };
    const WriteText error = [](const std::string& message) { Complain(message); };
    const int status = report(out, error);
    if (writeError >= 0) {
        ComplainWriteFailed(options.language, writeError);
        return kExitTrouble;
    }
    return status;
}

int RunScoresMode(const Options& options, std::string_view decimalMark) {
    return RunLabelledReport(options, [&](const WriteText& out, const WriteText& error) {
        const std::vector<std::string>& words = options.operands;
        const bool computed = options.answers
                                  ? ReportAnswers({words[0], words[1], words[2], words[3], words[4], words[5]},
                                                  decimalMark, out, error, options.language)
                                  : ReportScores({words[0], words[1], words[2]}, decimalMark, out, error);
        return computed ? kExitComputed : kExitCalculationError;
    });
}

// A command line that names no valid run: the reason, then the usage.
int ComplainUsage(const UsageError& error, Language language) {
    Complain(std::string(error.what()) + "\n" + UsageText(language));
    return kExitTrouble;
}

int RunTargetMode(const Options& options, std::string_view decimalMark) {
    tavlora::TargetQuestion question{};
    try {
        question = ReadTargetQuestion(*options.target, decimalMark);
    } catch (const UsageError& error) {
        return ComplainUsage(error, options.language);
    }
    return RunLabelledReport(options, [&](const WriteText& out, const WriteText& error) {
        const std::vector<std::string>& words = options.operands;
        switch (ReportTarget(*options.target, question, {words[0], words[1], words[2]}, decimalMark, out, error,
                             options.language)) {
            case TargetStatus::Answered: return kExitComputed;
            case TargetStatus::Unreachable:
            case TargetStatus::CalculationError: return kExitCalculationError;
        }
        return kExitTrouble;
    });
}

int Run(int argc, char** argv, Language language) {
    // Before anything opens a file, which would take a closed descriptor's number.
    const StandardStreamState streams = OpenClosedStandardStreams();
    gStdoutClosed = streams.outputClosed;
    platform::PrepareStandardStreams();
    Options options;
    try {
        options = ParseArguments(platform::Utf8Arguments(argc, argv), language);
    } catch (const UsageError& error) {
        return ComplainUsage(error, language);
    }

    switch (options.mode) {
        case Mode::Help: return WriteStdout(HelpText(language), language) ? kExitComputed : kExitTrouble;
        case Mode::Version:
            return WriteStdout("tavlora-cli " TAVLORA_VERSION "\n", language) ? kExitComputed : kExitTrouble;
        case Mode::Scores:
        case Mode::Batch:
        case Mode::Target: break;
    }

    if (options.decimalMark) {
        tavlora::SetDecimalMark(*options.decimalMark);
    } else {
        tavlora::LoadDecimalMark();
    }

    // Read once here and carried to every mode from now on.
    const std::string& mark = tavlora::DecimalMark();
    if (options.mode == Mode::Batch) {
        return RunBatchMode(options, mark, streams, [](const std::string& message) { Complain(message); });
    }
    if (options.mode == Mode::Target) return RunTargetMode(options, mark);
    return RunScoresMode(options, mark);
}

}  // namespace

int main(int argc, char** argv) {
    const Language language = platform::UserLanguage();
    try {
        return Run(argc, argv, language);
    } catch (const std::bad_alloc&) {
        // The rows computed before it have been written out by now.
        Complain(Say(language, MessageId::OutOfMemory));
        return kExitTrouble;
    } catch (const std::exception& error) {
        // The engine's errors are handled above.
        Complain(error.what());
        return kExitTrouble;
    }
}
