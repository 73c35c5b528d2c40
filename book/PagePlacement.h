#pragma once

// Where a page picture goes: the page canvas's size and place and the window's height, and the
// first sizing of the window from the cover picture. Pure rules, in window pixels.

#include <optional>

namespace book {

struct PagePlacementInput {
    int pictureWidth = 0;
    int pictureHeight = 0;
    int cropLeft = 0;
    int cropRight = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    int scrollBarWidth = 0;
    int scrollValue = 0;
    int pageLeft = 0;   // the page canvas's left edge now
    int leftOffset = 0; // Pages.LeftOffset now
    int windowTop = 0;
    int windowHeight = 0;
    int buttonbarHeight = 0;
    int coverHeight = 0;
    int pageTopAdjustment = 0;
    int marginFix = 0;
    bool firstPageLoaded = false;
};

struct PagePlacement {
    int pageLeft = 0;
    int pageTop = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int leftOffset = 0;
    std::optional<int> windowHeight; // set only when the window's height changes
};

// The page canvas for a new page picture: cropped width, the picture's height (+ MarginFix),
// left edge 0 for pictures 800 pixels wide or wider, else the scroll bar's width (changed only
// when the canvas is not where LeftOffset says), or -2 x scroll-bar width on a screen too narrow
// for the page and its scroll bar; the window's height before the book is first opened.
PagePlacement placePage(const PagePlacementInput& in);

struct CoverSizingInput {
    int coverWidth = 0;
    int coverHeight = 0;
    int fixRes = 1;
    int screenWidth = 0;
    int screenHeight = 0;
    int scrollBarWidth = 0;
    int cropLeft = 0;
    int cropRight = 0;
    int windowTop = 0;
};

struct CoverSizing {
    int coverLeft = 0;
    int coverWidth = 0;
    int coverHeight = 0;
    int pageLeft = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
};

// The cover canvas, the page canvas and the window sized from the cover picture.
CoverSizing sizeFromCover(const CoverSizingInput& in);

} // namespace book
