// Where the overlays of a page go: the rectangles of hot spots, answer fields, buttons and survey
// boxes, the answer text size, and the key-term lists.
#include "book/OverlayPlacement.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using book::OverlayOrigin;
using book::RecordRect;

struct PlaceCase {
    const char* name;
    fw::Rect (*place)(const RecordRect&, const OverlayOrigin&);
    RecordRect record;
    OverlayOrigin origin;
    fw::Rect expected;
};

class OverlayPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(OverlayPlaces, FromTheRecordsRectangle) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(c.place(c.record, c.origin), c.expected);
}

const OverlayOrigin kOffsets{1, 15, 40, 0, 0};
const OverlayOrigin kPlain{1, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Kinds, OverlayPlaces,
    ::testing::Values(
        PlaceCase{"hotSpot", book::hotSpotPlace, {10, 20, 100, 30}, kOffsets, {25, 60, 100, 30}},
        PlaceCase{
            "surveyBox", book::surveyBoxPlace, {10, 20, 100, 30}, kOffsets, {25, 58, 106, 36}},
        PlaceCase{"saveButton", book::buttonPlace, {10, 20, 100, 30}, kOffsets, {25, 59, 101, 32}},
        PlaceCase{
            "answerField", book::answerFieldPlace, {100, 200, 80, 18}, kPlain, {100, 198, 81, 20}},
        PlaceCase{"checkButton", book::buttonPlace, {100, 200, 80, 18}, kPlain, {100, 199, 81, 20}},
        // Scale 2; the top adjustment's half (3 * 2 \ 2) moves answer fields and survey boxes
        // only; a scrolled page moves them all.
        PlaceCase{"scaledAnswerField",
                  book::answerFieldPlace,
                  {10, 20, 30, 8},
                  {2, 5, 7, 3, -100},
                  {25, -52, 61, 18}},
        PlaceCase{"scaledButton",
                  book::buttonPlace,
                  {10, 20, 30, 8},
                  {2, 5, 7, 3, -100},
                  {25, -54, 61, 18}},
        PlaceCase{"oddAdjustmentTruncates",
                  book::surveyBoxPlace,
                  {0, 0, 10, 10},
                  {1, 0, 0, -3, 0},
                  {0, -3, 16, 16}},
        PlaceCase{
            "fractionsDropped", book::hotSpotPlace, {10.7, 20.2, 5.9, 5.5}, kPlain, {10, 20, 5, 5}},
        PlaceCase{"hugeCellsHeld",
                  book::hotSpotPlace,
                  {1e300, -1e300, 1e12, 0},
                  kPlain,
                  {book::kMaxOverlayPixels, -book::kMaxOverlayPixels, book::kMaxOverlayPixels, 0}},
        PlaceCase{"notANumberIsZero",
                  book::hotSpotPlace,
                  {std::numeric_limits<double>::quiet_NaN(), 1, 2, 3},
                  kPlain,
                  {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rectangle a book file gives is shown only within what a window can show: sizes up to the
// largest extent, places that far from the page's corner either way. Sizes below 1 pass: each
// reader judges them as before.
TEST(TooLargeToShow, SizesAndPlacesUpToTheLargestExtent) {
    const double kMax = fw::kMaxPixelExtent;
    const std::string larger = "its box is larger than a window can show: ";
    const std::string beyond = "its box lies beyond any page: at ";
    const std::string most = ", at most 8192";
    const struct {
        RecordRect record;
        std::string problem;
    } cases[] = {
        {{420, 750, 320, 130}, ""},
        {{0, 0, kMax, kMax}, ""},
        {{kMax, kMax, 1, 1}, ""},
        {{-kMax, -kMax, 1, 1}, ""},
        {{0, 0, kMax + 0.9, 1}, ""}, // 8192 whole pixels
        {{0, 0, 0, 0}, ""},
        {{0, 0, -100000, -2147483648.0}, ""},
        {{0, 0, kMax + 1, 130}, larger + "8193 x 130 pixels" + most + " a side"},
        {{0, 0, 320, kMax + 1}, larger + "320 x 8193 pixels" + most + " a side"},
        {{420, 750, 100000, 100000}, larger + "100000 x 100000 pixels" + most + " a side"},
        {{420, 750, 2147483647, 2147483647},
         larger + "2147483647 x 2147483647 pixels" + most + " a side"},
        {{0, 0, 1e300, 1}, larger + "1e+300 x 1 pixels" + most + " a side"},
        {{kMax + 1, 0, 1, 1}, beyond + "8193, 0" + most + " pixels from the page's corner"},
        {{0, -kMax - 1, 1, 1}, beyond + "0, -8193" + most + " pixels from the page's corner"},
        {{2147483647, 750, 320, 130},
         beyond + "2147483647, 750" + most + " pixels from the page's corner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(book::tooLargeToShow(c.record), c.problem)
            << c.record.left << "," << c.record.top << " " << c.record.width << "x"
            << c.record.height;
    EXPECT_EQ(book::sizePastWindow(kMax, kMax), "");
    EXPECT_EQ(book::sizePastWindow(kMax + 1, 500),
              "larger than a window can show: 8193 x 500 pixels, at most 8192 a side");
}

TEST(AnswerTextSize, BandsByFieldHeight) {
    const int heights[] = {9, 10, 12, 13, 15, 16, 20, 21, 25, 26, 30, 31, 40, 41, 50, 51, 60, 61};
    const int sizes[] = {5, 8, 8, 9, 9, 11, 11, 12, 12, 18, 18, 24, 24, 32, 32, 42, 42, 48};
    for (std::size_t i = 0; i < std::size(heights); ++i)
        EXPECT_EQ(book::answerTextSize(heights[i]), sizes[i]) << heights[i];
}

TEST(KeyTermLayout, ThreeListsSideBySideBelowTheBooksTop) {
    const book::KeyTermLayout out = book::keyTermLayout({0, 600, 800, 500, 20, 40, 1});
    EXPECT_EQ(out.width, 600);
    EXPECT_EQ(out.height, 260);
    EXPECT_EQ(out.lists[0], (fw::Rect{20, 500, 190, 260}));
    EXPECT_EQ(out.lists[1], (fw::Rect{210, 500, 190, 260}));
    EXPECT_EQ(out.lists[2], (fw::Rect{400, 500, 190, 260}));

    // A page canvas moved left of the window (too wide for the screen) adds nothing; one moved
    // right adds its left. Scale 2 doubles the top, the left and the height; the widths, a third
    // of the doubled page less 10, would end past the page's edge (1215), so they share the room
    // left of the same 40-pixel margin.
    EXPECT_EQ(book::keyTermLayout({-30, 600, 800, 500, 20, 40, 1}).lists[0].left, 20);
    const book::KeyTermLayout scaled = book::keyTermLayout({15, 600, 800, 500, 20, 40, 2});
    EXPECT_EQ(scaled.lists[0], (fw::Rect{55, 1000, 373, 520}));
    EXPECT_EQ(scaled.lists[2].left, 55 + 2 * 373);
}

TEST(KeyTermLayout, ListsThatWouldRunPastThePagesEdgeShareItsWidth) {
    // The sample book's page: 800 wide, the lists 60 in. A third of it less 10 (256) each would
    // end at 828; they end 60 before the edge instead, the margin they start with.
    const struct {
        int pageLeft, keyTermsLeft, width;
    } cases[] = {{0, 60, 226}, {100, 60, 226}, {0, 0, 256}, {0, -40, 256}, {0, 500, 0}};
    for (const auto& c : cases) {
        const book::KeyTermLayout out =
            book::keyTermLayout({c.pageLeft, 800, 1000, 320, c.keyTermsLeft, 200, 1});
        const int left = c.pageLeft + c.keyTermsLeft;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(out.lists[i], (fw::Rect{left + i * c.width, 320, c.width, 480}))
                << c.keyTermsLeft << " list " << i;
        EXPECT_LE(out.lists[2].left + out.lists[2].width, c.pageLeft + 800) << c.keyTermsLeft;
    }
}

} // namespace
