// The application shell's services for the main window: ReportError shows an
// error that escaped a handler, EndProgram ends the process. RunGuarded is
// the one place where a window procedure hands an escaped error to
// ReportError, so that no C++ exception ever unwinds through a Windows
// callback frame (user32 sits between DispatchMessageW and our procedures).
#pragma once

#include <exception>

#include "errors.h"

namespace tavlora {

// Shows `error` in the program's modal error box and returns when the user
// has dismissed it; EAbort and its descendants show nothing.
void ReportError(const Exception& error);

// Destroys the main window with its controls and ends the process with exit
// code 0. Never returns.
[[noreturn]] void EndProgram();

// The system announced a settings change or a re-created taskbar: the shell
// reads the regional decimal mark again (between two messages, never inside
// a calculation, since everything runs on the one message thread).
void SettingsChanged();

// Runs one message's processing; an error escaping it goes to ReportError
// here, inside the window procedure, and `onError` is returned to Windows.
template <class Result, class Processing>
Result RunGuarded(Processing&& processing, Result onError) noexcept {
    try {
        return processing();
    } catch (const Exception& error) {
        ReportError(error);
    } catch (const std::exception& error) {
        ReportError(Exception(error.what()));
    }
    return onError;
}

}  // namespace tavlora
