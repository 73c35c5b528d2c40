/*
 * Brings the page numbered w.CurPage into the window. loadPage clears what the last page left and
 * marks the program as busy, pagePicture finds the picture, show places it, and loadPage then
 * undoes the busy state. A missing page runs through the same ending as a shown one, so cursor,
 * navigation and timer come back either way. The window's hooks and controls are mostly optional
 * and are tested before use; settings such as the crop and screen size are shared through
 * ModGlobal.
 */
#include "book/PageLoader.h"

#include "app/ModGlobal.h"
#include "book/BulkPageFile.h"
#include "book/PagePlacement.h"
#include "framework/Font.h"
#include "framework/Services.h"
#include "framework/Strings.h"

namespace book {

namespace {

// The page picture by the first source that applies; null when there is none.
std::shared_ptr<fw::Picture> pagePicture(PageWindow& w, bool local) {
    // There are three sources: the bulk file of a local book, a single file in a local book's
    // folder, or a file fetched into the folder on demand. The folder may be absent, which gives
    // null for the last two.
    const auto folder = ModGlobal::bookFolder();
    if (local && w.BulkPages) {
        auto frame = fw::Picture::create(w.CoverWidth, w.CoverHeight);
        if (!frame || !w.BulkPageFile)
            return nullptr;
        // A page beyond the file's records shows as a blank page of the cover's size.
        if (loadBulkPage(w.CurPage, *frame, *w.BulkPageFile, w.SecuredBulkPages) ==
            BulkPageResult::NoFile)
            return nullptr;
        return std::make_shared<fw::Picture>(std::move(*frame));
    }
    if (local) {
        const auto file = folder ? folder->child(w.curPagename) : std::nullopt;
        auto picture = file ? file->openAsPicture() : std::nullopt;
        return picture ? std::make_shared<fw::Picture>(std::move(*picture)) : nullptr;
    }
    // Kept on the window rather than in a local variable, so it still names this page's file after
    // the load.
    w.LocalFile = folder ? folder->child(w.curPagename) : std::nullopt;
    if (!w.LocalFile)
        return nullptr;
    if (w.LocalFile->exists() && w.LocalFile->length() == 0)
        w.LocalFile->remove(); // an earlier fetch that failed: fetch it again
    // Also true right after the removal above, so an empty file leads straight to a new fetch.
    if (!w.LocalFile->exists()) {
        if (!ModGlobal::WriteOKTemporary || !w.DownloadWebFile)
            return nullptr;
        w.DownloadWebFile(ModGlobal::PageLoc, w.curPagename, *w.LocalFile);
    }
    // The fetch's outcome is not looked at separately: whether the file opens as a picture
    // decides.
    auto picture = w.LocalFile->openAsPicture();
    return picture ? std::make_shared<fw::Picture>(std::move(*picture)) : nullptr;
}

// Needs w.Page to be set, which loadPage checks. It gathers all measurements before changing any
// bounds, so placePage works from one consistent state; a control the window lacks counts as 0.
void show(PageWindow& w, const fw::Picture& picture) {
    fw::Canvas& page = *w.Page;
    page.setBackdrop(picture);
    PagePlacementInput in;
    in.pictureWidth = picture.width();
    in.pictureHeight = picture.height();
    in.cropLeft = ModGlobal::PageCropLeft;
    in.cropRight = ModGlobal::PageCropRight;
    in.screenWidth = ModGlobal::ScreenWidth;
    in.screenHeight = ModGlobal::ScreenHeight;
    in.scrollBarWidth = w.VScroll.width ? w.VScroll.width() : 0;
    in.scrollValue = w.VScroll.value ? w.VScroll.value() : 0;
    in.pageLeft = page.Left();
    in.leftOffset = w.LeftOffset;
    in.windowTop = w.window.Top();
    in.windowHeight = w.window.Height();
    in.buttonbarHeight = w.buttonbar ? w.buttonbar->Height() : 0;
    in.coverHeight = w.Cover ? w.Cover->Height() : 0;
    in.pageTopAdjustment = ModGlobal::PageTopAdjustment;
    in.marginFix = ModGlobal::MarginFix;
    in.firstPageLoaded = w.FirstPageLoaded;
    const PagePlacement out = placePage(in);
    // A height is given only when the window is to change; otherwise it keeps the one it has.
    if (out.windowHeight)
        w.window.setHeight(*out.windowHeight);
    page.setBounds(out.pageLeft, out.pageTop, out.pageWidth, out.pageHeight);
    // Stored before the hot spots are loaded, so that their hook finds this page's offset and not
    // the last one's.
    w.LeftOffset = out.leftOffset;
    if (w.LoadPageHotSpots)
        w.LoadPageHotSpots();
    if (w.btnNext)
        w.btnNext->setVisible(w.CurPage != w.LastPage);
    if (w.btnPrev)
        w.btnPrev->setVisible(w.CurPage > 1);
}

} // namespace

// The number is not padded, and the extension is stored without its dot: page 12 with "png" gives
// "page12.png".
std::string pageFileName(int page) {
    return "page" + fw::Str(page) + "." + ModGlobal::PageFileExtension;
}

PageLoadResult loadPage(PageWindow& w) {
    const bool local = isLocalBook();
    w.window.setBackdrop(fw::Picture());
    // Stays raised until the end of the load, covering the scroll bar's return to 0. That return
    // comes before show(), which reads the scroll value for the placement.
    w.VscrollManualFlag = true;
    if (w.VScroll.setValue)
        w.VScroll.setValue(0);
    if (local) {
        w.window.setMouseCursor(fw::Cursor::Wait);
    } else {
        fw::setAppCursor(fw::Cursor::Wait);
        if (w.EnableNav)
            w.EnableNav(false);
    }
    if (w.btnSpeak)
        w.btnSpeak->setVisible(false);
    ModGlobal::SpeakText.clear();
    ModGlobal::AppIsActive = false;
    // Only a book that is not local stops the timer here, while the restart below depends on
    // LoadComplete alone.
    if (!local && w.PollTimer)
        w.PollTimer->setEnabled(false);
    if (w.ClearHotspots)
        w.ClearHotspots();
    if (w.efPage)
        w.efPage->setText("");
    w.curPagename = pageFileName(w.CurPage);

    // Letting go of the old picture first avoids holding two decoded pages through this pointer
    // while the new one is read.
    w.picToView.reset();
    w.picToView = pagePicture(w, local);
    // A picture without a canvas to show it on is reported as missing too.
    const bool shown = w.picToView && w.Page;
    if (shown) {
        show(w, *w.picToView);
    } else {
        fw::MsgBox("Could not locate file " + w.curPagename + " in folder " +
                   ModGlobal::TitleFolder + ".");
    }

    if (shown) {
        // Renewed after show(), so the placement above used the width known before this load.
        ModGlobal::ScreenWidth = fw::services().screen().available().width;
        if (ModGlobal::ScreenWidth == w.LastScreenResHorizontal && w.ResizeDisplayToFit)
            w.ResizeDisplayToFit();
    }
    w.window.setMouseCursor(fw::Cursor::Arrow);
    ModGlobal::AppIsActive = true;
    if (w.LoadComplete && w.PollTimer)
        w.PollTimer->setEnabled(true);
    if (!local) {
        if (w.EnableNav)
            w.EnableNav(true);
        fw::setAppCursor(fw::Cursor::Arrow);
    }
    if (shown) {
        // Comes after navigation and cursor are restored. The media and rectangle hooks follow the
        // repaint, and run only for a page that is really shown.
        w.Page->SetFocus();
        w.Page->Refresh(true);
        if (w.LoadFlashMedia)
            w.LoadFlashMedia();
        if (ModGlobal::AuthModeFlag && w.ARefreshAllRectangles)
            w.ARefreshAllRectangles();
    }
    w.VscrollManualFlag = false;
    w.window.setMouseCursor(fw::Cursor::Arrow);
    return shown ? PageLoadResult::Shown : PageLoadResult::Missing;
}

} // namespace book
