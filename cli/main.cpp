// tavlora-cli: the score engine on the command line. Three nets (or six
// answer counts) give the labelled scores; --batch runs a file of candidates,
// one calculation per line. Exit codes: 0 every calculation computed, 1 a
// calculation reported an error, 2 bad usage, an unreadable input or an
// unwritable output.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "arguments.h"
#include "batch.h"
#include "decimal_mark.h"
#include "decoding_source.h"
#include "help_text.h"
#include "line_reader.h"
#include "platform.h"
#include "roster.h"
#include "score_report.h"
#include "target_report.h"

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

std::string DescribeError(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// Writes `text` to stdout; a failed write is trouble, whatever the mode was
// about to report.
bool WriteStdout(const std::string& text) {
    if (platform::WriteText(stdout, text)) return true;
    Complain("cannot write the output: " + DescribeError(errno));
    return false;
}

// The batch input as a stream that can be read from its start: a pipe whose
// encoding must be found out is first copied into a temporary file.
struct BatchInput {
    std::FILE* stream = nullptr;
    bool owned = false;
    std::string name;
    ~BatchInput() {
        if (owned && stream != nullptr) std::fclose(stream);
    }
};

bool CopyToTemporaryFile(BatchInput& input, int& error) {
    std::FILE* copy = platform::OpenTemporaryFile();
    if (copy == nullptr) {
        error = errno;
        return false;
    }
    FileChunks chunks(input.stream);
    for (std::string_view piece = chunks.next(); !piece.empty(); piece = chunks.next()) {
        errno = 0;
        if (std::fwrite(piece.data(), 1, piece.size(), copy) != piece.size()) {
            error = errno != 0 ? errno : EIO;
            std::fclose(copy);
            return false;
        }
    }
    if (chunks.readError() != 0 || std::fflush(copy) != 0) {
        error = chunks.readError() != 0 ? chunks.readError() : errno;
        std::fclose(copy);
        return false;
    }
    std::rewind(copy);
    if (input.owned) std::fclose(input.stream);
    input.stream = copy;
    input.owned = true;
    return true;
}

int ReportBatch(const BatchResult& result, const std::string& inputName) {
    switch (result.status) {
        case BatchStatus::AllComputed: return kExitComputed;
        case BatchStatus::SomeFailed: return kExitCalculationError;
        case BatchStatus::ReadFailed:
            Complain("cannot read '" + inputName + "': " + DescribeError(result.error));
            return kExitTrouble;
        case BatchStatus::WriteFailed:
            Complain("cannot write the output: " + DescribeError(result.error));
            return kExitTrouble;
        case BatchStatus::Refused: Complain(result.refusal); return kExitTrouble;
    }
    return kExitTrouble;
}

int RunBatchMode(const Options& options) {
    const bool fromStdin = !options.batchFile || *options.batchFile == "-";
    BatchInput input;
    input.name = fromStdin ? std::string("-") : *options.batchFile;
    if (fromStdin) {
        input.stream = stdin;
    } else {
        input.stream = platform::OpenForReading(*options.batchFile);
        if (input.stream == nullptr) {
            Complain("cannot open '" + input.name + "': " + DescribeError(errno));
            return kExitTrouble;
        }
        input.owned = true;
    }

    // Typed at a Windows console: characters, so UTF-8 whatever the encoding
    // options say, and each line answered as soon as it is typed.
    if (const std::unique_ptr<ChunkSource> console = fromStdin ? platform::ConsoleInput(stdin) : nullptr) {
        const std::unique_ptr<TextSink> sink = platform::BatchSink(stdout, Encoding::Utf8);
        if (options.scoresOnly) {
            LineReader reader(*console);
            return ReportBatch(RunBatch(reader, *sink, options.answers), input.name);
        }
        return ReportBatch(RunRoster(*console, Encoding::Utf8, options.roster, *sink), input.name);
    }

    if (options.scoresOnly) {
        LineReader reader(input.stream);
        const std::unique_ptr<TextSink> sink = platform::BatchSink(stdout, Encoding::Utf8);
        return ReportBatch(RunBatch(reader, *sink, options.answers), input.name);
    }

    std::optional<Encoding> encoding = options.encoding;
    if (!encoding) {
        int error = 0;
        if (!platform::IsDiskFile(input.stream) && !CopyToTemporaryFile(input, error)) {
            return ReportBatch(BatchResult(BatchStatus::ReadFailed, error), input.name);
        }
        encoding = DetectEncoding(input.stream, error);
        if (!encoding) return ReportBatch(BatchResult(BatchStatus::ReadFailed, error), input.name);
    }
    FileChunks bytes(input.stream);
    const std::unique_ptr<TextSink> sink = platform::BatchSink(stdout, *encoding);
    return ReportBatch(RunRoster(bytes, *encoding, options.roster, *sink), input.name);
}

int RunScoresMode(const Options& options) {
    int writeError = -1;  // errno of the first failed write; -1 while none failed
    const WriteText out = [&](const std::string& text) {
        if (writeError < 0 && !platform::WriteText(stdout, text)) writeError = errno;
    };
    const WriteText error = [](const std::string& message) { Complain(message); };
    const std::vector<std::string>& words = options.operands;
    const bool computed = options.answers
                              ? ReportAnswers({words[0], words[1], words[2], words[3], words[4], words[5]}, out, error)
                              : ReportScores({words[0], words[1], words[2]}, out, error);
    if (writeError >= 0) {
        Complain("cannot write the output: " + DescribeError(writeError));
        return kExitTrouble;
    }
    return computed ? kExitComputed : kExitCalculationError;
}

int RunTargetMode(const Options& options) {
    int writeError = -1;  // errno of the first failed write; -1 while none failed
    const WriteText out = [&](const std::string& text) {
        if (writeError < 0 && !platform::WriteText(stdout, text)) writeError = errno;
    };
    const WriteText error = [](const std::string& message) { Complain(message); };
    const std::vector<std::string>& words = options.operands;
    const TargetStatus status = ReportTarget(*options.target, {words[0], words[1], words[2]}, out, error);
    if (writeError >= 0) {
        Complain("cannot write the output: " + DescribeError(writeError));
        return kExitTrouble;
    }
    switch (status) {
        case TargetStatus::Answered: return kExitComputed;
        case TargetStatus::Unreachable:
        case TargetStatus::CalculationError: return kExitCalculationError;
        case TargetStatus::BadTarget: Complain(UsageText()); return kExitTrouble;
    }
    return kExitTrouble;
}

int Run(int argc, char** argv) {
    platform::PrepareStandardStreams();
    Options options;
    try {
        options = ParseArguments(platform::Utf8Arguments(argc, argv));
    } catch (const UsageError& error) {
        Complain(std::string(error.what()) + "\n" + UsageText());
        return kExitTrouble;
    }

    switch (options.mode) {
        case Mode::Help: return WriteStdout(HelpText(platform::UserLanguage())) ? kExitComputed : kExitTrouble;
        case Mode::Version: return WriteStdout("tavlora-cli " TAVLORA_VERSION "\n") ? kExitComputed : kExitTrouble;
        case Mode::Scores:
        case Mode::Batch:
        case Mode::Target: break;
    }

    if (options.decimalMark) {
        tavlora::SetDecimalMark(*options.decimalMark);
    } else {
        tavlora::LoadDecimalMark();
    }

    if (options.mode == Mode::Batch) return RunBatchMode(options);
    if (options.mode == Mode::Target) return RunTargetMode(options);
    return RunScoresMode(options);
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
