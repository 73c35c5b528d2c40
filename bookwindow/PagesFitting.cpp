// Fitting the book window to the screen: the screen check, the fitting of cover, page and
// scroll bar, and the window's own events.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "bookwindow/ScreenFit.h"
#include "bookwindow/ToolbarLayout.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Line.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/ScrollBar.h"
#include "framework/core/Application.h"
#include "framework/services/Services.h"
#include "media/MediaWindows.h"

#include <cstdlib>

// Measures the screen again and publishes the result in ModGlobal, where the fitting code reads
// it. Callers therefore run this before any calculation that uses ScreenWidth.
void Pages::CheckScreenRes() {
    const fw::Rect available = fw::services().screen().available();
    ModGlobal::ScreenLeft = available.left;
    ModGlobal::ScreenTop = available.top;
    ModGlobal::ScreenHeight = available.height;
    ModGlobal::ScreenWidth = available.width;
    const bookwindow::ScreenCheck check =
        bookwindow::checkScreenWidth(LastScreenResHorizontal, ModGlobal::ScreenWidth);
    // Stored before any message is shown or the window maximized, so a further check started by
    // either compares with the new width and not the old one.
    LastScreenResHorizontal = check.lastWidth;
    if (check.notice == bookwindow::ScreenNotice::TooNarrow) {
        fw::MsgBox(bookwindow::screenNoticeText(check.notice), 16, "Program must exit");
    } else if (check.notice != bookwindow::ScreenNotice::None) {
        fw::MsgBox(bookwindow::screenNoticeText(check.notice), 16, ModGlobal::BookTitle);
    }
    if (check.quit) {
        // The program ends: the page's hot links are kept, and authoring does not refuse it.
        endAuthoringForQuit(false);
        fw::app().quit(1);
    }
    if (check.maximize)
        Maximize();
}

// Stops sound and video before anything moves. fitDisplay on its own does the same fitting and
// leaves playing media alone.
void Pages::ResizeDisplayToFit() {
    StopSoundVideo();
    fitDisplay();
}

// The screen check comes first because both coverRow and fitPage work from the width it stores.
// When one of the four controls is missing, that check has still been made but nothing is moved.
void Pages::fitDisplay() {
    CheckScreenRes();
    fw::PagePanel* panel = ppMenu();
    fw::Canvas* cover = Cover();
    fw::Canvas* page = Page();
    fw::ScrollBar* scroll = VScroll();
    if (!panel || !cover || !page || !scroll)
        return;
    const int S = ModGlobal::ScreenWidth;
    const int V = scroll->Width();

    // The cover is sized only until the first page has been loaded. FillScreen takes the screen's
    // size; the other two rows take the window's size less 2, so a window of 1000 by 700 gives a
    // cover of 998 by 698, and they differ only in where the panel starts.
    if (!FirstPageLoaded) {
        switch (bookwindow::coverRow(S, cover->Width(), V)) {
        case bookwindow::CoverRow::FillScreen:
            Maximize();
            panel->setLeft(ModGlobal::ScreenLeft);
            cover->setWidth(S);
            cover->setHeight(ModGlobal::ScreenHeight);
            break;
        case bookwindow::CoverRow::ScreenLeft:
            panel->setLeft(ModGlobal::ScreenLeft);
            cover->setWidth(Width() - 2);
            cover->setHeight(Height() - 2);
            break;
        case bookwindow::CoverRow::WindowLeft:
            panel->setLeft(0);
            cover->setWidth(Width() - 2);
            cover->setHeight(Height() - 2);
            break;
        }
        // Must follow the switch, which has just set the cover's width. LeftOffset is also
        // refreshed here, because fitPage below starts from it.
        panel->setWidth(cover->Width());
        LeftOffset = page->Left();
        page->setHeight(Height());
    }

    const bookwindow::PageFit fit =
        bookwindow::fitPage(S, Width(), page->Width(), V, LeftOffset, FirstPageLoaded);
    scroll->setLeft(fit.scrollLeft);
    // LeftOffset has to match the page's real left edge, so the two change together. The window is
    // narrowed or widened to MinPagesWidth only once that minimum is known, that is, above zero.
    if (fit.pageMoved) {
        page->setLeft(fit.pageLeft);
        LeftOffset = fit.pageLeft;
        if (fit.windowToMinWidth && MinPagesWidth > 0)
            setWidth(MinPagesWidth);
    }

    if (fw::Line* divider = linDivider()) {
        divider->setLeft(0);
        divider->setWidth(Width());
    }
    scroll->setTop(panel->Top());
    scroll->setHeight(Height() - panel->Top());
    // The scroll range is the part of the page lying below the window's bottom edge. A page 1200
    // high at top 40 in a window 700 high gives 1200 + 40 - 700 = 540.
    scroll->setMaximum(page->Height() + page->Top() - Height());
    panel->setHeight(Height());
    page->Refresh();
    PositionNavToolBar();
}

