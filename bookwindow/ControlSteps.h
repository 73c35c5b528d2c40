#pragma once

// Null-safe steps on the book window's controls: a control an accessor did not find is passed
// over, as the window's code does throughout.

#include "framework/ui/Control.h"

namespace bookwindow {

inline void show(fw::Control* c, bool on) {
    if (c)
        c->setVisible(on);
}

// Moves the control's top edge (parking an overlay off the page).
inline void park(fw::Control* c, int top) {
    if (c)
        c->setTop(top);
}

inline void moveLeft(fw::Control* c, int left) {
    if (c)
        c->setLeft(left);
}

inline int widthOf(const fw::Control* c) {
    return c ? c->Width() : 0;
}

inline bool isVisible(const fw::Control* c) {
    return c && c->Visible();
}

} // namespace bookwindow
