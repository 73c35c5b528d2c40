// The book window's page display and book files, handed to the readers of the book folder: the
// page loader, the window graphics, the key terms, annotations, bookmarks, author settings, the
// folder-rights probe and the web fetch. Also the media stop that every page action begins with.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "book/Annotations.h"
#include "book/BookFiles.h"
#include "book/KeyTerms.h"
#include "book/PageLoader.h"
#include "book/PageWindow.h"
#include "book/UserFolders.h"
#include "book/WebBookFetch.h"
#include "book/WindowGraphics.h"
#include "framework/EventLoop.h"
#include "framework/Services.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/TextField.h"
#include "framework/media/MoviePlayer.h"
#include "framework/web/HtmlViewer.h"

book::PageWindow Pages::pageDisplayView() {
    Pages& p = *this;
    std::string& curPagename = this->curPagename;
    bool& firstPageLoaded = FirstPageLoaded;
    book::PageWindow w{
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
        book::ScrollAccess{[&p] { return p.VScroll() ? p.VScroll()->Value() : 0; },
                           [&p](int v) {
                               if (p.VScroll())
                                   p.VScroll()->setValue(v);
                           },
                           [&p] { return p.VScroll() ? p.VScroll()->Width() : 0; }},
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
        [&p](bool enable) { p.EnableNav(enable); },
        [&p] { p.ResizeDisplayToFit(); },
        [&p] { p.ClearHotspots(); },
        [&p] { p.LoadPageHotSpots(); },
        [&p] { p.ARefreshAllRectangles(); },
        [&p] { p.LoadFlashMedia(); },
        [&p] { p.LoadProcessButton(); },
        [&p](const std::string& base, const std::string& name, const fw::FolderItem& target) {
            p.DownloadWebFile(base, name, target);
        }};
    return w;
}

void Pages::LoadPage() {
    auto w = pageDisplayView();
    book::loadPage(w);
}

void Pages::LoadGraphics() {
    auto w = pageDisplayView();
    book::loadGraphics(w);
}

void Pages::LoadKeyTerms() {
    if (fw::ListBox* defs = lbDefs()) {
        book::TableCellsOf<fw::ListBox> cells(*defs);
        const auto download = [this](const std::string& base, const std::string& name,
                                     const fw::FolderItem& target) {
            DownloadWebFile(base, name, target);
        };
        book::loadDefinitions(cells, book::locateBookFile("defs.dat", download));
    }
}

void Pages::ReadAnnotationFile() {
    book::readAnnotationFile(FMPages, LastPage, Syllabus, [this](bool visible) {
        if (fw::MenuItem* item = mnuWeb(1))
            item->setVisible(visible);
    });
}

void Pages::DownloadWebFile(const std::string& baseAddress, const std::string& fileName,
                            const fw::FolderItem&) {
    book::WebFetchState state{WebFile, HTTPTransferStatus, StopWebDownload, SWFNotFound,
                              CurDownLoadFile};
    book::downloadWebFile(state, baseAddress, fileName);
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

void Pages::TestReadWriteLocations() {
    book::testReadWriteLocations();
}

// ---- Stopping the media of the book window ---------------------------------------------------

void Pages::StopSoundVideo() {
    if (!book::isLocalBook())
        StopWebDownload = true;
    fw::services().speech().stop();
    ModGlobal::SpeakingFlag = false;
    if (fw::Timer* t = ClipTimer())
        t->setEnabled(false);
    if (fw::MoviePlayer* movie = mp()) {
        movie->setVisible(false);
        movie->setTop(HideMP);
        movie->stop();
        movie->clear();
    }
    if (fw::Canvas* strip = cnVideoControls())
        strip->setTop(HideMP - 500);
    if (RunningIPSAnim) {
        if (fw::HTMLViewer* viewer = IP_HTML())
            viewer->setVisible(false);
        HideIPFlashViewer();
        RunningIPSAnim = false;
    }
    fw::doEvents();
    if (fw::HTMLViewer* viewer = IP_HTML())
        viewer->setEnabled(false);
    if (fw::Timer* t = CheckExitTimer())
        t->setEnabled(false);
    ModGlobal::CurFocusControl = 0;
}

void Pages::HideIPFlashViewer() {
    if (fw::Canvas* frame = cnFlash(); frame && frame->Visible()) {
        frame->setVisible(false);
        if (fw::Canvas* second = cnFlashWin())
            second->setVisible(false);
    }
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{cnFlash(), IP_Flash(), cnFlashWin(), IP_FlashWin()}) {
        if (c)
            c->setTop(HideMP);
    }
    if (fw::Canvas* page = Page())
        page->SetFocus();
}
