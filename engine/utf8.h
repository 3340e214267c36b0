// The rules of well-formed UTF-8, once: which bytes start a sequence, how
// long it is, and the narrower range its first continuation byte must fall in
// after the leads that would otherwise allow an overlong form, a surrogate or
// a code point past U+10FFFF. The decimal mark's rule and the CLI's stream
// validator both build on it. It decodes nothing and allocates nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavlora {

struct Utf8Lead {
    int length;                // bytes in the sequence; 0 for a byte that starts none
    unsigned char low = 0x80;  // allowed range of the first continuation byte
    unsigned char high = 0xBF;
};

constexpr Utf8Lead Utf8LeadOf(unsigned char lead) {
    if (lead < 0x80) return {1};
    if (lead >= 0xC2 && lead <= 0xDF) return {2};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};  // lower: overlong
    if (lead == 0xED) return {3, 0x80, 0x9F};  // higher: a surrogate
    if (lead >= 0xE1 && lead <= 0xEF) return {3};
    if (lead == 0xF0) return {4, 0x90, 0xBF};  // lower: overlong
    if (lead == 0xF4) return {4, 0x80, 0x8F};  // higher: past U+10FFFF
    if (lead >= 0xF1 && lead <= 0xF3) return {4};
    return {0};
}

constexpr bool IsUtf8Continuation(unsigned byte) { return (byte & 0xC0U) == 0x80U; }

// Whether `text` is exactly one well-formed UTF-8 character.
constexpr bool IsOneUtf8Character(std::string_view text) {
    if (text.empty()) return false;
    const Utf8Lead lead = Utf8LeadOf(static_cast<unsigned char>(text[0]));
    if (lead.length == 0 || static_cast<std::size_t>(lead.length) != text.size()) return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (i == 1 ? byte < lead.low || byte > lead.high : !IsUtf8Continuation(byte)) return false;
    }
    return true;
}

}  // namespace tavlora
