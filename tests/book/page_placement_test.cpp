// Where a page picture goes and the first sizing from the cover: the placement rules.
#include "book/PagePlacement.h"

#include <gtest/gtest.h>

namespace {

// Checks placePage and sizeFromCover as plain calculations: an input struct goes in, a result
// struct comes out, and no window or book is needed. The table test varies widths and the current
// left edge, a second test changes one input struct step by step to cover crops and heights, and
// the last runs rows of cover sizes. In the step-by-step test a changed field stays changed for
// the calls that follow.
struct PlacementCase {
    const char* name;
    int pictureWidth, screenWidth, pageLeft, leftOffset;
    int expectedLeft;
};

class PagePlacementTable : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PagePlacementTable, LeftEdgeOfThePage) {
    const PlacementCase& c = GetParam();
    book::PagePlacementInput in;
    in.pictureWidth = c.pictureWidth;
    in.pictureHeight = 1000;
    in.screenWidth = c.screenWidth;
    in.screenHeight = 900;
    in.scrollBarWidth = 21;
    in.pageLeft = c.pageLeft;
    in.leftOffset = c.leftOffset;
    in.firstPageLoaded = true;
    const book::PagePlacement out = book::placePage(in);
    // Both results are compared with the same number: the offset returned has to agree with the
    // left edge, even where the input had them at 5 and 0.
    EXPECT_EQ(out.pageLeft, c.expectedLeft);
    EXPECT_EQ(out.leftOffset, c.expectedLeft);
    EXPECT_EQ(out.pageWidth, c.pictureWidth);
    EXPECT_FALSE(out.windowHeight.has_value());
}

// Widths 799 and 800 sit on either side of the limit where the left edge changes from 21 to 0. The
// narrow rows are decided by the screen instead: 799 + 21 = 820 does not fit 810, so that picture
// gets -42 and not 21.
INSTANTIATE_TEST_SUITE_P(Widths, PagePlacementTable,
                         ::testing::Values(PlacementCase{"w799", 799, 1280, 5, 0, 21},
                                           PlacementCase{"w800", 800, 1280, 5, 0, 0},
                                           PlacementCase{"w1200", 1200, 1280, 5, 0, 0},
                                           PlacementCase{"unchangedWhenInPlace", 1200, 1280, 21, 21,
                                                         21},
                                           PlacementCase{"narrowScreen", 1200, 1210, 0, 0, -42},
                                           PlacementCase{"narrowScreen799", 799, 810, 0, 0, -42}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PagePlacement, CropsWindowHeightAndTop) {
    book::PagePlacementInput in;
    in.pictureWidth = 1000;
    in.pictureHeight = 700;
    in.cropLeft = 10;
    in.cropRight = 20;
    in.screenWidth = 1280;
    in.screenHeight = 1024;
    in.scrollBarWidth = 21;
    in.windowTop = 40;
    in.buttonbarHeight = 30;
    in.windowHeight = 500;
    in.coverHeight = 700;
    in.scrollValue = 15;
    in.pageTopAdjustment = 30;
    in.marginFix = 2;
    book::PagePlacement out = book::placePage(in);
    EXPECT_EQ(out.pageWidth, 970);
    EXPECT_EQ(out.pageHeight, 702);
    EXPECT_EQ(out.windowHeight, 700);    // the page fits the screen
    // The window's 700 equals the cover's 700, so equal heights still count as no higher, and the
    // top is 15 + 30 + 2 = 47.
    EXPECT_EQ(out.pageTop, 15 + 30 + 2); // window no higher than the cover
    in.pictureHeight = 2200;
    out = book::placePage(in);
    EXPECT_EQ(out.windowHeight, 1024 - 40 - 30); // taller than the screen
    EXPECT_EQ(out.pageTop, 30);
    // The same tall page gave a height of 954 a moment ago. Once the first page is loaded, the
    // window height is no longer set.
    in.firstPageLoaded = true;
    EXPECT_FALSE(book::placePage(in).windowHeight.has_value());
    in.screenWidth = 900; // too narrow: the window height is left alone
    in.firstPageLoaded = false;
    EXPECT_FALSE(book::placePage(in).windowHeight.has_value());
}

TEST(CoverSizing, Table) {
    struct Case {
        int coverWidth, coverHeight, screenWidth, screenHeight, cropLeft, cropRight;
        int coverW, pageLeft, pageW, windowW, windowH;
    } cases[] = {
        {1024, 700, 1280, 1024, 0, 0, 1024, 0, 1024, 1045, 700},
        {700, 700, 1280, 1024, 0, 0, 700, 0, 700, 721, 700},
        {1400, 700, 1280, 1024, 0, 0, 1280, 0, 1400, 1421, 700},
        {1000, 700, 1280, 1024, 10, 20, 1000, -10, 970, 991, 700},
        {1000, 1024, 1280, 1024, 0, 0, 1000, 0, 1000, 1021, 1024 - 50},
    };
    // The row's cover width is printed on failure, but two rows share 1000, so look at the height
    // or crops to tell them apart.
    for (const Case& c : cases) {
        book::CoverSizingInput in{c.coverWidth, c.coverHeight, 1, c.screenWidth, c.screenHeight, 21,
                                  c.cropLeft,   c.cropRight,   50};
        const book::CoverSizing s = book::sizeFromCover(in);
        EXPECT_EQ(s.coverWidth, c.coverW) << c.coverWidth;
        EXPECT_EQ(s.pageLeft, c.pageLeft) << c.coverWidth;
        EXPECT_EQ(s.pageWidth, c.pageW) << c.coverWidth;
        EXPECT_EQ(s.windowWidth, c.windowW) << c.coverWidth;
        EXPECT_EQ(s.windowHeight, c.windowH) << c.coverWidth;
    }
}

} // namespace
