#pragma once

// For control kinds that also work outside any window (sockets, players, viewers made by code):
// their handlers run when they have no window, or when their window is built and open.

#include "framework/ui/Window.h"

namespace fw::detail {

inline bool looseControlEventsAllowed(const Window* window) {
    return !window || (!window->isBuilding() && !window->isClosed());
}

} // namespace fw::detail
