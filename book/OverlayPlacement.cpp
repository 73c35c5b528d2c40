/*
 * Maps a rectangle from page-image pixels to window pixels in two steps: scaled() gives every kind
 * of overlay the same scaling and offset in doubles, then each place function adds its own
 * unscaled margins and passes the four numbers through wholePixels. The key-term lists take a
 * separate path in 64-bit whole numbers, held in range by clamped. Nothing here keeps state. The
 * place functions do not check whether a box can be shown, so a caller asks tooLargeToShow first.
 */
#include "book/OverlayPlacement.h"

#include "framework/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace book {

namespace {

// (HotSpotTopAdjustment x fixRes) \ 2: whole-number division toward zero.
double halfAdjustment(const OverlayOrigin& o) {
    // The product is formed in 64 bits so that it cannot overflow, and halved before it becomes a
    // double: 5 x 1 gives 2 and -5 x 1 gives -2, with no half pixel left to add.
    return static_cast<double>((std::int64_t{o.topAdjustment} * o.fixRes) / 2);
}

// The rectangle scaled and moved into the window, before the margins of each kind.
struct Scaled {
    double left, top, width, height;
};
Scaled scaled(const RecordRect& r, const OverlayOrigin& o) {
    const double f = o.fixRes;
    // Only the record's own numbers are scaled; offsets and scroll are window pixels already. A
    // top of 10 at scale 2 with topOffset 30 and scroll -50 lands at 0.
    return {r.left * f + o.leftOffset, r.top * f + o.topOffset + o.scroll, r.width * f,
            r.height * f};
}

int clamped(std::int64_t value) {
    if (value > kMaxOverlayPixels)
        return kMaxOverlayPixels;
    if (value < -kMaxOverlayPixels)
        return -kMaxOverlayPixels;
    return static_cast<int>(value);
}

// Whether a number, as whole pixels (its fraction dropped), lies past fw::kMaxPixelExtent.
bool pastWindow(double value) {
    // A fraction above the limit still passes, because it is dropped before the comparison.
    return std::trunc(value) > fw::kMaxPixelExtent;
}

} // namespace

int wholePixels(double value) {
    // NaN fails both range comparisons below and would reach the cast, whose result is then
    // undefined, so it is caught first.
    if (std::isnan(value))
        return 0;
    if (value >= kMaxOverlayPixels)
        return kMaxOverlayPixels;
    if (value <= -kMaxOverlayPixels)
        return -kMaxOverlayPixels;
    return static_cast<int>(std::trunc(value));
}

std::string sizePastWindow(double width, double height) {
    if (!pastWindow(width) && !pastWindow(height))
        return "";
    return "larger than a window can show: " + fw::Str(width) + " x " + fw::Str(height) +
           " pixels, at most " + fw::Str(fw::kMaxPixelExtent) + " a side";
}

std::string tooLargeToShow(const RecordRect& r) {
    if (std::string past = sizePastWindow(r.width, r.height); !past.empty())
        return "its box is " + past;
    // The position is judged in unscaled page pixels, and only once the size has passed, so a box
    // wrong in both is reported for its size.
    if (pastWindow(std::abs(r.left)) || pastWindow(std::abs(r.top)))
        return "its box lies beyond any page: at " + fw::Str(r.left) + ", " + fw::Str(r.top) +
               ", at most " + fw::Str(fw::kMaxPixelExtent) + " pixels from the page's corner";
    return "";
}

fw::Rect hotSpotPlace(const RecordRect& r, const OverlayOrigin& o) {
    const Scaled s = scaled(r, o);
    return {wholePixels(s.left), wholePixels(s.top), wholePixels(s.width), wholePixels(s.height)};
}

fw::Rect answerFieldPlace(const RecordRect& r, const OverlayOrigin& o) {
    const Scaled s = scaled(r, o);
    // The extra 2 of height makes up for the 2 taken off the top, so the bottom edge moves only by
    // the half adjustment: top 100, height 20 and adjustment 6 at scale 1 give top 101, height 22,
    // bottom 123.
    return {wholePixels(s.left), wholePixels(s.top + halfAdjustment(o) - 2),
            wholePixels(s.width + 1), wholePixels(s.height + 2)};
}

fw::Rect buttonPlace(const RecordRect& r, const OverlayOrigin& o) {
    const Scaled s = scaled(r, o);
    return {wholePixels(s.left), wholePixels(s.top - 1), wholePixels(s.width + 1),
            wholePixels(s.height + 2)};
}

fw::Rect surveyBoxPlace(const RecordRect& r, const OverlayOrigin& o) {
    const Scaled s = scaled(r, o);
    // Of the 6 extra pixels of height 2 lie above and 4 below; all 6 of the width go to the right.
    return {wholePixels(s.left), wholePixels(s.top + halfAdjustment(o) - 2),
            wholePixels(s.width + 6), wholePixels(s.height + 6)};
}

int answerTextSize(int fieldHeight) {
    static constexpr struct {
        int upTo;
        int size;
    } kBands[] = {{9, 5},   {12, 8},  {15, 9},  {20, 11}, {25, 12},
                  {30, 18}, {40, 24}, {50, 32}, {60, 42}};
    // The bands must stay in ascending order, since the first that fits wins: a height of 9 gives
    // 5, 10 gives 8, and anything over 60 falls through to 48.
    for (const auto& band : kBands) {
        if (fieldHeight <= band.upTo)
            return band.size;
    }
    return 48;
}

KeyTermLayout keyTermLayout(const KeyTermArea& a) {
    const std::int64_t f = a.fixRes;
    KeyTermLayout out;
    out.width = a.pageWidth;
    // This height is in unscaled pixels and is what the caller gets back; the lists use it
    // multiplied by the scale below.
    out.height = clamped(std::int64_t{a.pageHeight} - a.keyTermsTop - a.keyTermsHeightMinus);
    const int top = clamped(a.keyTermsTop * f);
    const std::int64_t pageLeft = a.pageLeft > 0 ? a.pageLeft : 0;
    const std::int64_t margin = std::max<std::int64_t>(a.keyTermsLeft * f, 0);
    int left = clamped(a.keyTermsLeft * f + pageLeft);
    // A third of the page's width each, less 10; the lists start at the book's key-term left,
    // so three such lists can run past the page's right edge: then they share the width between
    // that left and the same margin before the page's edge.
    std::int64_t width = std::int64_t{out.width} * f / 3 - 10;
    const std::int64_t pageRight = pageLeft + std::int64_t{out.width} * f;
    // With a page 600 wide at scale 1 and page left 0, width starts at 190. A key-term left of 30
    // ends exactly at 600 and keeps it; a left of 60 would end at 630, so each list gets (600 - 60
    // - 60) / 3 = 160 and the last ends at 540.
    if (left + 3 * width > pageRight)
        width = std::max<std::int64_t>((pageRight - margin - left) / 3, 0);
    const int height = clamped(out.height * f);
    for (fw::Rect& list : out.lists) {
        list = {left, top, clamped(width), height};
        left = clamped(std::int64_t{left} + width);
    }
    return out;
}

} // namespace book
