// The one guard between a window toolkit and the window's own code. Every
// handler the toolkit calls (a Qt signal or event override, a Win32 window
// procedure) runs inside RunGuarded: an error that escapes the handler goes
// to the shell's reporter right there, and the toolkit's frames, which must
// not be unwound by a C++ exception, never see it. It catches nothing on the
// window's behalf beyond that edge.
//
// The reporter is the shell's error display, a callable taking both
// `const Exception&` (the engine's errors, EAbort among them) and
// `const std::exception&` (anything else); it must not throw.
#pragma once

#include <exception>
#include <utility>

#include "errors.h"

namespace tavlora::shell {

// Runs `handler`; an error escaping it goes to `report`, and `onError` is
// returned to the toolkit in place of the handler's result.
template <class Report, class Handler, class Result>
Result RunGuarded(const Report& report, Handler&& handler, Result onError) noexcept {
    try {
        return std::forward<Handler>(handler)();
    } catch (const Exception& error) {
        report(error);
    } catch (const std::exception& error) {
        report(error);
    }
    return onError;
}

// The same for a handler that returns nothing.
template <class Report, class Handler>
void RunGuarded(const Report& report, Handler&& handler) noexcept {
    RunGuarded(
        report,
        [&] {
            std::forward<Handler>(handler)();
            return true;
        },
        false);
}

}  // namespace tavlora::shell
