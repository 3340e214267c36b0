// The application shell's services for the main window: ReportError shows an
// error that escaped a handler, EndProgram ends the process. Every window
// procedure runs inside RunGuarded, the shells' one guard
// (ui/shell/run_guarded.h) given ReportError, so that no C++ exception ever
// unwinds through a Windows callback frame (user32 sits between
// DispatchMessageW and our procedures).
#pragma once

#include <exception>
#include <utility>

#include "errors.h"
#include "run_guarded.h"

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

// The Win32 shell's reporter for the guard: any other error is shown as the
// engine's would be, with its text.
struct ReportEscapedError {
    void operator()(const Exception& error) const { ReportError(error); }
    void operator()(const std::exception& error) const { ReportError(Exception(error.what())); }
};

// Runs one message's processing; an error escaping it goes to ReportError
// here, inside the window procedure, and `onError` is returned to Windows.
template <class Result, class Processing>
Result RunGuarded(Processing&& processing, Result onError) noexcept {
    return shell::RunGuarded(ReportEscapedError{}, std::forward<Processing>(processing), onError);
}

}  // namespace tavlora
