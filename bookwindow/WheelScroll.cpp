#include "bookwindow/WheelScroll.h"

#include <cstdlib>

namespace bookwindow {

int wheelScrolledValue(const ScrollRange& r, int deltaY) {
    // A sideways turn moves nothing.
    if (deltaY == 0)
        return r.value;
    const int step = r.lineStep * std::abs(deltaY);
    int value = 0;
    if (deltaY > 0) {
        value = r.value + r.pageStep < r.maximum ? r.value + step : r.maximum;
    } else {
        value = r.minimum < r.value - r.pageStep ? r.value - step : r.minimum;
    }
    // A scroll bar keeps its value inside its range; a range given upside down is left as is.
    if (r.maximum >= r.minimum) {
        if (value > r.maximum) {
            value = r.maximum;
        }
        if (value < r.minimum) {
            value = r.minimum;
        }
    }
    return value;
}

} // namespace bookwindow
