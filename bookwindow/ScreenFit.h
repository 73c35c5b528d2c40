#pragma once

// The book window's screen rules: the screen-width check that turns on 800 pixels, the cover's
// layout row, and where the page and its scroll bar go in the window. Pure rules in pixels.

#include <string>

namespace bookwindow {

// The width around which the screen rules turn.
inline constexpr int kScreenRuleWidth = 800;
// The widest window a resize keeps.
inline constexpr int kWidestWindow = 2000;

enum class ScreenNotice {
    None,
    Reduced,   // the width changed to exactly 800 while running: restart notice, quit
    Increased, // the width changed from exactly 800 to a wider one: restart notice, quit
    TooNarrow, // narrower than 800: "Program must exit", quit
};

struct ScreenCheck {
    ScreenNotice notice = ScreenNotice::None;
    bool quit = false;
    bool maximize = false;
    int lastWidth = 0; // the width recorded for the next check
};

// One screen check: `lastWidth` is the width the previous check recorded (0: none yet).
ScreenCheck checkScreenWidth(int lastWidth, int screenWidth);

// The message box texts of a check's notice (empty title: the book's title is used).
std::string screenNoticeText(ScreenNotice notice);

// The "Resolution not supported" text for a screen below the book's minimum.
std::string resolutionNotSupportedText(int minWidth, int minHeight);

enum class CoverRow {
    FillScreen, // S <= CW + V: maximise, cover takes the available screen
    ScreenLeft, // CW + V < S < CW + 2V: page panel at the screen's left, cover fills the window
    WindowLeft, // S >= CW + 2V: page panel at 0, cover fills the window
};
CoverRow coverRow(int screenWidth, int coverWidth, int scrollWidth);

// Where the page and its scroll bar go when the window is fitted.
struct PageFit {
    int scrollLeft = 0;
    bool pageMoved = false; // pageLeft holds the page's new left edge (and LeftOffset)
    int pageLeft = 0;
    bool windowToMinWidth = false; // the window's width becomes MinPagesWidth
};
PageFit fitPage(int screenWidth, int windowWidth, int pageWidth, int scrollWidth, int leftOffset,
                bool firstPageLoaded);

// The scroll bar's left edge when a resize stretches the cover layout.
int stretchedScrollLeft(int screenWidth, int pageLeft, int pageWidth, int scrollWidth,
                        int leftOffset);

// The page's left edge after a restore of the window.
int restoredPageLeft(int screenWidth, int windowWidth, int pageWidth, int scrollWidth,
                     int minPagesWidth);

// The window's left edge that centres it across the available screen.
int centredWindowLeft(int screenLeft, int screenWidth, int windowWidth);

} // namespace bookwindow
