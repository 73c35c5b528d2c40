/*
 * Decides from pixel widths alone whether a change of screen width must end the program, and where
 * the page, its scroll bar and the cover go. The functions keep no record between calls: the
 * caller passes the last recorded width to checkScreenWidth and hands the returned lastWidth to
 * the next check. A resulting notice is turned into its message by screenNoticeText. The placement
 * functions share one test, a screen narrower than page plus scroll bar, which selects a separate
 * layout.
 */
#include "bookwindow/ScreenFit.h"

namespace bookwindow {

ScreenCheck checkScreenWidth(int lastWidth, int screenWidth) {
    ScreenCheck check;
    check.lastWidth = lastWidth;
    // A last width of 0 means no earlier check, so starting at 800 only maximises. Going from 1024
    // to 800 gives the Reduced notice, quits and also sets maximize further down.
    if (lastWidth > 0 && screenWidth == kScreenRuleWidth && lastWidth != kScreenRuleWidth) {
        check.notice = ScreenNotice::Reduced;
        check.quit = true;
    }
    if (lastWidth == kScreenRuleWidth && screenWidth > kScreenRuleWidth) {
        check.notice = ScreenNotice::Increased;
        check.quit = true;
    }
    // An unchanged width ends here, so a screen that stays at 700 is reported once and not at each
    // check.
    if (screenWidth == lastWidth)
        return check;
    check.lastWidth = screenWidth;
    if (screenWidth < kScreenRuleWidth) {
        check.notice = ScreenNotice::TooNarrow;
        check.quit = true;
    }
    if (screenWidth == kScreenRuleWidth)
        check.maximize = true;
    return check;
}

std::string screenNoticeText(ScreenNotice notice) {
    static const std::string restart =
        "To make sure the menus and controls are correctly displayed, please click OK to close "
        "the program, then restart the program to continue.";
    switch (notice) {
    case ScreenNotice::Reduced:
        return "You have reduced your computer\xE2\x80\x99s screen resolution  to 800 pixels in "
               "width.\n" +
               restart;
    case ScreenNotice::Increased:
        return "You have increased your computer\xE2\x80\x99s screen resolution from 800 pixels "
               "in width.\n" +
               restart;
    case ScreenNotice::TooNarrow:
        return "Detected unsupported video resultion less than 800 pixels in width.\nSelect a "
               "higher resolution setting, then  restart the program.";
    case ScreenNotice::None:
        break;
    }
    return {};
}

std::string resolutionNotSupportedText(int minWidth, int minHeight) {
    const std::string size = std::to_string(minWidth) + "x" + std::to_string(minHeight);
    return "This product must be run with a screen resolution of " + size +
           " pixels or higher.\n\nPlease reset your display to " + size +
           " or higher and restart the program.";
}

CoverRow coverRow(int screenWidth, int coverWidth, int scrollWidth) {
    // With a cover of 800 and a bar of 16, screens up to 816 give FillScreen, 817 to 831
    // ScreenLeft, and 832 or more WindowLeft.
    if (screenWidth <= coverWidth + scrollWidth)
        return CoverRow::FillScreen;
    if (screenWidth < coverWidth + 2 * scrollWidth)
        return CoverRow::ScreenLeft;
    return CoverRow::WindowLeft;
}

PageFit fitPage(int screenWidth, int windowWidth, int pageWidth, int scrollWidth, int leftOffset,
                bool firstPageLoaded) {
    PageFit fit;
    // Page and bar do not fit the screen side by side, so the bar goes to the page's right edge
    // and the page stays put.
    if (screenWidth < pageWidth + scrollWidth) {
        fit.scrollLeft = leftOffset + pageWidth;
        return fit;
    }
    fit.scrollLeft = windowWidth - scrollWidth;
    if (!firstPageLoaded)
        return fit;
    fit.pageMoved = true;
    // With a page of 800 and a bar of 16, a window of 1000 centres the page at 100. A window of
    // 820 would centre it at 10, but 10 + 800 + 16 is 826 and the bar would cover the page, so it
    // goes to 0.
    if (pageWidth + scrollWidth < windowWidth) {
        fit.pageLeft = (windowWidth - pageWidth) / 2;
        if (windowWidth < fit.pageLeft + pageWidth + scrollWidth)
            fit.pageLeft = 0;
    } else {
        fit.pageLeft = 0;
        fit.windowToMinWidth = true;
    }
    return fit;
}

int stretchedScrollLeft(int screenWidth, int pageLeft, int pageWidth, int scrollWidth,
                        int leftOffset) {
    if (screenWidth < pageWidth + scrollWidth)
        return leftOffset + pageWidth;
    // A page of 800 or more has the bar directly against it; a narrower one leaves a gap of one
    // bar width.
    if (pageWidth >= kScreenRuleWidth)
        return pageLeft + pageWidth;
    return pageLeft + pageWidth + scrollWidth;
}

int restoredPageLeft(int screenWidth, int windowWidth, int pageWidth, int scrollWidth,
                     int minPagesWidth) {
    // The result is negative: with a bar of 16 the page starts at -32, partly outside the window.
    if (windowWidth <= minPagesWidth && screenWidth < pageWidth + scrollWidth)
        return -2 * scrollWidth;
    return (windowWidth - pageWidth) / 2;
}

int centredWindowLeft(int screenLeft, int screenWidth, int windowWidth) {
    return (screenWidth - windowWidth) / 2 + screenLeft;
}

} // namespace bookwindow
