// The Qt front-end's side of the shells' one guard (ui/shell/run_guarded.h): every
// handler that it connects to a signal or puts into an event override
// (clicks, keys, focus, settings changes, the session's end) runs inside
// RunGuarded, whose escaped errors ReportError shows right there.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "errors.h"
#include "run_guarded.h"

namespace tavlora::qt {

// The application object's error display (application.cpp): shows an error
// modally with the title, the error icon and one OK button, then gives the
// focus back to the control that had it. EAbort is silent.
void ReportError(const Exception& error);
void ReportError(const std::exception& error);

// The Qt shell's reporter for the guard.
inline constexpr auto kReportError = [](const auto& error) { ReportError(error); };

// shell::RunGuarded with the Qt shell's reporter: RunGuarded(handler) or
// RunGuarded(handler, onError).
template <class... Arguments>
auto RunGuarded(Arguments&&... arguments) noexcept {
    return shell::RunGuarded(kReportError, std::forward<Arguments>(arguments)...);
}

// `handler` wrapped in the guard, for connect(). The signal's arguments are
// passed on when the handler takes them; a handler that ignores them (a
// click's `checked`) may take none.
// Both calls are guarded by what the handler takes: connect() may try the
// wrapper with fewer arguments than the signal has, and clang then compiles
// its body for them.
template <class Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&... arguments) {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>) {
                handler(std::forward<decltype(arguments)>(arguments)...);
            } else if constexpr (std::is_invocable_v<const Handler&>) {
                handler();
            }
        });
    };
}

}  // namespace tavlora::qt
