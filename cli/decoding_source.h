// The roster batch's input side of the encodings: which encoding a file is
// in (DetectEncoding), and its bytes turned into UTF-8 on the way to the
// LineReader (DecodedChunks). The rule for a file: a UTF-8, UTF-16LE or
// UTF-16BE byte order mark names its encoding; without one the file is
// UTF-8 when all its bytes are well-formed UTF-8, else Windows-1254. Reading
// the whole file to decide needs a stream that can be read twice; making one
// from a pipe is the caller's part.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "line_reader.h"
#include "text_encoding.h"

namespace tavlora::cli {

// Decides the encoding of `stream` from its current position to its end,
// and puts it back at that position. Nullopt with `error` set (an errno)
// when the stream cannot be read or repositioned.
std::optional<Encoding> DetectEncoding(std::FILE* stream, int& error);

// The pieces of `bytes`, decoded from `encoding` into UTF-8; a byte order
// mark at the start is dropped (hadByteOrderMark() says so once the first
// piece has been read).
class DecodedChunks : public ChunkSource {
public:
    DecodedChunks(ChunkSource& bytes, Encoding encoding) : bytes_(bytes), decoder_(encoding) {}
    std::string_view next() override;
    int readError() const override { return bytes_.readError(); }
    bool hadByteOrderMark() const { return decoder_.hadByteOrderMark(); }

private:
    ChunkSource& bytes_;
    Decoder decoder_;
    std::string decoded_;
    bool finished_ = false;
};

}  // namespace tavlora::cli
