/*
 * Assembles the error texts by plain appending, with the class, message and line break supplied by
 * the caller.
 */
#include "error_text.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace tavlora::shell {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // The cast matters where char is signed: a byte such as 0xA9 would compare as negative and get
    // no period. A closing '!' (0x21) stays as it is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
    return text;
}

std::string StartupFailureText(std::string_view className, std::string_view moduleName, const void* address,
                               std::string_view message, std::string_view lineBreak) {
    std::string text = "Exception ";
    text.append(className).append(" in module ").append(moduleName);
    if (address != nullptr) {
        // Sixteen digits and the terminator take 17 of these bytes.
        char where[32];
        std::snprintf(where, sizeof where, "%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
        text.append(" at ").append(where);
    }
    text.append(".").append(lineBreak).append(message);
    if (!message.empty() && message.back() != '.') text += '.';
    text.append(lineBreak);
    return text;
}

// Never inlined: the return address must lie in the caller.
[[gnu::noinline]] const void* CallerAddress() { return __builtin_return_address(0); }

}  // namespace tavlora::shell
