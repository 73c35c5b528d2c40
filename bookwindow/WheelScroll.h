#pragma once

// The one rule every wheel handler of the book window follows to move the page view's scroll
// bar: a step of the wheel moves by the line step, and within one page step of either end the
// view goes straight to that end.

namespace bookwindow {

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int lineStep = 1;
    int pageStep = 1;
};

// The scroll bar's new value after a wheel turn of deltaY lines (above 0: towards the bottom; 0, a
// sideways turn: the value as it is).
int wheelScrolledValue(const ScrollRange& range, int deltaY);

} // namespace bookwindow
