// The book window's page display and book files: the window asks book/ for the page picture, the
// placement and the file contents, and applies them to its controls.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/Annotations.h"
#include "book/BookFileCopy.h"
#include "book/BulkPageFile.h"
#include "book/KeyTerms.h"
#include "book/PageCache.h"
#include "book/PagePlacement.h"
#include "book/PageSource.h"
#include "book/TableCells.h"
#include "book/UserFolders.h"
#include "book/WebBookFetch.h"
#include "book/WebBookFolder.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/TextField.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/files/AtomicFile.h"
#include "framework/services/Services.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"
#include "hotspots/PageHotSpots.h"
#include "media/MediaStop.h"
#include "tools/DownloadWindow.h"
#include "tools/ToolWindows.h"

// ---- Showing a page ------------------------------------------------------------------------

book::PageSource& Pages::pageSource() {
    if (!pageSource_)
        pageSource_ =
            book::choosePageSource(pageSourceChoice(), CoverWidth, CoverHeight, webFetch());
    return *pageSource_;
}

book::PageCache& Pages::pageCache() {
    if (!pageCache_)
        pageCache_ = std::make_unique<book::PageCache>(book::pageCacheLimits());
    return *pageCache_;
}

void Pages::bookFilesReadAgain() {
    pageSource_.reset();
    if (pageCache_)
        pageCache_->clear();
}

bool Pages::windowGone() const {
    return isClosing() || isClosed();
}

// A page read ahead is taken as it is; any other is read now (a web-hosted book's missing copy
// fetched, a page that cannot be shown reported), exactly as without the cache. The fetch lets
// events run: when the window closes meanwhile, its cache goes with it and nothing is kept.
book::PagePicture Pages::pagePicture(int page) {
    book::PageSource& source = pageSource();
    book::PageFileStamp file = source.fileOf(page);
    book::PagePicture found{pageCache().take(page, file), {}};
    if (!found.picture) {
        found = source.picture(page);
        if (windowGone())
            return found;
        if (found.picture && file.size <= 0)
            file = source.fileOf(page); // fetched just now
    }
    pageCache().show(page, file, found.picture);
    return found;
}

void Pages::readPagesAheadSoon() {
    const int page = readAheadPage_ = CurPage;
    fw::defer(
        [page] {
            // A page loaded since has its own reading ahead, or none.
            Pages* pages = Pages::ifOpen();
            if (!pages || pages->readAheadPage_ != page || pages->CurPage != page)
                return;
            pages->readAheadPage_ = 0;
            pages->readPagesAhead();
        },
        book::readAheadDelayMs);
}

void Pages::waitForPagesReadAhead() {
    fw::pumpUntil([this] { return readAheadPage_ == 0; }, book::readAheadDelayMs + 5000);
    pageCache().waitUntilIdle();
}

bool Pages::readingPagesAhead() const {
    return readAheadPage_ != 0 || (pageCache_ && !pageCache_->idle());
}

void Pages::readPagesAhead() {
    book::PageCache& cache = pageCache();
    if (cache.limits().maxBytes == 0)
        return;
    const book::PageSource& source = pageSource();
    std::vector<std::pair<int, book::PageReadAhead>> reads;
    for (int page : book::pagesAround(CurPage, LastPage, cache.limits().reach))
        if (auto read = source.readAhead(page, cache.limits().maxBytes))
            reads.emplace_back(page, std::move(*read));
    cache.readAhead(std::move(reads));
}

namespace {

// What laying a page out before its picture is decoded changes, put back when the picture turns
// out to be unreadable: the load then ends as though it had never been laid out (the page turn
// buttons, which follow the page turned to shown or not, aside).
struct PageLayout {
    fw::Rect bounds;
    int leftOffset = 0;
    int windowHeight = 0;
    std::string pageName;
    std::string datFile;
    int hotSpotCount = 0;
};

PageLayout layoutOf(Pages& pages, const fw::Canvas& page) {
    return {{page.Left(), page.Top(), page.Width(), page.Height()},
            pages.LeftOffset,
            pages.Height(),
            pages.curPagename,
            ModGlobal::curDatFile,
            ModGlobal::curPageHotSpotCount};
}

void restoreLayout(Pages& pages, fw::Canvas& page, const PageLayout& layout) {
    pages.ClearHotspots();
    page.setBounds(layout.bounds.left, layout.bounds.top, layout.bounds.width,
                   layout.bounds.height);
    pages.LeftOffset = layout.leftOffset;
    if (pages.Height() != layout.windowHeight)
        pages.setHeight(layout.windowHeight);
    pages.curPagename = layout.pageName;
    ModGlobal::curDatFile = layout.datFile;
    ModGlobal::curPageHotSpotCount = layout.hotSpotCount;
}

} // namespace

// Starts decoding the picture of page `page` on the page cache's reader thread, unless it was
// read ahead; the size it will have, when the page can be laid out before it is decoded. While
// authoring, the page's records are listed only once its picture shows.
std::optional<fw::Size> Pages::startPagePicture(int page) {
    if (ModGlobal::AuthModeFlag)
        return std::nullopt;
    std::optional<book::PageReadNow> read = pageSource().readNow(page);
    if (!read)
        return std::nullopt;
    pageCache().readForReader(page, std::move(read->read));
    return read->size;
}

