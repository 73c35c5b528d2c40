// The screen rules of the book window: the width check around 800 pixels, the cover's layout row
// and where the page and its scroll bar go.
#include "bookwindow/ScreenFit.h"

#include <gtest/gtest.h>

using namespace bookwindow;

// Runs plain integers through the screen-fit functions and compares what comes back, so no window
// or display is needed. The width check keeps no state of its own between calls: the caller passes
// in the last width and stores the one returned, which is why sequences of widths are tested and
// not single calls. The layout functions are tested at the sizes where one rule gives way to the
// next, and where halving an odd number rounds.
TEST(ScreenFit, ScreenChecksInSequence) {
    struct Step {
        int width;
        ScreenNotice notice;
        bool quit;
        bool maximize;
    };
    struct Run {
        const char* name;
        std::vector<Step> steps;
    };
    const Run runs[] = {
        {"first at 1024", {{1024, ScreenNotice::None, false, false}}},
        {"first at 800", {{800, ScreenNotice::None, false, true}}},
        {"first at 640", {{640, ScreenNotice::TooNarrow, true, false}}},
        {"unchanged 800",
         {{800, ScreenNotice::None, false, true}, {800, ScreenNotice::None, false, false}}},
        {"1024 to 800",
         {{1024, ScreenNotice::None, false, false}, {800, ScreenNotice::Reduced, true, true}}},
        {"800 to 1024",
         {{800, ScreenNotice::None, false, true}, {1024, ScreenNotice::Increased, true, false}}},
        {"800 to 640",
         {{800, ScreenNotice::None, false, true}, {640, ScreenNotice::TooNarrow, true, false}}},
        {"1024 to 1280 to 1024",
         {{1024, ScreenNotice::None, false, false},
          {1280, ScreenNotice::None, false, false},
          {1024, ScreenNotice::None, false, false}}},
        // A refused quit: the width is recorded, the next check at it says nothing.
        {"1024 to 800 twice",
         {{1024, ScreenNotice::None, false, false},
          {800, ScreenNotice::Reduced, true, true},
          {800, ScreenNotice::None, false, false}}},
    };
    for (const Run& run : runs) {
        // Zero stands for no earlier check, so a first 800 only maximizes, while 800 after 1024
        // also gives the Reduced notice and quits.
        int last = 0;
        for (const Step& step : run.steps) {
            const ScreenCheck c = checkScreenWidth(last, step.width);
            EXPECT_EQ(c.notice, step.notice) << run.name << " at " << step.width;
            EXPECT_EQ(c.quit, step.quit) << run.name << " at " << step.width;
            EXPECT_EQ(c.maximize, step.maximize) << run.name << " at " << step.width;
            // The width is handed back even when the step asks to quit; otherwise a refused quit
            // would bring the same notice at the next check.
            EXPECT_EQ(c.lastWidth, step.width) << run.name;
            last = c.lastWidth;
        }
    }
}

TEST(ScreenFit, NoticeTexts) {
    // A result of 0 from rfind with start position 0 means the text begins with these words.
    EXPECT_EQ(screenNoticeText(ScreenNotice::TooNarrow).rfind("Detected unsupported video", 0), 0u);
    EXPECT_NE(screenNoticeText(ScreenNotice::Reduced).find("reduced"), std::string::npos);
    EXPECT_NE(screenNoticeText(ScreenNotice::Increased).find("restart the program to continue."),
              std::string::npos);
    EXPECT_EQ(
        resolutionNotSupportedText(1024, 768),
        "This product must be run with a screen resolution of 1024x768 pixels or "
        "higher.\n\nPlease reset your display to 1024x768 or higher and restart the program.");
}

TEST(ScreenFit, CoverRowsAndPagePlaces) {
    // Both limits are inclusive: 623 + 15 = 638 still fills the screen, and 623 + 30 = 653 is
    // already WindowLeft.
    EXPECT_EQ(coverRow(638, 623, 15), CoverRow::FillScreen); // S = CW + V
    EXPECT_EQ(coverRow(650, 623, 15), CoverRow::ScreenLeft);
    EXPECT_EQ(coverRow(653, 623, 15), CoverRow::WindowLeft); // S = CW + 2V

    struct Case {
        int S, W, P, V, leftOffset;
        bool opened;
        int scrollLeft;
        bool moved;
        int pageLeft;
        bool toMin;
    };
    // In the first row the bar goes to 1000 - 15 = 985 and the page to (1000 - 801) / 2 = 99, the
    // half dropped. In the second, centring gives 10, but 10 + 800 passes the bar at 805, so the
    // page goes to 0. In the last, the bar follows the page's right edge: -30 + 800 = 770.
    const Case cases[] = {
        {1280, 1000, 801, 15, 0, true, 985, true, 99, false},
        {1280, 820, 800, 15, 0, true, 805, true, 0, false},    // centring would pass the bar
        {1280, 810, 800, 15, 5, true, 795, true, 0, true},     // page and bar do not fit
        {1280, 1000, 801, 15, 7, false, 985, false, 0, false}, // cover: page stays
        {800, 800, 800, 15, -30, true, 770, false, 0, false},  // screen narrower than page+bar
    };
    for (const Case& c : cases) {
        const PageFit f = fitPage(c.S, c.W, c.P, c.V, c.leftOffset, c.opened);
        EXPECT_EQ(f.scrollLeft, c.scrollLeft) << c.W << "/" << c.P;
        EXPECT_EQ(f.pageMoved, c.moved) << c.W << "/" << c.P;
        // The pageLeft in a row whose page stays put is only a filler and is not compared.
        if (c.moved) {
            EXPECT_EQ(f.pageLeft, c.pageLeft) << c.W << "/" << c.P;
        }
        EXPECT_EQ(f.windowToMinWidth, c.toMin) << c.W << "/" << c.P;
    }
    EXPECT_EQ(centredWindowLeft(0, 1280, 655), 312);
    // The odd difference -101 halves toward zero, to -50 and not -51, before the screen's left
    // edge of 20 is added.
    EXPECT_EQ(centredWindowLeft(20, 1000, 1101), -50 + 20);
    EXPECT_EQ(restoredPageLeft(1280, 1000, 800, 15, 815), 100);
    EXPECT_EQ(restoredPageLeft(700, 815, 800, 15, 815), -30);
    // The bar stands at the page's right edge, 10 + 800 = 810.
    EXPECT_EQ(stretchedScrollLeft(1280, 10, 800, 15, 10), 810);
    EXPECT_EQ(stretchedScrollLeft(1280, 10, 600, 15, 10), 625);
    EXPECT_EQ(stretchedScrollLeft(700, 10, 800, 15, -30), 770);
}
