/*
 * Computes positions and sizes by arithmetic alone: both functions read just their input struct
 * and return a new one, so nothing moves until the caller applies the result.
 */
#include "book/PagePlacement.h"

namespace book {

PagePlacement placePage(const PagePlacementInput& in) {
    PagePlacement out;
    out.pageHeight = in.pictureHeight;
    out.pageWidth = in.pictureWidth - in.cropLeft - in.cropRight;
    out.pageLeft = in.pageLeft;
    out.leftOffset = in.leftOffset;
    int windowHeight = in.windowHeight;
    // With a 780-pixel cropped page and a 16-pixel scroll bar, a 790-pixel screen is too narrow
    // (790 < 796) and the left edge becomes -32; at 796 the page fits.
    if (in.screenWidth < out.pageWidth + in.scrollBarWidth) {
        out.pageLeft = -2 * in.scrollBarWidth;
        out.leftOffset = out.pageLeft;
    } else {
        if (out.pageLeft != in.leftOffset) {
            out.pageLeft = in.pictureWidth >= 800 ? 0 : in.scrollBarWidth;
            out.leftOffset = out.pageLeft;
        }
        if (!in.firstPageLoaded) {
            // The local copy is updated too, because the page top below must be judged by the new
            // window height.
            windowHeight = out.pageHeight < in.screenHeight
                               ? out.pageHeight
                               : in.screenHeight - in.windowTop - in.buttonbarHeight;
            out.windowHeight = windowHeight;
        }
    }
    out.pageTop = windowHeight <= in.coverHeight
                      ? in.scrollValue + in.pageTopAdjustment + in.marginFix
                      : in.pageTopAdjustment;
    // Added last, so the margin never counts in the window height chosen above.
    out.pageHeight += in.marginFix;
    return out;
}

CoverSizing sizeFromCover(const CoverSizingInput& in) {
    CoverSizing out;
    const int scaledWidth = in.coverWidth * in.fixRes;
    // The window passes through the widths of the first sizing before it takes its own; only
    // the last one stays.
    out.coverLeft = 0;
    out.coverWidth = scaledWidth < in.screenWidth ? scaledWidth : in.screenWidth;
    out.pageWidth = in.coverWidth - in.cropLeft - in.cropRight;
    // The negative left edge pushes the cropped strip out of view.
    out.pageLeft = -in.cropLeft;
    out.windowWidth = out.pageWidth + in.scrollBarWidth;
    out.coverHeight = in.coverHeight;
    out.pageHeight = in.coverHeight;
    out.windowHeight = in.coverHeight * in.fixRes < in.screenHeight
                           ? in.coverHeight
                           : in.screenHeight - in.windowTop;
    return out;
}

} // namespace book
