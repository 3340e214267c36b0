// The text encodings that batch files come in: UTF-8, UTF-16 in either byte
// order, and Windows-1254 (what Turkish spreadsheet programs save as "CSV").
// The batch mode works in UTF-8 inside; a Decoder turns the file's bytes into
// UTF-8 piece by piece, and Encode turns the output back into the file's
// encoding. Bytes that are no text in their encoding are kept where UTF-8 is
// both sides (a UTF-8 file passes through byte for byte) and become U+FFFD
// (or '?' in Windows-1254) where a conversion cannot keep them. This knows
// nothing of lines or fields, and it never reads or writes a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavlora::cli {

enum class Encoding { Utf8, Utf16Le, Utf16Be, Windows1254 };

// "utf-8", "utf-16le", "utf-16be", "windows-1254" (the --encoding words).
std::optional<Encoding> EncodingFromName(std::string_view name);
std::string_view EncodingName(Encoding encoding);

// The byte order mark of `encoding` as bytes; empty for Windows-1254.
std::string_view ByteOrderMark(Encoding encoding);

// The encoding whose byte order mark `head` (the first bytes of a file)
// starts with, if any.
std::optional<Encoding> EncodingOfByteOrderMark(std::string_view head);

// Whether a byte stream, fed in pieces of any size, is well-formed UTF-8
// (no overlong forms, no surrogates, nothing past U+10FFFF).
class Utf8Validator {
public:
    void Feed(std::string_view bytes);
    // True when every byte fed so far is valid and no sequence is left open.
    bool Valid() const { return !broken_ && pending_ == 0; }
    bool Broken() const { return broken_; }

private:
    bool broken_ = false;
    int pending_ = 0;           // continuation bytes still expected
    unsigned char low_ = 0x80;  // allowed range of the next continuation byte
    unsigned char high_ = 0xBF;
};

// Where the run of ASCII bytes that starts at text[at] ends.
std::size_t AsciiRunEnd(std::string_view text, std::size_t at);

// The code point that starts at utf8[at], advancing `at` past it; a byte that
// starts no well-formed sequence is U+FFFD and one byte long.
std::uint32_t NextCodePoint(std::string_view utf8, std::size_t& at);

// Turns the bytes of a file in `encoding` into UTF-8, in pieces of any size:
// a character split between two pieces comes out whole. One byte order mark
// at the very start is dropped and remembered.
class Decoder {
public:
    explicit Decoder(Encoding encoding) : encoding_(encoding) {}

    // Appends the UTF-8 of `bytes` to `utf8`.
    void Decode(std::string_view bytes, std::string& utf8);
    // Appends what an unfinished character at the end of the input becomes.
    void Finish(std::string& utf8);

    bool HadByteOrderMark() const { return hadByteOrderMark_; }

private:
    void Emit(std::uint32_t codePoint, std::string& utf8);

    Encoding encoding_;
    bool atStart_ = true;
    bool hadByteOrderMark_ = false;
    int utf8Matched_ = 0;  // bytes of a leading UTF-8 mark matched so far
    int oddByte_ = -1;     // UTF-16: the first byte of a unit, when split
    std::uint32_t highSurrogate_ = 0;
};

// Appends `utf8` in `encoding` to `bytes`. UTF-8 is copied as it is.
void Encode(std::string_view utf8, Encoding encoding, std::string& bytes);

// Whether every character of `utf8` has a form in `encoding`.
bool Representable(std::string_view utf8, Encoding encoding);

}  // namespace tavlora::cli
