// The book window's page display and book files: each member hands its work to book/.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "book/Annotations.h"
#include "book/BookFileCopy.h"
#include "book/BulkPageFile.h"
#include "book/KeyTerms.h"
#include "book/PageLoader.h"
#include "book/PageWindow.h"
#include "book/TableCells.h"
#include "book/UserFolders.h"
#include "book/WebBookFetch.h"
#include "book/WebBookFolder.h"
#include "book/WindowGraphics.h"
#include "bookwindow/WheelScroll.h"
#include "framework/Menu.h"
#include "framework/Services.h"
#include "framework/TestDriver.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/TextField.h"
#include "framework/web/HtmlViewer.h"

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

book::ScrollAccess scrollAccess(fw::ScrollBar* bar) {
    if (!bar)
        return {};
    return {[bar] { return bar->Value(); }, [bar](int value) { bar->setValue(value); },
            [bar] { return bar->Width(); }};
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
        p.efPage(),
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
        scrollAccess(p.VScroll()),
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
                            const fw::FolderItem&, bool quietWhenAbsent) {
    book::WebFetchState state{WebFile, HTTPTransferStatus, StopWebDownload, SWFNotFound,
                              CurDownLoadFile};
    book::downloadWebFile(state, baseAddress, fileName,
                          quietWhenAbsent ? book::AbsentFileNotice::Quiet
                                          : book::AbsentFileNotice::Show);
}

void Pages::LoadPage_FromQVA(int page, const std::shared_ptr<fw::Picture>& frame) {
    if (frame && BulkPageFile)
        book::loadBulkPage(page, *frame, *BulkPageFile, false);
}

void Pages::HideHTMLViewer() {
    if (fw::HTMLViewer* viewer = IP_HTML()) {
        viewer->setVisible(false);
        viewer->setTop(HideMP);
        // The stop movie replaces whatever the viewer was playing (when the book has it).
        const auto folder = ModGlobal::bookFolder();
        const auto stop = folder ? folder->child("qvr-stopflash.swf") : std::nullopt;
        if (!ModGlobal::ShutDownAllFlag && stop && stop->exists())
            viewer->LoadPage(stop->absolutePath());
    }
    if (Page())
        Page()->SetFocus();
}

void Pages::LoadKeyTerms() {
    curPagename = "defs.dat";
    fw::ListBox* defs = lbDefs();
    if (!defs)
        return;
    defs->setTop(-500);
    book::TableCellsOf<fw::ListBox> table(*defs);
    book::loadDefinitions(
        table,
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
    fw::ListBox* lists[3] = {lstKeyTermsA(0), lstKeyTermsA(1), lstKeyTermsA(2)};
    if (!lists[0] || !lists[1] || !lists[2])
        return;
    book::TableCellsOf<fw::ListBox> a(*lists[0]), b(*lists[1]), c(*lists[2]);
    book::loadChapterKeyTerms(
        {&a, &b, &c}, book::locateBookFile(book::keyTermFileName(chapter),
                                           [this](const std::string& base, const std::string& name,
                                                  const fw::FolderItem& target) {
                                               DownloadWebFile(base, name, target);
                                           }));
    for (fw::ListBox* list : lists)
        list->setVisible(true);
}

// ---- The key-term lists --------------------------------------------------------------------

bool Pages::lstKeyTermsA_CellClick(fw::ListBox& me, int row, int, int, int) {
    me.setEnabled(false);
    if (fw::ListBox* defs = lbDefs())
        book::keyTermClicked(book::TableCellsOf<fw::ListBox>(me), row,
                             book::TableCellsOf<fw::ListBox>(*defs));
    me.setEnabled(true);
    return true;
}

void Pages::lstKeyTermsA_MouseEnter(fw::ListBox&) {
    setMouseCursor(fw::Cursor::Finger);
}

void Pages::lstKeyTermsA_MouseExit(fw::ListBox&) {
    setMouseCursor(fw::Cursor::Arrow);
}

bool Pages::lstKeyTermsA_MouseDown(fw::ListBox& me, int, int y) {
    const fw::Canvas* bar = buttonbar();
    return bar && book::keyTermPressUnderBar(me.Top(), y, bar->Top() + bar->Height());
}

bool Pages::lstKeyTermsA_MouseWheel(fw::ListBox&, int, int, int, int deltaY) {
    const fw::HTMLViewer* flash = IP_FlashWin();
    const fw::Canvas* flashCanvas = cnFlashWin();
    if ((flash && flash->visibleOnScreen()) || (flashCanvas && flashCanvas->visibleOnScreen()))
        return false;
    if (fw::ScrollBar* bar = VScroll()) {
        bar->setValue(bookwindow::wheelScrolledValue(
            {bar->Minimum(), bar->Maximum(), bar->Value(), bar->LineStep(), bar->PageStep()},
            deltaY));
    }
    ModGlobal::ButtonInUse.clear();
    if (fw::Canvas* page = Page())
        page->Refresh(true);
    if (ModGlobal::AuthModeFlag)
        ARefreshAllRectangles();
    return true;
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
