// Where an in-place web box goes over the page, and which addresses it may show.
#include "media/InPlaceWebBox.h"

#include <gtest/gtest.h>

namespace {

TEST(InPlaceWebBox, TheFrameTakesTheBoxAndTheViewerSitsInsideIt) {
    struct Case {
        fw::Rect box;
        int fixRes;
        fw::Point page;
        int barBottom;
        fw::Rect frame, viewer;
        bool offPage;
    };
    const Case cases[] = {
        {{100, 200, 300, 150}, 1, {20, 70}, 24, {120, 270, 300, 150}, {121, 271, 280, 148}, false},
        {{100, 200, 300, 150}, 2, {20, 70}, 24, {220, 470, 600, 300}, {222, 472, 560, 296}, false},
        // A frame on the tool bar's bottom edge shows; one pixel higher it is parked.
        {{0, 0, 300, 150}, 1, {0, 24}, 24, {0, 24, 300, 150}, {1, 25, 280, 148}, false},
        {{0, 0, 300, 150}, 1, {0, 23}, 24, {0, 23, 300, 150}, {1, 24, 280, 148}, true},
        // An empty box: a frame of no size at the page's origin, a viewer of none.
        {{0, 0, 0, 0}, 1, {20, 70}, 24, {20, 70, 0, 0}, {21, 71, 0, 0}, false},
        {{10, 30, 15, 1}, 1, {0, 0}, 24, {10, 30, 15, 1}, {11, 31, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const media::InPlaceWebPlacement place =
            media::placeInPlaceWebBox(c.box, c.fixRes, c.page, c.barBottom);
        EXPECT_EQ(place.frame, c.frame) << c.box.left << "," << c.box.top << " x" << c.fixRes;
        EXPECT_EQ(place.viewer, c.viewer) << c.box.left << "," << c.box.top << " x" << c.fixRes;
        EXPECT_EQ(place.offPage, c.offPage) << c.page.y;
    }
}

TEST(InPlaceWebBox, OnlyWebAddressesAreShown) {
    for (const char* shown : {"https://www.example.org/weather/radar", "HTTP://example.org",
                              "www.example.org/radar", "example.org", "127.0.0.1/x"})
        EXPECT_TRUE(media::isWebBoxAddress(shown)) << shown;
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,<b>x</b>", "", "  ",
          "ftp://example.org/x", "qrc:/page"})
        EXPECT_FALSE(media::isWebBoxAddress(refused)) << refused;
}

} // namespace
