// tavlora-cli: the score engine on the command line. Three nets give the three
// labelled scores; --batch runs a file of nets, one calculation per line.
// Exit codes: 0 every calculation computed, 1 a calculation reported an error,
// 2 bad usage, an unreadable input or an unwritable output.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "arguments.h"
#include "batch.h"
#include "decimal_mark.h"
#include "line_reader.h"
#include "platform.h"
#include "score_report.h"

#ifdef TAVLORA_HAVE_VERSION_HEADER
#include "tavlora_version.h"
#endif
#ifndef TAVLORA_VERSION
#error "TAVLORA_VERSION comes from the build (the project version)"
#endif

namespace {

using namespace tavlora::cli;

constexpr int kExitComputed = 0;
constexpr int kExitCalculationError = 1;
constexpr int kExitTrouble = 2;

void Complain(const std::string& what) { std::fprintf(stderr, "tavlora-cli: %s\n", what.c_str()); }

std::string DescribeError(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// Writes `text` to stdout and flushes; a failed write is trouble, whatever the
// mode was about to report.
bool WriteStdout(const std::string& text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    Complain("cannot write the output: " + DescribeError(errno));
    return false;
}

int FinishOutput(int exitCode) { return WriteStdout("") ? exitCode : kExitTrouble; }

int RunBatchMode(const Options& options) {
    const bool fromStdin = !options.batchFile || *options.batchFile == "-";
    std::FILE* input = stdin;
    if (fromStdin) {
        platform::SetBinaryMode(stdin);
    } else {
        input = platform::OpenForReading(*options.batchFile);
        if (input == nullptr) {
            Complain("cannot open '" + *options.batchFile + "': " + DescribeError(errno));
            return kExitTrouble;
        }
    }
    platform::SetBinaryMode(stdout);

    LineReader reader(input);
    const BatchResult result = RunBatch(reader, stdout);
    if (!fromStdin) std::fclose(input);

    switch (result.status) {
        case BatchStatus::AllComputed:
            return kExitComputed;
        case BatchStatus::SomeFailed:
            return kExitCalculationError;
        case BatchStatus::ReadFailed:
            Complain("cannot read '" + (fromStdin ? std::string("-") : *options.batchFile) +
                     "': " + DescribeError(result.error));
            return kExitTrouble;
        case BatchStatus::WriteFailed:
            Complain("cannot write the output: " + DescribeError(result.error));
            return kExitTrouble;
    }
    return kExitTrouble;
}

int Run(int argc, char** argv) {
    platform::PrepareConsoleOutput();
    Options options;
    try {
        options = ParseArguments(platform::Utf8Arguments(argc, argv));
    } catch (const UsageError& error) {
        Complain(error.what());
        std::fputs(UsageText().c_str(), stderr);
        return kExitTrouble;
    }

    switch (options.mode) {
        case Mode::Help:
            return WriteStdout(HelpText()) ? kExitComputed : kExitTrouble;
        case Mode::Version:
            return WriteStdout("tavlora-cli " TAVLORA_VERSION "\n") ? kExitComputed : kExitTrouble;
        case Mode::Scores:
        case Mode::Batch:
            break;
    }

    if (options.decimalMark) {
        tavlora::SetDecimalMark(*options.decimalMark);
    } else {
        tavlora::LoadDecimalMark();
    }

    if (options.mode == Mode::Batch) return RunBatchMode(options);
    const std::array<std::string, 3> nets = {options.nets[0], options.nets[1], options.nets[2]};
    const bool computed = ReportScores(nets, stdout, stderr);
    return FinishOutput(computed ? kExitComputed : kExitCalculationError);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        // Only running out of memory gets here; the engine's errors are handled above.
        Complain(error.what());
        return kExitTrouble;
    }
}
