// The book window's page display and book files: each member hands its work to book/.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "book/Annotations.h"
#include "book/BookFileCopy.h"
#include "book/BulkPageFile.h"
#include "book/KeyTerms.h"
#include "book/PageDisplayStandIns.h"
#include "book/PageLoader.h"
#include "book/PageWindow.h"
#include "book/UserFolders.h"
#include "book/WebBookFetch.h"
#include "book/WebBookFolder.h"
#include "book/WindowGraphics.h"
#include "framework/Menu.h"
#include "framework/Services.h"
#include "framework/TestDriver.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"

namespace {

// The values of page display that the test driver's dump shows (registered once; the getters
// read the book window that is open).
void registerDisplayState(std::function<fw::Value()> curPagename) {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    fw::registerState("Pages.curPagename", std::move(curPagename));
    fw::registerState("Pages.CoverWidth", [] {
        const Pages* p = Pages::ifOpen();
        return p ? fw::Value(std::int64_t(p->CoverWidth)) : fw::Value();
    });
    fw::registerState("Pages.CoverHeight", [] {
        const Pages* p = Pages::ifOpen();
        return p ? fw::Value(std::int64_t(p->CoverHeight)) : fw::Value();
    });
    fw::registerState("Pages.Syllabus", [] {
        const Pages* p = Pages::ifOpen();
        return p ? fw::Value(p->Syllabus) : fw::Value();
    });
    fw::registerState("ModGlobal.WriteOKPreferences",
                      [] { return fw::Value(ModGlobal::WriteOKPreferences); });
    fw::registerState("ModGlobal.WriteOKDocuments",
                      [] { return fw::Value(ModGlobal::WriteOKDocuments); });
    fw::registerState("ModGlobal.WriteOKTemporary",
                      [] { return fw::Value(ModGlobal::WriteOKTemporary); });
}

book::ScrollAccess scrollAccess() {
    auto& standIns = book::pageDisplayStandIns();
    return {[&standIns] { return standIns.scrollValue; },
            [&standIns](int value) { standIns.scrollValue = value; },
            [&standIns] { return standIns.scrollWidth; }};
}

} // namespace

namespace {

// The book window as page display sees it; `curPagename` and `firstPageLoaded` are the window's
// own protected members.
book::PageWindow pageWindowOf(Pages& p, std::string& curPagename, bool& firstPageLoaded) {
    return book::PageWindow{
        p,
        p.Page(),
        p.Cover(),
        p.buttonbar(),
        nullptr,
        p.PollTimer(),
        p.btnSpeak(),
        p.btnNext(),
        p.btnPrev(),
        p.btnGlossary(),
        p.btnQuiz(),
        p.btnTest(),
        p.btnMidterm(),
        p.btnFinal(),
        p.btnAnnotations(),
        p.btnGoToPage(),
        p.btnGoToPageText(),
        p.btnGoBack(),
        p.btnChirp(),
        p.btnProcess(),
        scrollAccess(),
        p.CurPage,
        p.LastPage,
        p.LeftOffset,
        p.CoverWidth,
        p.CoverHeight,
        p.MinPagesWidth,
        p.LastScreenResHorizontal,
        curPagename,
        p.picToView,
        p.LocalFile,
        p.VscrollManualFlag,
        firstPageLoaded,
        p.LoadComplete,
        p.BulkPages,
        p.SecuredBulkPages,
        p.BulkPageFile,
        [&p](bool on) { p.EnableNav(on); },
        [&p] { p.ResizeDisplayToFit(); },
        {}, // ClearHotspots: run by the window itself before the view is made
        [&p] { p.LoadPageHotSpots(); },
        [&p] { p.ARefreshAllRectangles(); },
        [&p] { p.LoadFlashMedia(); },
        [&p] { p.LoadProcessButton(); },
        [&p](const std::string& base, const std::string& name, const fw::FolderItem& target) {
            p.DownloadWebFile(base, name, target);
        }};
}

} // namespace

