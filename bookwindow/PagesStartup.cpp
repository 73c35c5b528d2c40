// The book window's start-up (its Open event, step by step), the opening at the book's opening
// page, and the cover panel's open action.
#include "bookwindow/Pages.h"

#include "app/Keys.h"
#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "app/TaggedControls.h"
#include "book/BookDescription.h"
#include "book/BookFiles.h"
#include "book/BulkPageFile.h"
#include "book/HotLinkRecords.h"
#include "book/SearchIndexFile.h"
#include "book/VideoInfo.h"
#include "bookwindow/ControlSteps.h"
#include "bookwindow/ScreenFit.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Label.h"
#include "framework/controls/Line.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/TextField.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/media/MoviePlayer.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"
#include "hotspots/PageHotSpots.h"
#include "tracking/TrackingWindows.h"

#include <initializer_list>
#include <iostream>

using bookwindow::park;
using bookwindow::show;

namespace {

bool quitting() {
    return fw::app().quitRequested();
}

std::optional<fw::FolderItem> bookFile(const std::string& name) {
    const auto folder = ModGlobal::bookFolder();
    return folder ? folder->child(name) : std::nullopt;
}

// A local book's own pages (its help page) may open in the browser; a web-hosted book's folder
// holds what the network put there, and never may. Nothing the opening does after the book is
// read changes the book folder or where the book is.
void publishBookFolderToOpener() {
    const auto folder = ModGlobal::bookFolder();
    fw::DesktopUrlOpener::setBookFolder(book::isLocalBook() && folder ? folder->absolutePath()
                                                                      : std::string());
}

} // namespace

// The book window's start-up: every step below in turn; a step that ends the program stops it.
void Pages::Event_Open() {
    if (ModGlobal::ExitNowFlag)
        return;
    prepareControlsForOpening();
    if (!readBookAtOpening())
        return;
    findBulkFiles();
    const fw::Rect fullScreen = fw::services().screen().full();
    const bool screenTooSmall = fullScreen.width < ModGlobal::MinScreenWidth ||
                                fullScreen.height < ModGlobal::MinScreenHeight;
    TestReadWriteLocations();
    if (quitting())
        return;
    if (!fitAndShowWindow())
        return;
    if (!settleTrackingFile())
        return;
    if (!openAtFirstPage(screenTooSmall))
        return;
    finishOpening();
}

// The viewers and overlays parked, the navigation hidden, the timers off.
void Pages::prepareControlsForOpening() {
    if (fw::ScrollBar* scroll = VScroll())
        scroll->setWidth(15);
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{cnFlash(), IP_Flash(), cnFlashWin(), IP_FlashWin(),
                                             IPW_Web(), IP_HTML(), iwTemp(), lbVidInfo()})
        park(c, HideMP);
    MoveHotSpots();
    ModGlobal::mnuFileMax = 6;
    ModGlobal::CheckOS();
    ShowNav(false);
    show(btnQuiz(), false);
    show(btnTest(), false);
    park(recBorder(), -1000);
    setTop(50);
    for (fw::Timer* t : {CheckExitTimer(), ClipTimer()}) {
        if (t)
            t->setEnabled(false);
    }
    setPollTimerEnabled(false);
    ModGlobal::fixRes = 1;
    show(linDivider(), false);
    park(lbDat(), -500);
    park(lbTitles(), -500);
}

// Naming and reading the book: the title list names the book folder (a project file by its
// ".tpf"), then the description is read. A book that cannot be opened ends the program with
// status 1, after the reader's messages and a notice on standard error that names the folder
// looked in. False when the program is ending.
bool Pages::readBookAtOpening() {
    std::string problem;
    const bool opened = ReadBookAtStartUp(problem);
    if (quitting())
        return false;
    if (!opened) {
        const std::string folder = ModGlobal::fMaster ? ModGlobal::fMaster->absolutePath() : "";
        std::cerr << book::bookNotOpenedNotice(folder, problem) << std::flush;
        fw::app().quit(1);
        return false;
    }
    publishBookFolderToOpener();
    return true;
}

// The book's bulk page-image file, bulk hot-link file and hot-link volume.
void Pages::findBulkFiles() {
    setPageSourceChoice(book::findBulkPageFile(ModGlobal::bookFolder(), ModGlobal::TitleFolder));
    ModGlobal::VVHotLinksFile = bookFile("Hotlinks.dat");
    ModGlobal::VVHotLinkFlag = ModGlobal::VVHotLinksFile && ModGlobal::VVHotLinksFile->exists();
    BulkDATFile = bookFile(ModGlobal::TitleFolder + ".dtx");
    BulkDAT = BulkDATFile && BulkDATFile->exists();
    bookFilesReadAgain();
}

