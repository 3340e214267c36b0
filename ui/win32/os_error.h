// EOSError: a failed Windows call, raised while the window is being built so
// that the start-up failure box can name what went wrong.
#pragma once

#include <windows.h>

#include <string>

#include "errors.h"

namespace tavlora::win32 {

class EOSError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EOSError"; }
};

// Throws EOSError for GetLastError(), naming the call that failed.
[[noreturn]] void RaiseLastOSError(const char* call);

}  // namespace tavlora::win32
