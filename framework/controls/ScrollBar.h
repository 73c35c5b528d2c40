#pragma once

// A scroll bar: the range rules of RangeControl, line step 25 and page step 100, no keyboard
// focus, 15 pixels across. Vertical unless it is wider than tall. The wheel never moves it by
// itself: a MouseWheel handler decides, and without one (or when it returns false) the turn
// goes to the control under it. Wraps QScrollBar.

#include "framework/controls/RangeControl.h"

namespace fw {

class ScrollBar : public RangeControl {
public:
    ScrollBar();
    static constexpr int kThickness = 15;
};

} // namespace fw
