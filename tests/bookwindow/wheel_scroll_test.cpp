// The page view's wheel rule: line steps, and straight to the end within one page step of it.
#include "bookwindow/WheelScroll.h"

#include <gtest/gtest.h>

using bookwindow::ScrollRange;
using bookwindow::wheelScrolledValue;

TEST(WheelScroll, FollowsTheBookWindowsRule) {
    struct Case {
        int value;
        int maximum;
        int deltaY;
        int expected;
    };
    // The page view's scroll bar: minimum 0, line step 25, page step 100.
    const Case cases[] = {
        {0, 1000, 1, 25},     // one step down
        {0, 1000, 3, 75},     // three lines at once
        {500, 1000, -2, 450}, // up
        {899, 1000, 1, 924},  // still more than a page from the end
        {900, 1000, 1, 1000}, // within one page step of the end: straight to it
        {1000, 1000, 1, 1000}, {100, 1000, -1, 0}, // within one page step of the top
        {101, 1000, -1, 76},   {0, 50, 1, 50},     // a page shorter than a page step
        {880, 1000, 8, 1000},                      // a big turn never passes the end
        {50, 1000, 0, 50},                         // a sideways turn near the top: the page stays
        {950, 1000, 0, 950},                       // a sideways turn near the end: the page stays
    };
    for (const Case& c : cases) {
        const ScrollRange range{0, c.maximum, c.value, 25, 100};
        EXPECT_EQ(wheelScrolledValue(range, c.deltaY), c.expected)
            << "value " << c.value << " delta " << c.deltaY;
    }
}

TEST(WheelScroll, UpsideDownRangeIsNotClamped) {
    // The fitting can set a maximum below the minimum for a page shorter than the window.
    const ScrollRange range{0, -40, 0, 25, 100};
    EXPECT_EQ(wheelScrolledValue(range, 1), -40);
    EXPECT_EQ(wheelScrolledValue(range, -1), 0);
}