// Until the start-up's first fitting has measured the screen there is nothing to fit: the window
// events wait for the start-up, which fits the window itself.
void Pages::Event_Resized() {
    if (LastScreenResHorizontal == 0)
        return;
    // The width is capped first, so everything below works with the limited width.
    if (Width() > bookwindow::kWidestWindow)
        setWidth(bookwindow::kWidestWindow);
    fw::Canvas* page = Page();
    fw::ScrollBar* scroll = VScroll();
    // A window that is too narrow is put back to the minimum, with the page shifted left by two
    // scroll bar widths: a bar 16 wide puts it at -32.
    if (Width() < MinPagesWidth && page && scroll) {
        page->setLeft(-2 * scroll->Width());
        LeftOffset = page->Left();
        setWidth(MinPagesWidth);
    }
    // Three cases go on to the full fitting below: full screen, a loaded page, and a window whose
    // initial resize is not done. Only the cover after that initial resize is stretched in place
    // and returns early, so media is not stopped there.
    if (!FullScreen()) {
        if (FirstPageLoaded) {
            // The page is shown again from its store: unless the author stays with the list.
            if (saveHotListWhileAuthoring())
                LoadPage();
        } else if (InitialResizeDone) {
            fw::PagePanel* panel = ppMenu();
            fw::Canvas* cover = Cover();
            fw::ImageWell* strip = iwToolBar();
            fw::Canvas* bar = buttonbar();
            if (!panel || !cover || !strip || !bar || !page || !scroll)
                return;
            // The order matters, as each size is read back from the control set before it: the
            // cover takes the panel's width, and the height passes from panel to page to cover.
            panel->setWidth(Width() + panel->Left());
            cover->setWidth(panel->Width());
            // For a strip that starts left of the window, this brings its right end to the
            // window's edge: at left -10 in a window 1000 wide, the width is 1000 - 10 + 20 =
            // 1010, ending at 1000.
            strip->setWidth(Width() + strip->Left() + 2 * std::abs(strip->Left()));
            bar->setWidth(strip->Width());
            panel->setHeight(Height());
            page->setHeight(panel->Height());
            cover->setHeight(page->Height());
            scroll->setLeft(bookwindow::stretchedScrollLeft(
                ModGlobal::ScreenWidth, page->Left(), page->Width(), scroll->Width(), LeftOffset));
            scroll->setHeight(Height() - scroll->Top());
            Refresh(true);
            bar->Refresh(true);
            cover->Refresh(true);
            return;
        }
    }
    ResizeDisplayToFit();
    if (page)
        page->Refresh();
    // Comes after the fitting, since that may have moved the page the rectangles are drawn for.
    if (ModGlobal::AuthModeFlag)
        ARefreshAllRectangles();
}

// Before the first page only the screen is checked. Afterwards the page's left edge is worked out
// from the fresh screen width and copied to LeftOffset before the fitting, which takes it as its
// starting point.
void Pages::Event_Restore() {
    if (LastScreenResHorizontal == 0)
        return;
    CheckScreenRes();
    if (!FirstPageLoaded)
        return;
    fw::Canvas* page = Page();
    fw::ScrollBar* scroll = VScroll();
    if (!page || !scroll)
        return;
    page->setLeft(bookwindow::restoredPageLeft(ModGlobal::ScreenWidth, Width(), page->Width(),
                                               scroll->Width(), MinPagesWidth));
    LeftOffset = page->Left();
    ResizeDisplayToFit();
}

void Pages::Event_Maximize() {
    if (LastScreenResHorizontal == 0)
        return;
    ResizeDisplayToFit();
}

void Pages::Event_Minimize() {
    if (ModGlobal::FlashVidrelVisible)
        media::closeFlashVidrel();
}

void Pages::Event_Moved() {
    Refresh(true);
}

// Only checks the screen, so a changed resolution is noticed at the next click in the window
// without fitting the page here.
bool Pages::Event_MouseDown(int, int) {
    CheckScreenRes();
    return false;
}

void Pages::Event_Activate() {}
