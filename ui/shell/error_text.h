// The texts of the shell's two error boxes, as pure functions of the error's
// parts, shared by both front-ends so that the rules exist once and can be
// checked without a window system, and the code address the start-up failure
// text names. UTF-8 in and out.
#pragma once

#include <string>
#include <string_view>

namespace tavlora::shell {

// The error box text: the message, with "." appended when the message is not
// empty and its last character has a greater code than '.' (0x2E). Any byte
// of a multi-byte UTF-8 character is above 0x7F, so non-ASCII endings count
// as greater, as they must.
std::string ErrorBoxText(std::string_view message);

// The start-up failure text: "Exception <class> in module <module> at
// <address>." then the message, which gets its "." unless it is empty or
// already ends in '.', each line ended by `lineBreak`. The address is printed
// as 16 hex digits; a null one (no code address to show) leaves " at ..." out.
std::string StartupFailureText(std::string_view className, std::string_view moduleName, const void* address,
                               std::string_view message, std::string_view lineBreak);

// A code address to show as the start-up failure's location: the place in
// the caller to which this call returns, that is, where the shell caught the
// error. C++ exceptions carry no address of their own.
const void* CallerAddress();

}  // namespace tavlora::shell
