#pragma once

// The single implicit instance of a window class, as the book-reader refers to its windows by
// class name. The first reference builds the window (Layout, CreateControls, Open) and returns
// it; a reference made while it builds, or while its Close runs, returns that same window.
// After it has closed, get() builds a fresh one, unless T declares
//     static constexpr bool kRebuildAfterClose = false;
// in which case get() returns the closed window (inert) and only ifOpen() tells it is gone.

#include "framework/Window.h"

#include <memory>

namespace fw {

template <class T> class Implicit {
public:
    static T& get() {
        if (auto w = current_.lock()) {
            if (!w->isClosed())
                return *w;
            if constexpr (requires { T::kRebuildAfterClose; }) {
                if (!T::kRebuildAfterClose)
                    return *w;
            }
        }
        auto window = std::make_shared<T>();
        current_ = window;
        Window::adopt(window);
        window->build();
        return *window;
    }
    // The window when it exists and has not closed; never builds one.
    static T* ifOpen() {
        auto w = current_.lock();
        return w && !w->isClosed() ? w.get() : nullptr;
    }
    // Closes the window when it is open; never builds one.
    static void closeIfOpen() {
        if (T* w = ifOpen())
            w->Close();
    }

private:
    static inline std::weak_ptr<T> current_;
};

} // namespace fw
