// The user's decimal symbol on Windows: LOCALE_SDECIMAL of the calling
// thread's locale, read into a two-character buffer so that a symbol longer
// than one character fails the read. Before every read but the first the
// thread's locale is reset to the user's default, so that a change of the
// user's regional format takes effect while the program runs.
#include "regional_decimal_mark.h"

#include <windows.h>

namespace tavlora::platform {

std::string ReadRegionalDecimalSymbol(bool firstRead) {
    if (!firstRead) SetThreadLocale(LOCALE_USER_DEFAULT);
    wchar_t buffer[2] = {};
    if (GetLocaleInfoW(GetThreadLocale(), LOCALE_SDECIMAL, buffer, 2) == 0) return {};
    char utf8[8] = {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, buffer, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (length <= 0) return {};
    return std::string(utf8);
}

}  // namespace tavlora::platform
