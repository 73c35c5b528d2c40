#pragma once

// The contextual menu events of the text-entry kinds (text fields, combo boxes). When the user
// asks for the menu (right click, menu key), ConstructContextualMenu fills an empty base item
// with the items to offer (text-only items are enough); the menu shows when it has items, and
// the chosen one goes to ContextualMenuAction. Without a ConstructContextualMenu handler no menu
// shows at all: the toolkit's own edit menu would paste around the program's key filters.

#include "framework/ui/Menu.h"

#include <functional>

namespace fw {

class ContextualMenuEvents {
public:
    virtual ~ContextualMenuEvents() = default;
    // base: the empty menu to fill; x, y: where the click was, relative to the control.
    // The result is the book-reader's "handled" flag; the layer adds nothing either way.
    std::function<bool(MenuItem& base, int x, int y)> onConstructContextualMenu;
    // The chosen item (compare its Text, ignoring case).
    std::function<bool(MenuItem& item)> onContextualMenuAction;
};

} // namespace fw
