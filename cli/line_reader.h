// LineReader: reads a byte stream one line at a time for the batch modes.
// A line ends at LF; one CR right before that LF is dropped with it. In the
// roster form (crEndsLines) a CR that no LF follows ends a line too, as old
// Macintosh programs and Gnumeric's "mac" line ends write it; in the
// scores-only form it stays in the line, as every other byte does (a NUL
// included), and so does a CR at the very end of a stream without a final
// LF. LastEnding() tells which ending a line had. A last line without an
// ending counts; an empty stream has no lines. The bytes come in pieces from
// a ChunkSource (a file as it is, or a file turned into UTF-8 on the way);
// the reader holds only the current piece and the current line, so its
// memory is bounded by the longest line whatever the stream's size. A line
// that lies inside one piece is handed out as a view of it, uncopied; only
// one that crosses pieces is gathered in the reader's own buffer. It never
// opens or closes files: whoever makes the source owns the stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tavlora::cli {

// Pieces of a byte stream, in order. Next() gives an empty piece at the end
// of the stream or on a read error (then ReadError() is nonzero); a piece
// stays valid until the next call.
class ChunkSource {
public:
    virtual ~ChunkSource() = default;
    virtual std::string_view Next() = 0;
    virtual int ReadError() const = 0;  // errno of the failed read, or 0
};

// A file's bytes as they are, in pieces of one fixed 64 KiB buffer. The
// stream stays its owner's.
class FileChunks : public ChunkSource {
public:
    explicit FileChunks(std::FILE* stream) : stream_(stream) {}
    std::string_view Next() override;
    int ReadError() const override { return readError_; }

private:
    std::FILE* stream_;
    std::array<char, std::size_t{64} * 1024> buffer_{};
    bool atEnd_ = false;
    int readError_ = 0;
};

enum class LineEnding { None, Lf, CrLf, Cr };

// The text of a line ending.
std::string_view EndingText(LineEnding ending);

class LineReader {
public:
    explicit LineReader(ChunkSource& source, bool crEndsLines = false) : source_(source), crEndsLines_(crEndsLines) {}

    // Points `line` at the next line, valid until the next call. False at
    // the end of the stream or on a read error (then ReadFailed() tells
    // which).
    bool Next(std::string_view& line);
    // The same line copied into `line`.
    bool Next(std::string& line);

    // Whether the lines read so far have used up what the source gave: the
    // next Next() reads the source again (and may wait for it).
    bool PieceUsedUp() const { return piece_.empty(); }

    // How the line that Next() gave last was ended, and its number from 1.
    LineEnding LastEnding() const { return lastEnding_; }
    std::size_t LineNumber() const { return lineNumber_; }

    bool ReadFailed() const { return source_.ReadError() != 0; }
    int ReadError() const { return source_.ReadError(); }  // errno of the failed read

private:
    // The line so far with the first `length` bytes of the piece added.
    std::string_view Take(std::size_t length, bool carrying);

    // Ends the line at the CR at piece_[at], with the LF after it if one
    // follows; `line` is moved into carried_ before the piece is replaced.
    void EndAtCr(std::size_t at, std::string_view& line, bool carrying);

    // The next piece of the source.
    void Fetch();

    ChunkSource& source_;
    const bool crEndsLines_;
    std::string_view piece_;
    std::string carried_;           // a line that crosses pieces, gathered
    const char* nextLf_ = nullptr;  // the next LF in piece_ (its end when none), once lfKnown_
    bool lfKnown_ = false;
    LineEnding lastEnding_ = LineEnding::None;
    std::size_t lineNumber_ = 0;
};

}  // namespace tavlora::cli
