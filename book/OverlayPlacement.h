#pragma once

// Where the overlays of a page go: hot spots, answer fields, check and save buttons, survey boxes
// and the key-term lists, from a record's rectangle in page-image pixels to window pixels. Pure
// rules: the book window applies them.
//
// A rectangle's numbers are multiplied by the display scale and moved by the page image's place
// in the window; each kind adds margins of its own. Sums are computed in double precision and
// each result becomes whole pixels (the fraction dropped toward zero, held to kMaxOverlayPixels
// either way, so no sum can leave the range of a whole number). A rectangle a book file gives is
// first checked against what a window can show (tooLargeToShow), and one that fails is not placed.

#include "framework/graphics/Geometry.h"

#include <string>

namespace book {

inline constexpr int kMaxOverlayPixels = 100000;

// Where the page image lies and how it is scaled.
struct OverlayOrigin {
    int fixRes = 1;        // ModGlobal.fixRes
    int leftOffset = 0;    // Pages.LeftOffset: the page image's left edge in the window
    int topOffset = 0;     // Pages.TopOffset: its top while the page is not scrolled
    int topAdjustment = 0; // ModGlobal.HotSpotTopAdjustment
    // How far the page canvas lies below its resting place (negative when scrolled down);
    // 0 while a page loads.
    int scroll = 0;
};

// A record's rectangle as numbers read from its cells.
struct RecordRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A number as whole pixels: the fraction dropped, held to +-kMaxOverlayPixels (NaN is 0).
int wholePixels(double value);

// "larger than a window can show: 100000 x 20 pixels, at most 8192 a side" when a width or
// height a book file gives is past fw::kMaxPixelExtent; "" otherwise.
std::string sizePastWindow(double width, double height);

// Why a rectangle a book file gives (a hot-link record's, an in-place box's) cannot be shown, as
// a message says it: "its box is " + sizePastWindow's words, or, for a left or top past
// fw::kMaxPixelExtent either way, "its box lies beyond any page: at 100000, 20, at most 8192
// pixels from the page's corner"; "" when it can be shown. A width or height below 1 is for each
// reader to judge.
std::string tooLargeToShow(const RecordRect& r);

// A hot spot covers the rectangle exactly.
fw::Rect hotSpotPlace(const RecordRect& r, const OverlayOrigin& o);
// An answer field reaches 2 pixels above the rectangle and is 1 wider and 2 taller.
fw::Rect answerFieldPlace(const RecordRect& r, const OverlayOrigin& o);
// A check or save button reaches 1 pixel above and below and is 1 wider.
fw::Rect buttonPlace(const RecordRect& r, const OverlayOrigin& o);
// A survey box reaches 2 pixels above and is 6 wider and 6 taller.
fw::Rect surveyBoxPlace(const RecordRect& r, const OverlayOrigin& o);

// The text size of question A's answer fields in a project book, by the field's height.
int answerTextSize(int fieldHeight);

// The three key-term lists side by side below the book's key-term top, within the page's width.
struct KeyTermArea {
    int pageLeft = 0; // the page canvas
    int pageWidth = 0;
    int pageHeight = 0;
    int keyTermsTop = 0; // ModGlobal.KeyTermsTop, KeyTermsLeft, KeyTermsHeightMinus
    int keyTermsLeft = 0;
    int keyTermsHeightMinus = 0;
    int fixRes = 1;
};
struct KeyTermLayout {
    int width = 0;  // ModGlobal.KeyTermsWidth afterwards
    int height = 0; // ModGlobal.KeyTermsHeight afterwards
    fw::Rect lists[3];
};
KeyTermLayout keyTermLayout(const KeyTermArea& area);

} // namespace book
