// Where the reference windows and the HTML window stand over the book window.
#include "tools/Dialogs.h"
#include "tools/MyHTML.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PlacementCase {
    std::string name;
    fw::Rect book;
    int width, height;
    bool centreVertically;
    bool about; // the About window's own rule
    fw::Point expected;
};

class DialogPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DialogPlacementTest, Origin) {
    const PlacementCase& c = GetParam();
    const fw::Point at = c.about
                             ? tools::aboutOrigin(c.book, c.width, c.height)
                             : tools::dialogOrigin(c.book, c.width, c.height, c.centreVertically);
    EXPECT_EQ(at, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DialogPlacementTest,
    ::testing::Values(
        // The glossary, 592 x 489.
        PlacementCase{"GlossaryCentred", {100, 40, 800, 600}, 592, 489, true, false, {204, 95}},
        PlacementCase{
            "GlossaryOddWidthDropsTheHalf", {100, 40, 801, 600}, 592, 489, false, false, {204, 40}},
        PlacementCase{"GlossaryNarrowerBookTruncatesTowardZero",
                      {100, 40, 591, 600},
                      592,
                      489,
                      false,
                      false,
                      {100, 40}},
        // The definition pop-up, 359 x 157.
        PlacementCase{
            "PopupLevelWithTheBookTop", {100, 40, 800, 600}, 359, 157, false, false, {320, 40}},
        PlacementCase{"PopupCentred", {100, 40, 800, 600}, 359, 157, true, false, {320, 261}},
        PlacementCase{
            "PopupOverANarrowerBook", {0, 40, 356, 600}, 359, 157, false, false, {-1, 40}},
        // About, 468 x 342: between the screen's top and the book window's bottom, whatever
        // the option says.
        PlacementCase{"AboutTop", {0, 22, 800, 700}, 468, 342, false, true, {166, 190}},
        PlacementCase{
            "AboutLeftDropsTheHalf", {0, 22, 1023, 700}, 468, 342, true, true, {277, 190}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

struct FormPlaceCase {
    std::string name;
    fw::Rect book;
    int height; // the form's height
    fw::Rect place;
};

class FormPlaceTest : public ::testing::TestWithParam<FormPlaceCase> {};

TEST_P(FormPlaceTest, Place) {
    const FormPlaceCase& c = GetParam();
    EXPECT_EQ(tools::formPlace(c.book, c.height), c.place);
}

// A form: 750 wide, centred both ways with the height it has.
INSTANTIATE_TEST_SUITE_P(
    HtmlWindow, FormPlaceTest,
    ::testing::Values(FormPlaceCase{"Form", {10, 20, 1001, 700}, 370, {135, 185, 750, 370}},
                      FormPlaceCase{"FormTallerThanTheBookTruncatesTowardZero",
                                    {0, 0, 749, 300},
                                    371,
                                    {0, -35, 750, 371}}),
    [](const ::testing::TestParamInfo<FormPlaceCase>& info) { return info.param.name; });

} // namespace