// Fitting the window to the screen with the book's pictures, then showing it in place of the
// splash window. False when the program is ending.
bool Pages::fitAndShowWindow() {
    if (fw::ImageWell* strip = iwToolBar())
        ModGlobal::PageTopAdjustment = strip->Top() + strip->Height() - ModGlobal::fixRes;
    TopOffset = ModGlobal::PageTopAdjustment - ModGlobal::HotSpotTopAdjustment;
    ResizeDisplayToFit();
    if (quitting())
        return false;
    LoadGraphics();
    if (quitting())
        return false;
    ResizeDisplayToFit();
    if (quitting())
        return false;
    setLeft(bookwindow::centredWindowLeft(ModGlobal::ScreenLeft, ModGlobal::ScreenWidth, Width()));
    if (fw::MoviePlayer* movie = mp()) {
        movie->setTop(-1000);
        movie->setControllerVisible(false);
    }
    park(cnVideoControls(), HideMP - 500);
    park(IP_HTML(), -1000);
    CurPage = FMPages + Chap1_Offset;
    PositionNavToolBar();
    fw::doEvents();
    Show();
    // The splash window hands over to this window; its job ends here.
    if (fw::Window* splash = fw::Window::findOpen("SplashScreen"))
        splash->Close();
    return true;
}

// The tracking file: the book without tracking hides the File menu's items; a book that needs a
// tracking file and has none asks for one (and ends the program when the dialog was not
// completed). False when the program is ending.
bool Pages::settleTrackingFile() {
    if (!ModGlobal::UseTracking) {
        ModGlobal::switchTrackingOff();
        for (int i = 1; i <= ModGlobal::mnuFileMax; ++i) {
            if (fw::MenuItem* item = MyMenu::mnuFile(i))
                item->setVisible(false);
        }
    } else if (ModGlobal::trackingChoice() == ModGlobal::TrackingChoice::NotChosen) {
        ModGlobal::CancelSave = false;
        ModGlobal::SaveDataFlag = true;
        ModGlobal::ExitNowFlag = true;
        if (ModGlobal::ShowTrackingDialog) {
            tracking::showSelectTrackingFile(*this);
            Refresh();
            for (int i = 0; i < 3; ++i)
                fw::doEvents();
        } else {
            ModGlobal::InitialTrackingDialogComplete = true;
        }
        ModGlobal::ExitNowFlag = !ModGlobal::InitialTrackingDialogComplete;
    }
    if (ModGlobal::ExitNowFlag) {
        fw::app().quit();
        return false;
    }
    if (!ModGlobal::trackingOn())
        ModGlobal::switchTrackingOff();
    if (ModGlobal::UseTracking) {
        const bool haveFile = ModGlobal::trackingChoice() == ModGlobal::TrackingChoice::File;
        for (int i = ModGlobal::mnuFileMax; i >= 1; --i) {
            fw::MenuItem* item = MyMenu::mnuFile(i);
            if (item && !item->Text().empty()) {
                item->setVisible(haveFile);
                if (haveFile)
                    item->setEnabled(true);
            }
        }
        if (!haveFile) {
            for (int i = 1; i <= ModGlobal::mnuFileMax; ++i) {
                if (fw::MenuItem* item = MyMenu::mnuFile(i))
                    item->setEnabled(false);
            }
            if (fw::MenuItem* item = MyMenu::mnuFile(3))
                item->setVisible(true);
        }
    }
    return true;
}

// Opening: at the book's opening page (or bookmark), the movie strip's pictures, the first page
// and the start-up sound; a screen smaller than the book needs ends the program. False when the
// program is ending.
bool Pages::openAtFirstPage(bool screenTooSmall) {
    InitialResizeDone = true;
    fw::doEvents();
    if (quitting())
        return false;
    if (ModGlobal::OpenToPage > 0)
        GoOpenToPage();
    LoadComplete = true;
    OrgPageTop = Top();
    fw::enableMenuItems();
    if (ModGlobal::ShowVideoController) {
        const auto backdrop = [](fw::Canvas* canvas, const char* name) {
            const auto file = bookFile(name);
            if (!canvas || !file || !file->exists())
                return;
            if (auto picture = fw::Picture::fromPngFile(file->absolutePath()))
                canvas->setBackdrop(*picture);
        };
        backdrop(cnVideoControls(), "mplayBackground.png");
        backdrop(cnStart(), "mplayStart.png");
        backdrop(cnPause(), "mplayPause.png");
        Read_VidInfo();
    }
    setKeysResting(false);
    LoadPage();
    if (quitting())
        return false;
    // The start-up sound follows the first page, whose media stop would otherwise cut it off.
    if (const auto sound = bookFile("qvr_startup.wav"); sound && sound->exists()) {
        if (fw::MoviePlayer* movie = mp(); movie && movie->open(sound->absolutePath()))
            movie->play();
    }
    if (screenTooSmall) {
        fw::MsgBox(bookwindow::resolutionNotSupportedText(ModGlobal::MinScreenWidth,
                                                          ModGlobal::MinScreenHeight),
                   16, "Resolution not supported");
        fw::app().quit(1);
        return false;
    }
    return true;
}