void Pages::LoadPage() {
    registerDisplayState([] {
        const Pages* p = Pages::ifOpen();
        return p ? fw::Value(p->curPagename) : fw::Value();
    });
    book::PageWindow view = pageWindowOf(*this, curPagename, FirstPageLoaded);
    view.ClearHotspots = [this] { ClearHotspots(); };
    book::loadPage(view);
}

void Pages::LoadGraphics() {
    registerDisplayState([] {
        const Pages* p = Pages::ifOpen();
        return p ? fw::Value(p->curPagename) : fw::Value();
    });
    book::PageWindow view = pageWindowOf(*this, curPagename, FirstPageLoaded);
    book::loadGraphics(view);
}

void Pages::TestReadWriteLocations() {
    book::testReadWriteLocations();
}

void Pages::DownloadWebFile(const std::string& baseAddress, const std::string& fileName,
                            const fw::FolderItem&) {
    book::WebFetchState state{WebFile, HTTPTransferStatus, StopWebDownload, SWFNotFound,
                              CurDownLoadFile};
    book::downloadWebFile(state, baseAddress, fileName);
}

void Pages::LoadPage_FromQVA(int page, const std::shared_ptr<fw::Picture>& frame) {
    if (frame && BulkPageFile)
        book::loadBulkPage(page, *frame, *BulkPageFile, false);
}

void Pages::HideHTMLViewer() {
    // The in-page viewer is parked off the page; its kind is not built yet.
    if (Page())
        Page()->SetFocus();
}

void Pages::LoadKeyTerms() {
    curPagename = "defs.dat";
    book::loadDefinitions(
        book::pageDisplayStandIns().lbDefs,
        book::locateBookFile("defs.dat", [this](const std::string& base, const std::string& name,
                                                const fw::FolderItem& target) {
            DownloadWebFile(base, name, target);
        }));
}

void Pages::DisplayKeyTerms() {
    if (ModGlobal::UseTPFConfig) {
        fw::MsgBox("Key terms pages not currently supported with .tpf-based projects.");
        return;
    }
    LoadChapterKeyTermList();
}

void Pages::LoadChapterKeyTermList() {
    std::vector<book::ChapterItem> items(book::kChapterItems + 1);
    for (int i = 1; i <= book::kChapterItems; ++i)
        if (const fw::MenuItem* item = mnuChap(i))
            items[static_cast<size_t>(i)] = {item->Visible(), item->Tag()};
    const int chapter = book::keyTermChapter(items, FMPages, CurPage, ModGlobal::LastRealChapter);
    auto& standIns = book::pageDisplayStandIns();
    book::loadChapterKeyTerms(
        {&standIns.lstKeyTermsA[0], &standIns.lstKeyTermsA[1], &standIns.lstKeyTermsA[2]},
        book::locateBookFile(
            book::keyTermFileName(chapter),
            [this](const std::string& base, const std::string& name, const fw::FolderItem& target) {
                DownloadWebFile(base, name, target);
            }));
    standIns.lstKeyTermsAVisible = {true, true, true};
}

void Pages::ReadAnnotationFile() {
    book::readAnnotationFile(FMPages, LastPage, Syllabus, [this](bool visible) {
        if (fw::MenuItem* item = mnuWeb(1))
            item->setVisible(visible);
    });
}

void Pages::CopyFileFromBookFolder(const std::string& fileName) {
    book::copyFileFromBookFolder(
        fileName, [this](const std::string& base, const std::string& name,
                         const fw::FolderItem& target) { DownloadWebFile(base, name, target); });
}

void Pages::ShowDataLoc() {
    book::showDataLoc();
}

void Pages::CheckWebFiles() {
    book::checkWebFiles([this] { Hide(); });
}

void Pages::DeleteZeroByteFiles() {
    book::deleteZeroByteFiles();
}

void Pages::WriteBookMarkPage() {
    book::writeBookMarkPage(CurPage);
}

void Pages::ReadBookMarkPage() {
    BookMarkPage = book::readBookMarkPage();
}

void Pages::WriteAuthorSettings() {
    book::writeAuthorSettings();
}

void Pages::ReadAuthorSettings() {
    book::readAuthorSettings();
}
