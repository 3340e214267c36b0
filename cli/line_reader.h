// LineReader: reads a byte stream one line at a time for the batch mode.
// A line ends at LF; one CR right before that LF is dropped with it, and
// lastEnding() tells which of the two endings (or none) the line had. Every
// other byte stays in the line, a lone CR or a NUL included, and a CR at the
// very end of a stream without a final LF stays too (no LF, no line ending).
// A last line without LF counts; an empty stream has no lines. The bytes come
// in pieces from a ChunkSource (a file as it is, or a file turned into UTF-8
// on the way); the reader holds only the current piece and the current line,
// so its memory is bounded by the longest line whatever the stream's size.
// It never opens or closes files.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace tavlora::cli {

// Pieces of a byte stream, in order. next() gives an empty piece at the end
// of the stream or on a read error (then readError() is nonzero); a piece
// stays valid until the next call.
class ChunkSource {
public:
    virtual ~ChunkSource() = default;
    virtual std::string_view next() = 0;
    virtual int readError() const = 0;  // errno of the failed read, or 0
};

// A file's bytes as they are, in pieces of one fixed 64 KiB buffer.
class FileChunks : public ChunkSource {
public:
    explicit FileChunks(std::FILE* stream) : stream_(stream) {}
    std::string_view next() override;
    int readError() const override { return readError_; }

private:
    std::FILE* stream_;
    std::array<char, std::size_t{64} * 1024> buffer_{};
    bool atEnd_ = false;
    int readError_ = 0;
};

enum class LineEnding { None, Lf, CrLf };

class LineReader {
public:
    explicit LineReader(std::FILE* stream);  // the stream's bytes as they are
    explicit LineReader(ChunkSource& source) : source_(&source) {}

    // Puts the next line into `line`. False at the end of the stream or on a
    // read error (then readFailed() tells which).
    bool next(std::string& line);

    // How the line that next() gave last was ended.
    LineEnding lastEnding() const { return lastEnding_; }

    bool readFailed() const { return source_->readError() != 0; }
    int readError() const { return source_->readError(); }  // errno of the failed read

private:
    std::unique_ptr<FileChunks> ownSource_;
    ChunkSource* source_;
    std::string_view piece_;
    LineEnding lastEnding_ = LineEnding::None;
};

}  // namespace tavlora::cli