// Finishing: a project opens at the screen's left edge with its authoring settings; the search
// field shows when the book has a search index, which the first search deciphers.
void Pages::finishOpening() {
    if (ModGlobal::UseTPFConfig) {
        setLeft(0);
        show(btnProcess(), true);
        ReadAuthorSettings();
        // The cover panel shows no page to turn.
        if (FirstPageLoaded)
            show(btnNext(), true);
    }
    if (book::hasSearchIndex()) {
        if (fw::TextField* search = tfSearch()) {
            search->setVisible(true);
            placeRightGroup();
        }
    }
}

void Pages::GoOpenToPage() {
    bool chosen = false;
    if (ModGlobal::AllowBookMarks) {
        ReadBookMarkPage();
        if (BookMarkPage >= 1) {
            CurPage = BookMarkPage <= LastPage ? BookMarkPage : ModGlobal::OpenToPage;
            chosen = true;
        }
    }
    if (!chosen) {
        CurPage = ModGlobal::OpenToPage + (ModGlobal::UseTPFConfig ? FMPages : 0);
        if (ModGlobal::OpenToFMFlag)
            CurPage = ModGlobal::OpenToPage;
    }
    // Every page target stays within the book.
    if (CurPage > LastPage)
        CurPage = LastPage;
    if (CurPage < 1)
        CurPage = 1;

    hotspots::clearHotSpotTextsAndSurveyBoxes(*this);
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{cmdCheck(), cmdCheckB(), cmdCheckC(), cmdSave()})
        show(c, false);
    showPageView();
    LoadKeyTerms();
    show(buttonbar(), false);
    ShowNav(true);
    ReadAnnotationFile();
    FirstPageLoaded = true;
    widenPageToPicture();
    show(buttonbar(), true);
    if (fw::Canvas* page = Page())
        page->SetFocus();
    show(btnGoBack(), false);
    Keys::Init();
    if (fw::Timer* poll = PollTimer())
        poll->setMode(fw::Timer::kMultiple);
    setPollTimerEnabled(true);
    if (fw::Canvas* page = Page()) {
        const int pageBottom = page->Top() + page->Height();
        if (Height() < ModGlobal::ScreenHeight && Height() < pageBottom &&
            Top() + pageBottom <= ModGlobal::ScreenHeight)
            setHeight(pageBottom);
    }
}

// The page view in front, the scroll bar shown, and the page panel sized to the page.
void Pages::showPageView() {
    if (fw::PagePanel* panel = ppMenu())
        panel->setValue(1);
    show(VScroll(), true);
    fw::PagePanel* panel = ppMenu();
    fw::Canvas* page = Page();
    fw::ScrollBar* scroll = VScroll();
    if (panel && page && scroll) {
        panel->setHeight(page->Height());
        panel->setWidth(page->Width() + scroll->Left() + scroll->Width());
    }
}

void Pages::widenPageToPicture() {
    if (fw::Canvas* page = Page(); page && picToView && picToView->width() > page->Width())
        page->setWidth(picToView->width());
}

void Pages::Open_Action(fw::PushButton&) {
    LoadPage();
    widenPageToPicture();
    showPageView();
    LoadKeyTerms();
    FirstPageLoaded = true;
    ResizeDisplayToFit();
    ShowNav(true);
    if (fw::Canvas* page = Page())
        page->SetFocus();
    show(btnGoBack(), false);
    ReadAnnotationFile();
    Keys::Init();
    if (fw::Timer* poll = PollTimer())
        poll->setMode(fw::Timer::kMultiple);
    ModGlobal::GetLinkType = 2;
}

void Pages::Menu_Action(fw::PushButton&) {
    ShowNav(false);
    StopSoundVideo();
    if (fw::PagePanel* panel = ppMenu())
        panel->setValue(0);
    show(VScroll(), false);
    if (fw::PagePanel* panel = ppMenu(); panel && Cover()) {
        panel->setHeight(Cover()->Height());
        panel->setWidth(Cover()->Width());
    }
}
