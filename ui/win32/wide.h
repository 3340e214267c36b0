// UTF-8 <-> UTF-16 for the window's texts: the design and the engine speak
// UTF-8, the wide Windows API speaks UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace tavlora::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace tavlora::win32
