// A UTF-16 literal as the bytes of a file in either byte order, for tests of
// files that programs save as "Unicode text". The compiler makes the units,
// so the bytes do not depend on the program's own encoder.
#pragma once

#include <string>

namespace testsupport {

inline std::string Utf16Bytes(const std::u16string& text, bool bigEndian = false) {
    std::string bytes;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

}  // namespace testsupport
