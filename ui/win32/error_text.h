// The texts of the two error boxes, as pure functions of the error's parts so
// that the rules can be checked without a window system. UTF-8 in and out;
// the boxes convert to UTF-16 at the last moment.
#pragma once

#include <string>
#include <string_view>

namespace tavlora::win32 {

// The error box text: the message, with "." appended when the message is not
// empty and its last character has a greater code than '.' (0x2E). Any byte
// of a multi-byte UTF-8 character is above 0x7F, so non-ASCII endings count
// as greater, as they must.
std::string ErrorBoxText(std::string_view message);

// The start-up failure text: "Exception <class> in module <module> at
// <address>.\r\n<message>.\r\n", where the message gets its "." unless it is
// empty or already ends in '.'. `address` is printed as 16 hex digits.
std::string StartupFailureText(std::string_view className, std::string_view moduleName,
                               const void* address, std::string_view message);

}  // namespace tavlora::win32
