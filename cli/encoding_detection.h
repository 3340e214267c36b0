// Which encoding a roster file is in, when no --encoding says: a UTF-8,
// UTF-16LE or UTF-16BE byte order mark names it; without one, a text whose
// first bytes show the zero bytes of UTF-16 (every other byte zero for the
// ASCII characters, and no zero byte in the other places) is UTF-16 in that
// byte order, since no other text holds a zero byte; else a file whose bytes
// are all well-formed UTF-8 is UTF-8 when it has a character beyond ASCII,
// and in the system's encoding when it is all ASCII (system_encoding.h);
// anything else is Windows-1254. The bytes are fed as they are read, so the
// decision can be made while a pipe is copied aside, in the same pass.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "text_encoding.h"

namespace tavlora::cli {

class EncodingDetector {
public:
    void Feed(std::string_view bytes);
    // True once no later byte can change the answer.
    bool Decided() const;
    // The answer for the bytes fed so far, taken as the whole file;
    // `asciiEncoding` is the answer for a file of ASCII bytes only.
    Encoding Result(Encoding asciiEncoding) const;

private:
    std::optional<Encoding> HeadEncoding() const;  // a mark, or UTF-16 by its zero bytes

    std::string head_;  // the first bytes, up to kHeadSize
    Utf8Validator utf8_;
    bool beyondAscii_ = false;
};

// Reads `stream` from its position to its end (or until the answer is
// decided) and puts it back at that position. Nullopt with `error` (an
// errno) when it cannot be read or repositioned.
std::optional<Encoding> DetectFileEncoding(std::FILE* stream, Encoding asciiEncoding, int& error);

// Copies the rest of `from` into `to`, deciding the encoding on the way, and
// puts `to` back at its start. Nullopt with `error` set on a failed read or
// write.
std::optional<Encoding> CopyAndDetectEncoding(std::FILE* from, std::FILE* to, Encoding asciiEncoding, int& error);

}  // namespace tavlora::cli
