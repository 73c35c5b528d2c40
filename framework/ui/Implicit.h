#pragma once

// The single implicit instance of a window class, as the book-reader refers to its windows by
// class name. The first reference builds the window (Layout, CreateControls, Open) and returns
// it; a reference made while it builds, or while its Close runs, returns that same window. After
// it has closed, get() builds a fresh one: a closed window is never handed out. get's arguments
// go to the constructor of a window it builds (an open window is returned as it is). A window
// that must not come back after closing is reached by ifOpen() (or found open by name), never
// get().

#include "framework/ui/Window.h"

#include <memory>
#include <utility>

namespace fw {

template <class T> class Implicit {
public:
    template <class... Args> static T& get(Args&&... args) {
        if (current_ && !current_->isClosed())
            return *current_;
        static const bool forgetsAtTheEnd = (Window::atDestroyAll([] { current_.reset(); }), true);
        (void)forgetsAtTheEnd;
        auto window = std::make_shared<T>(std::forward<Args>(args)...);
        current_ = window;
        Window::adopt(window);
        window->build();
        return *window;
    }
    // The window when it exists and has not closed; never builds one.
    static T* ifOpen() { return current_ && !current_->isClosed() ? current_.get() : nullptr; }
    // Closes the window when it is open; never builds one.
    static void closeIfOpen() {
        if (T* w = ifOpen())
            w->Close();
    }

private:
    // Kept after it closes (inert, its widgets gone) until the next one is built.
    static inline std::shared_ptr<T> current_;
};

} // namespace fw
