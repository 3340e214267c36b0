/*
 * Maps a character set name or a Windows code page number to one of the batch encodings. Anything
 * else gives nullopt, which leaves the fallback to the caller.
 */
#include "system_encoding.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tavlora::cli {

std::optional<Encoding> EncodingOfCharset(std::string_view name) {
    std::string plain;
    for (const char c : name) {
        // Without '-' and '_' and in capitals, "utf-8", "UTF_8" and "utf8" all compare as UTF8.
        if (c != '-' && c != '_') plain += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (plain == "UTF8") return Encoding::Utf8;
    if (plain == "CP1254" || plain == "WINDOWS1254" || plain == "ISO88599" || plain == "LATIN5") {
        return Encoding::Windows1254;
    }
    return std::nullopt;
}

std::optional<Encoding> EncodingOfCodePage(unsigned codePage) {
    switch (codePage) {
        case 65001: return Encoding::Utf8;
        case 1254:
        case 28599: return Encoding::Windows1254;  // 28599: ISO-8859-9
        default: return std::nullopt;
    }
}

}  // namespace tavlora::cli
