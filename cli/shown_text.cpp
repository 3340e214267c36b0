/*
 * Copies printable ASCII as it is and takes the rest one decoded sequence at a time, keeping those
 * that are well-formed and no control character and escaping the others byte by byte.
 */
#include "shown_text.h"

#include <cstdio>

#include "text_encoding.h"

namespace tavlora::cli {
namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        // Backslash, x, two digits and the NUL: a TAB becomes \x09.
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += escape;
    }
}

}  // namespace

std::string ShownText(std::string_view text) {
    std::string out = "'";
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0x20 && lead < 0x7F) {
            out += text[at++];
            continue;
        }
        const std::size_t start = at;
        const std::uint32_t c = NextCodePoint(text, at);
        const std::string_view sequence = text.substr(start, at - start);
        // A new validator for each sequence, so that a malformed one does not condemn those after
        // it.
        Utf8Validator check;
        check.Feed(sequence);
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (control || !check.Valid()) {
            AppendEscaped(out, sequence);
        } else {
            out.append(sequence);
        }
    }
    out += '\'';
    return out;
}

}  // namespace tavlora::cli
