// The book window built from its design table: registry, window coordinates, timers, the
// single instance and the menus.
#include "BookWindowTest.h"

#include "bookwindow/PagesBindings.h"
#include "bookwindow/PagesLayout.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"

#include <algorithm>
#include <string>
#include <vector>

using bookwindow::ControlDesign;
using bookwindow::pagesLayout;

namespace {

int countBookWindows() {
    const auto windows = fw::Window::openWindows();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(),
                                          [](fw::Window* w) { return w->className() == "Pages"; }));
}

} // namespace

using PagesWindow = BookWindowTest;

TEST_F(PagesWindow, EveryBuiltControlHasItsDesignPlaceAndOrder) {
    Pages* pages = Pages::instance();
    ASSERT_NE(pages, nullptr);

    std::vector<const ControlDesign*> built;
    for (const ControlDesign& d : pagesLayout()) {
        fw::Control* c = pages->find(d.name, d.index);
        if (!c) {
            continue;
        }
        built.push_back(&d);
        EXPECT_EQ(c->Index(), d.index) << d.name;
        if (d.hasGeometry()) {
            EXPECT_EQ(c->bounds(), (fw::Rect{d.left, d.top, d.width, d.height})) << d.name;
            EXPECT_EQ(c->Visible(), d.visible) << d.name;
        }
        EXPECT_TRUE(c->Enabled()) << d.name;
    }
    // Nothing is built twice or beside the table, and the creation order is the table's.
    const std::vector<fw::Control*> controls = pages->controls();
    ASSERT_EQ(controls.size(), built.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->Name(), built[i]->name);
        EXPECT_EQ(controls[i]->Index(), built[i]->index);
    }
    // The canvases and timers of the layer are all there.
    for (const char* name : {"Page", "Cover", "buttonbar", "btnNext", "cnVideoControls",
                             "PollTimer", "tmrRefreshPages"}) {
        EXPECT_NE(pages->find(name), nullptr) << name;
    }
    EXPECT_EQ(pages->Page(), pages->find("page"));
    EXPECT_EQ(pages->Width(), 654);
    EXPECT_EQ(pages->Height(), 488);
    EXPECT_EQ(pages->Title(), "Pages");
}

TEST_F(PagesWindow, NestedControlsUseWindowCoordinatesAndFollowTheirParent) {
    Pages* pages = Pages::instance();
    fw::Canvas* page = pages->Page();
    fw::Canvas* frame = pages->cnFlash(); // inside the page canvas
    ASSERT_NE(page, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Parent(), page);
    EXPECT_EQ(frame->Left(), 27);
    EXPECT_EQ(frame->Top(), 61);

    page->setTop(page->Top() - 100); // the page scrolls up
    EXPECT_EQ(frame->Top(), 61 - 100);
    EXPECT_EQ(frame->Left(), 27);

    frame->setLeft(200); // placed in window coordinates
    EXPECT_EQ(frame->Left(), 200);
    page->setLeft(page->Left() + 5);
    EXPECT_EQ(frame->Left(), 205);

    // The movie strip carries its buttons along.
    fw::Canvas* strip = pages->cnVideoControls();
    fw::Canvas* start = pages->cnStart();
    strip->setTop(300);
    strip->setLeft(10);
    EXPECT_EQ(start->Top(), 300);
    EXPECT_EQ(start->Left(), 10);
    EXPECT_EQ(pages->cnPause()->Left(), 34);
}

TEST_F(PagesWindow, TimersRunWithTheirDesignModesAndPeriods) {
    Pages* pages = Pages::instance();
    struct Case {
        fw::Timer* timer;
        int mode;
        int period;
    };
    const Case cases[] = {
        {pages->PollTimer(), 2, 100},       {pages->ClipTimer(), 2, 200},
        {pages->CheckExitTimer(), 2, 1000}, {pages->QueryTimer(), 0, 10000},
        {pages->tmrDrawHot(), 0, 100},      {pages->tmrVideoUpdate(), 2, 1000},
        {pages->tmrMacRefresh(), 0, 500},   {pages->tmrRefreshPages(), 0, 500},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.timer, nullptr);
        EXPECT_EQ(c.timer->Mode(), c.mode) << c.timer->Name();
        EXPECT_EQ(c.timer->Period(), c.period) << c.timer->Name();
        EXPECT_TRUE(c.timer->Enabled()) << c.timer->Name();
    }
    // Mode and Enabled are separate switches.
    fw::Timer* poll = pages->PollTimer();
    poll->setEnabled(false);
    EXPECT_EQ(poll->Mode(), 2);
    EXPECT_FALSE(poll->isRunning());
    poll->setMode(2);
    EXPECT_FALSE(poll->Enabled());
    EXPECT_FALSE(poll->isRunning());
    poll->setEnabled(true);
    EXPECT_TRUE(poll->isRunning());

    fw::Timer* query = pages->QueryTimer();
    EXPECT_FALSE(query->isRunning());
    query->setMode(2);
    EXPECT_TRUE(query->isRunning());
}

TEST_F(PagesWindow, IsBuiltOnceAndNeverAgainAfterItHasClosed) {
    EXPECT_EQ(Pages::ifOpen(), nullptr); // asking whether it is open builds nothing
    Pages* first = Pages::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Pages::instance(), first);
    EXPECT_EQ(Pages::ifOpen(), first);
    EXPECT_EQ(countBookWindows(), 1);

    first->Close();
    EXPECT_EQ(Pages::ifOpen(), nullptr);
    EXPECT_EQ(Pages::instance(), nullptr);
    EXPECT_EQ(Pages::instance(), nullptr);
    EXPECT_EQ(countBookWindows(), 0);
}

