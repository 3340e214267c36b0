// UTF-8 <-> UTF-16 for every Windows caller: the engine, the design and the
// CLI's texts are UTF-8, the wide Windows API speaks UTF-16. Both directions
// through the system's own converter (CP_UTF8); an empty text stays empty.
// Windows only.
#pragma once

#include <string>
#include <string_view>

namespace tavlora::platform {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace tavlora::platform