// Loads page CurPage. A missing page shows "Could not locate file <name> in folder <book>." (a
// page file that is there but damaged, too large or not a file, or a damaged bulk file, says so)
// and ends cleanly: the previous picture stays with none of the page's records over it, Next and
// Previous show as for the page shown (the book is open at it, and the reader turns on from it),
// the window is fitted and the media pass runs for the page as after any load, and the cursor,
// the flags and keyboard polling are restored. Keyboard polling is switched on after every load
// once start-up is complete. The media come to rest once, at the start, unless they are at rest
// already; after that only a web-hosted book's fetches and message boxes let events run, and when
// the window has closed meanwhile, the load ends there. A page whose file gives its size is laid
// out, its records placed, while its picture is decoded; when the picture then cannot be shown,
// that is undone.
void Pages::LoadPage() {
    if (windowGone())
        return;
    if (!media::atRest(*this)) {
        StopSoundVideo();
        if (windowGone())
            return;
    }
    const bool local = book::isLocalBook();
    readAheadPage_ = 0;
    const std::optional<fw::Size> early = startPagePicture(CurPage);
    if (!Backdrop().isNull())
        setBackdrop(fw::Picture());
    VscrollManualFlag = true;
    if (fw::ScrollBar* scroll = VScroll())
        scroll->setValue(0);
    if (local) {
        setMouseCursor(fw::Cursor::Wait);
    } else {
        fw::setAppCursor(fw::Cursor::Wait);
        EnableNav(false);
    }
    if (fw::Canvas* speak = btnSpeak())
        speak->setVisible(false);
    ModGlobal::SpeakText.clear();
    ModGlobal::AppIsActive = false;
    if (!local)
        setPollTimerEnabled(false);
    ClearHotspots();
    if (fw::TextField* field = efPage())
        field->setText("");
    curPagename = book::pageFileName(CurPage);

    picToView.reset();
    fw::Canvas* page = Page();
    std::optional<PageLayout> before;
    if (early && page) {
        before = layoutOf(*this, *page);
        layOutPage(*page, *early);
        if (windowGone())
            return;
    }
    const book::PagePicture found = pagePicture(CurPage);
    if (windowGone())
        return;
    picToView = found.picture;
    if (!local)
        LocalFile = pageSource().cachedCopy(CurPage);
    const bool shown = picToView && page;
    if (shown && before) {
        // The file was replaced by a picture of another size meanwhile: laid out anew.
        if (fw::Size{picToView->width(), picToView->height()} != *early) {
            restoreLayout(*this, *page, *before);
            layOutPage(*page, {picToView->width(), picToView->height()});
        }
        page->setBackdrop(*picToView);
    } else if (shown) {
        page->setBackdrop(*picToView);
        layOutPage(*page, {picToView->width(), picToView->height()});
    } else {
        if (before)
            restoreLayout(*this, *page, *before);
        showPageTurnButtons();
        if (!found.problem.empty())
            fw::MsgBox(found.problem);
    }
    if (windowGone())
        return;
    if (!shown)
        hotspots::LoadUnshownPageRecords(*this);

    // Shown or not, the window is fitted for the page (its tool bar laid out for the page's
    // chapter and files) and the media pass runs for it.
    ModGlobal::ScreenWidth = fw::services().screen().available().width;
    if (ModGlobal::ScreenWidth == LastScreenResHorizontal) {
        fitDisplay();
        if (windowGone())
            return;
        if (!local)
            StopWebDownload = true; // as a stop leaves it, though the page's fetch cleared it
    }
    ModGlobal::AppIsActive = true;
    if (LoadComplete)
        setPollTimerEnabled(true);
    if (!local) {
        EnableNav(true);
        fw::setAppCursor(fw::Cursor::Arrow);
    }
    if (page) {
        page->SetFocus();
        page->Refresh(true);
    }
    LoadFlashMedia();
    if (windowGone())
        return;
    if (shown) {
        if (ModGlobal::AuthModeFlag)
            ARefreshAllRectangles();
        readPagesAheadSoon();
    } else {
        curPagename = book::pageFileName(CurPage); // the file that could not be shown
    }
    VscrollManualFlag = false;
    setMouseCursor(fw::Cursor::Arrow);
}

