#include "batch_mode.h"

#include <cerrno>
#include <memory>
#include <optional>

#include "batch.h"
#include "encoding_detection.h"
#include "exit_status.h"
#include "line_reader.h"
#include "messages.h"
#include "platform.h"
#include "replaced_file.h"
#include "roster.h"
#include "shown_text.h"
#include "system_encoding.h"
#include "unique_file.h"

namespace tavlora::cli {
namespace {

class BatchRun {
public:
    BatchRun(const Options& options, const std::string& mark, const StandardStreamState& streams,
             const Complaint& complain)
        : options_(options), mark_(mark), streams_(streams), complain_(complain) {}

    int Run();

private:
    bool OpenInput();
    bool OpenOutput();
    int RunForm(std::FILE* output);
    int RunRosterFile(std::FILE* output);
    int Report(const BatchResult& result);
    std::string Text(MessageId id, std::initializer_list<std::string_view> arguments = {}) const {
        return Say(options_.language, id, arguments);
    }
    std::string Cause(int error) const { return DescribeError(options_.language, error); }
    // The input as messages name it.
    std::string InputShown() const { return fromStdin_ ? Text(MessageId::StandardInput) : ShownText(inputName_); }

    const Options& options_;
    const std::string& mark_;
    const StandardStreamState& streams_;
    const Complaint& complain_;
    bool fromStdin_ = true;
    std::string inputName_ = "-";
    UniqueFile ownedInput_;
    std::FILE* input_ = stdin;
    std::optional<ReplacedFile> replaced_;
};

bool BatchRun::OpenInput() {
    fromStdin_ = !options_.batchFile || *options_.batchFile == "-";
    if (fromStdin_) {
        if (streams_.inputClosed) {
            complain_(Text(MessageId::StdinClosed));
            return false;
        }
        return true;
    }
    inputName_ = *options_.batchFile;
    ownedInput_ = platform::OpenForReading(inputName_);
    if (!ownedInput_) {
        complain_(Text(MessageId::CannotOpen, {ShownText(inputName_), Cause(errno)}));
        return false;
    }
    input_ = ownedInput_.get();
    return true;
}

bool BatchRun::OpenOutput() {
    if (options_.outputFile) {
        // A new file beside the named one, which stays as it is until the
        // whole answer is in the new one: so it may be the input itself.
        replaced_.emplace(*options_.outputFile);
        int error = 0;
        if (!replaced_->Create(error)) {
            complain_(Text(MessageId::CannotWrite, {ShownText(*options_.outputFile), Cause(error)}));
            return false;
        }
        return true;
    }
    if (streams_.outputClosed) {
        complain_(Text(MessageId::StdoutClosed));
        return false;
    }
    // Written over or appended to the file being read, the output would
    // destroy the input or read itself back without end.
    const std::optional<FileIdentity> in = RegularFileIdentity(input_);
    const std::optional<FileIdentity> out = RegularFileIdentity(stdout);
    if (in && out && *in == *out) {
        complain_(Text(MessageId::OutputIsInput, {InputShown()}));
        return false;
    }
    return true;
}

int BatchRun::Report(const BatchResult& result) {
    switch (result.status) {
        case BatchStatus::AllComputed: return kExitComputed;
        case BatchStatus::SomeFailed: return kExitCalculationError;
        case BatchStatus::ReadFailed:
            complain_(Text(MessageId::CannotRead, {InputShown(), Cause(result.error)}));
            return kExitTrouble;
        case BatchStatus::WriteFailed:
            complain_(replaced_ ? Text(MessageId::CannotWrite, {ShownText(replaced_->Path()), Cause(result.error)})
                                : Text(MessageId::CannotWriteOutput, {Cause(result.error)}));
            return kExitTrouble;
        case BatchStatus::Refused: complain_(result.refusal); return kExitTrouble;
    }
    return kExitTrouble;
}

int BatchRun::RunRosterFile(std::FILE* output) {
    std::optional<Encoding> encoding = options_.encoding;
    UniqueFile copy;  // a pipe's bytes, kept to be read again once the encoding is known
    if (!encoding) {
        int error = 0;
        const Encoding ascii = SystemTextEncoding();
        if (platform::IsDiskFile(input_)) {
            encoding = DetectFileEncoding(input_, ascii, error);
        } else {
            copy = platform::OpenTemporaryFile();
            if (!copy) {
                complain_(Text(MessageId::TemporaryCopy, {Cause(errno)}));
                return kExitTrouble;
            }
            encoding = CopyAndDetectEncoding(input_, copy.get(), ascii, error);
        }
        if (!encoding) return Report(BatchResult(BatchStatus::ReadFailed, error));
    }
    FileChunks bytes(copy ? copy.get() : input_);
    // An encoding read from the file is the file's, for the program that saved
    // it; a console reading the answer through a pipe wants its own.
    const std::unique_ptr<TextSink> sink = platform::BatchSink(output, *encoding, !options_.encoding);
    const RosterResult result = RunRoster(bytes, *encoding, options_.roster, mark_, *sink);
    if (result.guessedHeaderLine != 0) {
        complain_(Text(MessageId::HeaderGuessed, {std::to_string(result.guessedHeaderLine)}));
    }
    return Report(result.batch);
}

int BatchRun::RunForm(std::FILE* output) {
    // Typed at a Windows console: characters, so UTF-8 whatever the encoding
    // options say, and each line answered as soon as it is typed.
    if (const std::unique_ptr<ChunkSource> console = fromStdin_ ? platform::ConsoleInput(stdin) : nullptr) {
        if (options_.scoresOnly) {
            const std::unique_ptr<TextSink> sink = platform::BatchSink(output, Encoding::Utf8);
            LineReader reader(*console);
            return Report(RunBatch(reader, *sink, mark_, options_.answers));
        }
        // A roster typed at the console has no file encoding to keep: through
        // a pipe it is answered in the console's code page, as typed.
        const std::unique_ptr<TextSink> sink = platform::BatchSink(output, Encoding::Utf8, !options_.encoding);
        return Report(RunRoster(*console, Encoding::Utf8, options_.roster, mark_, *sink).batch);
    }
    if (options_.scoresOnly) {
        FileChunks bytes(input_);
        LineReader reader(bytes);
        const std::unique_ptr<TextSink> sink = platform::BatchSink(output, Encoding::Utf8);
        return Report(RunBatch(reader, *sink, mark_, options_.answers));
    }
    return RunRosterFile(output);
}

int BatchRun::Run() {
    if (!OpenInput() || !OpenOutput()) return kExitTrouble;
    const int status = RunForm(replaced_ ? replaced_->Stream() : stdout);
    if (!replaced_ || status == kExitTrouble) return status;
    // Closed before the rename: Windows does not replace a file that is open.
    ownedInput_.reset();
    int error = 0;
    if (!replaced_->Commit(error)) {
        complain_(Text(MessageId::CannotWrite, {ShownText(replaced_->Path()), Cause(error)}));
        return kExitTrouble;
    }
    return status;
}

}  // namespace

int RunBatchMode(const Options& options, const std::string& mark, const StandardStreamState& streams,
                 const Complaint& complain) {
    return BatchRun(options, mark, streams, complain).Run();
}

}  // namespace tavlora::cli
