// The one guard between Qt and the window's own code. Every handler that the
// Qt front-end connects to a signal or puts into an event override (clicks,
// keys, focus, settings changes, the session's end) runs inside it: an error
// that escapes the handler is shown by ReportError right there, and Qt's
// signal and event code, which must not be unwound by an exception, never
// sees it. It catches nothing on the window's behalf beyond that edge.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "errors.h"

namespace tavlora::qt {

// The application object's error display (application.cpp): shows an error
// modally with the title, the error icon and one OK button, then gives the
// focus back to the control that had it. EAbort is silent.
void ReportError(const Exception& error);
void ReportError(const std::exception& error);

// Runs `handler`; an error escaping it is reported and `onError` returned.
template <class Result, class Handler>
Result RunGuarded(Handler&& handler, Result onError) noexcept {
    try {
        return std::forward<Handler>(handler)();
    } catch (const Exception& error) {
        ReportError(error);
    } catch (const std::exception& error) {
        ReportError(error);
    }
    return onError;
}

template <class Handler>
void RunGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const Exception& error) {
        ReportError(error);
    } catch (const std::exception& error) {
        ReportError(error);
    }
}

// `handler` wrapped in the guard, for connect(). The signal's arguments are
// passed on when the handler takes them; a handler that ignores them (a
// click's `checked`) may take none.
template <class Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&... arguments) {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>) {
                handler(std::forward<decltype(arguments)>(arguments)...);
            } else {
                handler();
            }
        });
    };
}

}  // namespace tavlora::qt
