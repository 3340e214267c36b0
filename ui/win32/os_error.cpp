/*
 * Turns the thread's last error into an EOSError with the call, the code and the system's
 * description, which stays empty if Windows has none.
 */
#include "os_error.h"

#include "utf16.h"

namespace tavlora::win32 {

void RaiseLastOSError(const char* call) {
    // Must come first, as later calls can overwrite the code.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string description = text ? platform::Narrow(text) : std::string();
    // FormatMessageW allocated this buffer, so LocalFree must release it.
    if (text) LocalFree(text);
    while (!description.empty() && (description.back() == '\n' || description.back() == '\r')) description.pop_back();
    throw EOSError(std::string(call) + " failed: System Error.  Code: " + std::to_string(code) + ".\r\n" + description);
}

}  // namespace tavlora::win32
