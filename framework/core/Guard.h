#pragma once

// The exception boundary. Every handler the layer calls (window and control events, timer
// actions, menu handlers, deferred calls) runs inside guarded(): an exception never unwinds
// through Qt; it is reported as the application's UnhandledException event.

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

namespace fw {

// Raises UnhandledException with the error's text (the program's handler decides what to show;
// without one, or when it declines, the standard message is shown and the program quits).
void reportUnhandled(const std::string& what);

// How many guarded handlers are running now (nested calls included).
int dispatchDepth();

namespace detail {
// Runs fn from the event loop once no guarded handler is running any more.
void whenNoHandlerRuns(void (*fn)());

struct DispatchScope {
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};
} // namespace detail

// Runs f; an exception it throws is reported and f's result is a value-initialised R.
template <class F> auto guarded(F&& f) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    detail::DispatchScope scope;
    try {
        return std::forward<F>(f)();
    } catch (const std::exception& e) {
        reportUnhandled(e.what());
    } catch (...) {
        reportUnhandled("unknown error");
    }
    if constexpr (!std::is_void_v<R>)
        return R{};
}

} // namespace fw
