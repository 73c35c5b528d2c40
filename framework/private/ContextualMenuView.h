#pragma once

// Replaces a text widget's own contextual menu with the program's (ContextualMenuEvents).

#include "framework/ui/Menu.h"

#include <QWidget>
#include <functional>

namespace fw::detail {

struct ContextualMenuHandlers {
    // Both run the program's handlers (inside the exception boundary); construct fills base.
    std::function<void(MenuItem& base, int x, int y)> construct;
    std::function<void(MenuItem& item)> action;
    // The control's widget, for the click's coordinates.
    QWidget* control = nullptr;
};

void installContextualMenu(QWidget* target, ContextualMenuHandlers handlers);

} // namespace fw::detail