TEST_F(PagesWindow, MenuAccessorsFindTheBarsItemsByNameAndIndex) {
    fw::MenuItem& bar = fw::menuBar();
    fw::MenuItem* file = bar.Append("mnuFileMenu", "&File");
    for (int i = 1; i <= 6; ++i) {
        file->Append("mnuFile", "File" + std::to_string(i), i);
    }
    fw::MenuItem* quit = file->Append("mnuFileQuit", "E&xit");
    quit->setRole(fw::MenuItem::Role::Quit);
    fw::MenuItem* contents = bar.Append("mnuContentsMenu", "&Contents");
    fw::MenuItem* front = contents->Append("mnuChapFM", "ChapFM");
    for (int i = 0; i <= 22; ++i) {
        contents->Append("mnuChap", "Chap" + std::to_string(i), i);
    }
    fw::MenuItem* web = bar.Append("mnuWebLinksMenu", "Web &Links");
    for (int i = 1; i <= 6; ++i) {
        web->Append("mnuWeb", "Web" + std::to_string(i), i);
    }

    Pages* pages = Pages::instance();
    EXPECT_EQ(pages->mnuFileMenu(), file);
    EXPECT_EQ(pages->mnuFileQuit(), quit);
    EXPECT_EQ(pages->mnuChapFM(), front);
    EXPECT_EQ(pages->mnuContentsMenu(), contents);
    EXPECT_EQ(pages->mnuChap(0)->Text(), "Chap0");
    EXPECT_EQ(pages->mnuChap(22)->Text(), "Chap22");
    EXPECT_EQ(pages->mnuWeb(4)->Index(), 4);
    EXPECT_EQ(pages->mnuWeb(4)->parent(), web);
    EXPECT_EQ(pages->mnuFile(6)->Text(), "File6");
    EXPECT_EQ(pages->mnuWeb(7), nullptr);
    EXPECT_EQ(pages->mnuHelpMenu(), nullptr);

    // The quit item's handler lets the standard action go on: the program quits, and the book
    // window closes with it.
    EXPECT_TRUE(fw::chooseMenuItem(quit));
    EXPECT_TRUE(fw::app().quitRequested());
    EXPECT_EQ(Pages::ifOpen(), nullptr);
}

TEST_F(PagesWindow, StartsWithItsReadingStateAtTheDefaults) {
    Pages* pages = Pages::instance();
    EXPECT_EQ(pages->txtAnswerCount, 19);
    EXPECT_EQ(pages->HideMP, -1000);
    EXPECT_FALSE(pages->BulkPages);
    EXPECT_EQ(pages->DeductCoverFromLastPage, 0);
    EXPECT_EQ(pages->CurPage, 0);
    EXPECT_EQ(pages->LastPage, 0);
    EXPECT_EQ(pages->FMPages, 0);
    EXPECT_EQ(pages->JumpBackPage, 0);
    EXPECT_TRUE(pages->HTTPTransferStatus.empty());
    EXPECT_TRUE(pages->ServerResponse.empty());
    EXPECT_FALSE(pages->LoadComplete);
    EXPECT_FALSE(pages->SliderControlFlag);
    EXPECT_FALSE(pages->LocalFile.has_value());
}

TEST_F(PagesWindow, EveryEventOfABuiltControlReachesItsHandler) {
    Pages* pages = Pages::instance();
    int bound = 0;
    for (const ControlDesign& d : pagesLayout()) {
        if (!pages->find(d.name, d.index)) {
            continue;
        }
        for (bookwindow::Event e : d.events) {
            const bookwindow::Binding* b = bookwindow::findBinding(d.handlerName(e));
            ASSERT_NE(b, nullptr) << d.handlerName(e);
            EXPECT_EQ(b->event, e) << d.handlerName(e);
            ++bound;
        }
    }
    EXPECT_GT(bound, 0);
    // A bound name is always a handler of the table.
    for (const std::string& name : bookwindow::boundHandlerNames()) {
        const bool inTable =
            std::any_of(pagesLayout().begin(), pagesLayout().end(), [&](const ControlDesign& d) {
                return std::any_of(d.events.begin(), d.events.end(),
                                   [&](bookwindow::Event e) { return d.handlerName(e) == name; });
            });
        EXPECT_TRUE(inTable) << name;
    }
}

TEST_F(PagesWindow, OverlaysAndFramesClaimTheirPresses) {
    Pages* pages = Pages::instance();
    for (fw::Canvas* c : {pages->cnFlash(), pages->cnFlashWin(), pages->cnVideoControls(),
                          pages->buttonbar(), pages->btnGoToPageText(), pages->btnProcess()}) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->onMouseDown) << c->Name();
        EXPECT_TRUE(c->onMouseDown(1, 1)) << c->Name();
    }
}

TEST_F(PagesWindow, QueryTimerEndsAWaitingQueryOnce) {
    Pages* pages = Pages::instance();
    fw::Timer* query = pages->QueryTimer();
    query->setMode(fw::Timer::kMultiple);
    pages->ServerResponse.clear();
    query->onAction();
    EXPECT_EQ(pages->ServerResponse, "No reply");
    EXPECT_EQ(query->Mode(), fw::Timer::kOff);
}
