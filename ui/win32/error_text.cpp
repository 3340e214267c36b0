/*
 * Builds both texts by appending to a string, with different rules for the final full stop: a
 * message ending in '!' (0x21) stays as it is in ErrorBoxText but gets one in StartupFailureText.
 */
#include "error_text.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace tavlora::win32 {

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // Without the cast, a signed char would make the last byte of "ı", 0xB1, count as -79.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > 0x2E) text += '.';
    return text;
}

std::string StartupFailureText(std::string_view className, std::string_view moduleName,
                               const void* address, std::string_view message) {
    char where[32];
    std::snprintf(where, sizeof where, "%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
    std::string text = "Exception ";
    text.append(className).append(" in module ").append(moduleName).append(" at ");
    text.append(where).append(".\r\n").append(message);
    if (!message.empty() && message.back() != '.') text += '.';
    text += "\r\n";
    return text;
}

}  // namespace tavlora::win32
