// The roster batch's bytes turned into UTF-8 on the way to the LineReader,
// from the encoding that --encoding names or encoding_detection.h found.
#pragma once

#include <string>

#include "line_reader.h"
#include "text_encoding.h"

namespace tavlora::cli {

// The pieces of `bytes`, decoded from `encoding` into UTF-8; a byte order
// mark at the start is dropped (HadByteOrderMark() says so once the first
// piece has been read).
class DecodedChunks : public ChunkSource {
public:
    DecodedChunks(ChunkSource& bytes, Encoding encoding) : bytes_(bytes), decoder_(encoding) {}
    std::string_view Next() override;
    int ReadError() const override { return bytes_.ReadError(); }
    bool HadByteOrderMark() const { return decoder_.HadByteOrderMark(); }

private:
    ChunkSource& bytes_;
    Decoder decoder_;
    std::string decoded_;
    bool finished_ = false;
};

}  // namespace tavlora::cli
