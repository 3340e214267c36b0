// LineReader: reads a byte stream one line at a time for the batch mode.
// A line ends at LF; one CR right before that LF is dropped with it. Every
// other byte stays in the line, a lone CR or a NUL included, and a CR at the
// very end of a stream without a final LF stays too (no LF, no line ending).
// A last line without LF counts; an empty stream has no lines. It holds one
// fixed read buffer and the current line, so its memory is bounded by the
// longest line whatever the stream's size. It never opens or closes files.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace tavlora::cli {

class LineReader {
public:
    explicit LineReader(std::FILE* stream) : stream_(stream) {}

    // Puts the next line into `line`. False at the end of the stream or on a
    // read error (then readFailed() tells which).
    bool next(std::string& line);

    bool readFailed() const { return readError_ != 0; }
    int readError() const { return readError_; }  // errno of the failed read

private:
    bool refill();

    std::FILE* stream_;
    std::array<char, std::size_t{64} * 1024> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    int readError_ = 0;
};

}  // namespace tavlora::cli