// The page canvas placed and cropped by the placement rule for a picture of this size, then the
// page's overlays and the previous and next buttons.
void Pages::layOutPage(fw::Canvas& page, fw::Size picture) {
    const fw::ScrollBar* scroll = VScroll();
    const fw::Canvas* bar = buttonbar();
    const fw::Canvas* cover = Cover();
    book::PagePlacementInput in;
    in.pictureWidth = picture.width;
    in.pictureHeight = picture.height;
    in.cropLeft = ModGlobal::PageCropLeft;
    in.cropRight = ModGlobal::PageCropRight;
    in.screenWidth = ModGlobal::ScreenWidth;
    in.screenHeight = ModGlobal::ScreenHeight;
    in.scrollBarWidth = scroll ? scroll->Width() : 0;
    in.scrollValue = scroll ? scroll->Value() : 0;
    in.pageLeft = page.Left();
    in.leftOffset = LeftOffset;
    in.windowTop = Top();
    in.windowHeight = Height();
    in.buttonbarHeight = bar ? bar->Height() : 0;
    in.coverHeight = cover ? cover->Height() : 0;
    in.pageTopAdjustment = ModGlobal::PageTopAdjustment;
    in.marginFix = ModGlobal::MarginFix;
    in.firstPageLoaded = FirstPageLoaded;
    const book::PagePlacement out = book::placePage(in);
    if (out.windowHeight)
        setHeight(*out.windowHeight);
    page.setBounds(out.pageLeft, out.pageTop, out.pageWidth, out.pageHeight);
    LeftOffset = out.leftOffset;
    LoadPageHotSpots();
    showPageTurnButtons();
}

// Next shows on every page but the last and previous on every page but the first, once the book
// is open at a page, shown or not (a page that cannot be shown is turned from as any other); the
// cover panel shows neither, since the page they would turn is not on show.
void Pages::showPageTurnButtons() {
    if (fw::Canvas* next = btnNext())
        next->setVisible(FirstPageLoaded && CurPage != LastPage);
    if (fw::Canvas* prev = btnPrev())
        prev->setVisible(FirstPageLoaded && CurPage > 1);
}

void Pages::TestReadWriteLocations() {
    book::testReadWriteLocations();
}

void Pages::DownloadWebFile(const std::string& baseAddress, const std::string& fileName,
                            const fw::FolderItem&, bool quietWhenAbsent) {
    if (windowGone())
        return; // a closed window fetches nothing more
    book::WebFetchState state = webFetch();
    book::downloadWebFile(state, baseAddress, fileName,
                          quietWhenAbsent ? book::AbsentFileNotice::Quiet
                                          : book::AbsentFileNotice::Show);
}

void Pages::LoadPage_FromQVA(int page, const std::shared_ptr<fw::Picture>& frame) {
    if (frame && BulkPageFile)
        book::loadBulkPage(page, *frame, *BulkPageFile, false);
}

void Pages::LoadKeyTerms() {
    curPagename = "defs.dat";
    fw::ListBox* defs = lbDefs();
    if (!defs)
        return;
    defs->setTop(-500);
    book::TableCellsOf<fw::ListBox> table(*defs);
    book::WebFetchState fetch = webFetch();
    book::loadDefinitions(table, book::locateBookFile("defs.dat", fetch));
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
        if (const fw::MenuItem* item = MyMenu::mnuChap(i))
            items[static_cast<size_t>(i)] = {item->Visible(), item->Tag()};
    const int chapter = book::keyTermChapter(items, FMPages, CurPage, ModGlobal::LastRealChapter);
    fw::ListBox* lists[book::kKeyTermLists] = {lstKeyTermsA(0), lstKeyTermsA(1), lstKeyTermsA(2)};
    if (!lists[0] || !lists[1] || !lists[2])
        return;
    book::TableCellsOf<fw::ListBox> a(*lists[0]), b(*lists[1]), c(*lists[2]);
    book::WebFetchState fetch = webFetch();
    book::loadChapterKeyTerms({&a, &b, &c},
                              book::locateBookFile(book::keyTermFileName(chapter), fetch));
    for (fw::ListBox* list : lists)
        list->setVisible(true);
}

// ---- The key-term lists --------------------------------------------------------------------

bool Pages::lstKeyTermsA_CellClick(fw::ListBox& me, int row, int, int, int) {
    me.setEnabled(false);
    if (fw::ListBox* defs = lbDefs()) {
        if (const auto shown = book::keyTermClicked(book::TableCellsOf<fw::ListBox>(me), row,
                                                    book::TableCellsOf<fw::ListBox>(*defs)))
            tools::showDefinition(this, shown->term, shown->definition);
    }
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
    return scrollByWheel(deltaY, false);
}

void Pages::ReadAnnotationFile() {
    book::readAnnotationFile(FMPages, LastPage, Syllabus);
}

void Pages::ShowDataLoc() {
    book::showDataLoc();
}

// An unusable book folder ends the program (the window hidden first); a web-hosted book's folder
// is filled the first time.
void Pages::CheckWebFiles() {
    const book::BookFolderCheck check = book::checkBookFolder();
    if (!check.problem.empty()) {
        Hide();
        fw::MsgBox(check.problem, 16, check.problemTitle);
        fw::app().requestQuit(1);
        return;
    }
    if (check.needsDownload) {
        if (const auto folder = ModGlobal::bookFolder())
            tools::fillWebBookFolder(*folder);
        bookFilesReadAgain();
    }
}

void Pages::DeleteZeroByteFiles() {
    book::deleteZeroByteFiles();
    bookFilesReadAgain();
}

// A bookmark that cannot be written is reported once a run.
void Pages::WriteBookMarkPage() {
    if (book::writeBookMarkPage(CurPage) || bookMarkFailureShown)
        return;
    bookMarkFailureShown = true;
    fw::MsgBox("The bookmark could not be saved: " + fw::lastWriteError());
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
