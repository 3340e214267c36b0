// The encoding that a spreadsheet program on this system assumes for a text
// file without a byte order mark: the ANSI code page on Windows (1254 on a
// Turkish Windows), the character set of the user's locale elsewhere. A
// roster whose bytes are all ASCII says nothing about its encoding, so its
// answer (the header's Turkish labels) is written in this one, the encoding
// the program that saved it will read it back in.
#pragma once

#include <optional>
#include <string_view>

#include "text_encoding.h"

namespace tavlora::cli {

// The system's encoding, where it is one of the batch's encodings; UTF-8
// otherwise (no other encoding holds the labels' Turkish letters).
Encoding SystemTextEncoding();

// The batch encoding that a character set name (as nl_langinfo(CODESET)
// gives it) or a Windows code page stands for; ISO-8859-9 writes the Turkish
// letters and every label as Windows-1254 does.
std::optional<Encoding> EncodingOfCharset(std::string_view name);
std::optional<Encoding> EncodingOfCodePage(unsigned codePage);

}  // namespace tavlora::cli
