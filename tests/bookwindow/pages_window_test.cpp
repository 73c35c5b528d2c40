// The book window built from its design table: registry, window coordinates, timers, the
// single instance, the menus and the overlays gathered.
#include "BookWindowTest.h"

#include "app/MyMenu.h"

#include "app/TaggedControls.h"
#include "book/PageOverlays.h"
#include "bookwindow/PagesBindings.h"
#include "bookwindow/PagesControls.h"
#include "bookwindow/PagesLayout.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/driver/TestDriver.h"
#include "framework/net/HttpSocket.h"
#include "framework/ui/Timer.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using bookwindow::ControlDesign;
using bookwindow::pagesLayout;

namespace {

// Counts by class name among the open windows instead of asking Pages for its instance, because
// Pages::instance() can build the window and would change the very count being tested.
int countBookWindows() {
    const auto windows = fw::Window::openWindows();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(),
                                          [](fw::Window* w) { return w->className() == "Pages"; }));
}

} // namespace

using PagesWindow = BookWindowTest;

// Checks the table against the window in both directions: each control found must match its row,
// and the window must hold no control that the walk did not find.
TEST_F(PagesWindow, EveryBuiltControlHasItsDesignPlaceAndOrder) {
    Pages* pages = buildWithoutStartup();
    ASSERT_NE(pages, nullptr);

    // Pointers to the table's own rows, kept in table order so that the creation order can be
    // compared afterwards.
    std::vector<const ControlDesign*> built;
    for (const ControlDesign& d : pagesLayout()) {
        fw::Control* c = pages->find(d.name, d.index);
        // A row without a built control is passed over here; the tests of the registry's size and
        // arrays catch one that is missing by mistake.
        if (!c) {
            continue;
        }
        built.push_back(&d);
        EXPECT_EQ(c->Index(), d.index) << d.name;
        // Position and visibility are compared just for rows that carry geometry; index and
        // enabled state are checked for every control found.
        if (d.hasGeometry()) {
            EXPECT_EQ(c->bounds(), (fw::Rect{d.left, d.top, d.width, d.height})) << d.name;
            EXPECT_EQ(c->Visible(), d.visible) << d.name;
        }
        EXPECT_TRUE(c->Enabled()) << d.name;
    }
    // Nothing is built twice or beside the table, and the creation order is the table's.
    const std::vector<fw::Control*> controls = pages->controls();
    // This has to stop the test on a mismatch, since the loop below indexes both lists with one
    // counter. An extra or doubled control makes the window's list the longer one.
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
    // The lookup ignores letter case: "page" finds the control named "Page".
    EXPECT_EQ(pages->Page(), pages->find("page"));
    EXPECT_EQ(pages->Width(), 654);
    EXPECT_EQ(pages->Height(), 488);
    EXPECT_EQ(pages->Title(), "Pages");
}

// Left and Top are measured from the window even for a control inside another, yet moving the
// parent shifts the child by the same distance. Code that scrolls the page therefore must not move
// the overlays a second time.
TEST_F(PagesWindow, NestedControlsUseWindowCoordinatesAndFollowTheirParent) {
    Pages* pages = buildWithoutStartup();
    fw::Canvas* page = pages->Page();
    fw::Canvas* frame = pages->cnFlash(); // inside the page canvas
    ASSERT_NE(page, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Parent(), page);
    EXPECT_EQ(frame->Left(), 27);
    EXPECT_EQ(frame->Top(), 61);

    // Moving the page up by 100 takes the frame from 61 to -39; a negative position is kept and
    // not clamped at the window's edge.
    page->setTop(page->Top() - 100); // the page scrolls up
    EXPECT_EQ(frame->Top(), 61 - 100);
    EXPECT_EQ(frame->Left(), 27);

    // The value set is the window position itself, not an offset from the page. The new offset is
    // then kept, so moving the page 5 to the right gives 205.
    frame->setLeft(200); // placed in window coordinates
    EXPECT_EQ(frame->Left(), 200);
    page->setLeft(page->Left() + 5);
    EXPECT_EQ(frame->Left(), 205);

    // The movie strip carries its buttons along.
    fw::Canvas* strip = pages->cnVideoControls();
    fw::Canvas* start = pages->cnStart();
    strip->setTop(300);
    strip->setLeft(10);
    // The start button sits at the strip's corner and so takes its exact position, while the pause
    // button keeps its offset of 24: 10 + 24 = 34.
    EXPECT_EQ(start->Top(), 300);
    EXPECT_EQ(start->Left(), 10);
    EXPECT_EQ(pages->cnPause()->Left(), 34);
}

// A timer runs when its mode is not off and it is enabled. Those with mode 0 are enabled from the
// start, so setting the mode is enough to start them.
TEST_F(PagesWindow, TimersRunWithTheirDesignModesAndPeriods) {
    Pages* pages = buildWithoutStartup();
    struct Case {
        fw::Timer* timer;
        int mode;
        int period;
    };
    // Each row gives the mode and the period in milliseconds; mode 2 repeats and mode 0 is off.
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
    // Disabling keeps the mode, so enabling the timer again later resumes repeating without the
    // mode having to be set once more.
    poll->setEnabled(false);
    EXPECT_EQ(poll->Mode(), 2);
    EXPECT_FALSE(poll->isRunning());
    // Setting the mode on a disabled timer must not enable it, or code that only adjusts the mode
    // would restart polling that another window has paused.
    poll->setMode(2);
    EXPECT_FALSE(poll->Enabled());
    EXPECT_FALSE(poll->isRunning());
    poll->setEnabled(true);
    EXPECT_TRUE(poll->isRunning());

    fw::Timer* query = pages->QueryTimer();
    // The query timer is enabled but its mode is off, so the mode alone starts it here, the
    // reverse of the poll timer's case above.
    EXPECT_FALSE(query->isRunning());
    query->setMode(2);
    EXPECT_TRUE(query->isRunning());
}

// The three states run in order: not built yet, open, closed. Pages::instance() gives the window
// just in the open state here, and null after closing, so callers must be ready for null.
TEST_F(PagesWindow, IsBuiltOnceAndNeverAgainAfterItHasClosed) {
    // This has to come before the build, as it shows that the question leaves the window unbuilt.
    EXPECT_EQ(Pages::ifOpen(), nullptr); // asking whether it is open builds nothing
    Pages* first = buildWithoutStartup();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Pages::instance(), first);
    EXPECT_EQ(Pages::ifOpen(), first);
    EXPECT_EQ(countBookWindows(), 1);

    first->Close();
    EXPECT_EQ(Pages::ifOpen(), nullptr);
    EXPECT_EQ(Pages::instance(), nullptr);
    // Asked a second time on purpose: the first call after closing must not reset anything that
    // would let the next one build a new window.
    EXPECT_EQ(Pages::instance(), nullptr);
    EXPECT_EQ(countBookWindows(), 0);
}

// The accessors are compared by pointer with the items of the real menu bar, so a separate item
// that merely has the same text would fail.
TEST_F(PagesWindow, MenuAccessorsReachTheProgramsMenuBar) {
    buildWithoutStartup(); // attaches the program's menu bar
    fw::MenuItem& bar = fw::menuBar();
    // The count is asserted first because the items at 0 to 3 are read by position right after.
    ASSERT_EQ(bar.Count(), 4);
    EXPECT_EQ(MyMenu::mnuFileMenu(), bar.Item(0));
    EXPECT_EQ(MyMenu::mnuContentsMenu(), bar.Item(1));
    EXPECT_EQ(MyMenu::mnuWebLinksMenu(), bar.Item(2));
    EXPECT_EQ(MyMenu::mnuHelpMenu(), bar.Item(3));
    EXPECT_EQ(MyMenu::mnuHelpMenu()->Text(), "&Help_");

    // Items inside a menu are checked through their parent, which shows that they hang in the
    // contents menu and not just that they exist.
    EXPECT_EQ(MyMenu::mnuChapFM()->parent(), MyMenu::mnuContentsMenu());
    EXPECT_EQ(MyMenu::mnuChap(0)->Text(), "Chap0");
    EXPECT_EQ(MyMenu::mnuChap(22)->Text(), "Chap22");
    EXPECT_EQ(MyMenu::mnuChap(5)->parent(), MyMenu::mnuContentsMenu());
    EXPECT_EQ(MyMenu::mnuWeb(4)->Index(), 4);
    EXPECT_EQ(MyMenu::mnuFile(6)->Text(), "File6");
    EXPECT_EQ(MyMenu::mnuHelp(1)->Text(), "Help1");
    // An index without an item gives null. The file items have none at 0, so a loop over them
    // cannot assume that the array starts there.
    EXPECT_EQ(MyMenu::mnuWeb(7), nullptr);
    EXPECT_EQ(MyMenu::mnuFile(0), nullptr);
    EXPECT_EQ(MyMenu::mnuFileQuit()->role(), fw::MenuItem::Role::Quit);

    // The quit item's handler lets the standard action go on: the program quits, and the book
    // window closes with it.
    EXPECT_TRUE(fw::chooseMenuItem(MyMenu::mnuFileQuit()));
    EXPECT_TRUE(fw::app().quitRequested());
    EXPECT_EQ(Pages::ifOpen(), nullptr);
}

// Repeats the default values on a window with all its controls built, to show that creating the
// controls and their bindings leaves the reading state untouched.
TEST_F(PagesWindow, StartsWithItsReadingStateAtTheDefaults) {
    Pages* pages = buildWithoutStartup();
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

// Table and bindings are joined by handler name alone, so a misspelt name would leave an event
// without a handler and raise no compile error. Both directions are checked: from each event to
// its binding, and from each binding back to the table.
TEST_F(PagesWindow, EveryEventOfABuiltControlReachesItsHandler) {
    Pages* pages = buildWithoutStartup();
    int bound = 0;
    for (const ControlDesign& d : pagesLayout()) {
        if (!pages->find(d.name, d.index)) {
            continue;
        }
        for (bookwindow::Event e : d.events) {
            const bookwindow::Binding* b = bookwindow::findBinding(d.handlerName(e));
            ASSERT_NE(b, nullptr) << d.handlerName(e);
            // Finding the name is not enough: the handler must also be bound to the same event, or
            // it would be hooked up to a different one.
            EXPECT_EQ(b->event, e) << d.handlerName(e);
            ++bound;
        }
    }
    // Guards against an empty run, in which no control had been found and the loop above had
    // checked nothing.
    EXPECT_GT(bound, 0);
    // A bound name is always a handler of the table.
    for (const std::string& name : bookwindow::boundHandlerNames()) {
        // Searches all rows of the table, including those without a built control, so a binding
        // counts as known as soon as a row's event produces its name.
        const bool inTable =
            std::any_of(pagesLayout().begin(), pagesLayout().end(), [&](const ControlDesign& d) {
                return std::any_of(d.events.begin(), d.events.end(),
                                   [&](bookwindow::Event e) { return d.handlerName(e) == name; });
            });
        EXPECT_TRUE(inTable) << name;
    }
}

// A press handler claims the press by returning true. Controls lying over the page need this, as
// the press could otherwise go on to what lies beneath them.
TEST_F(PagesWindow, OverlaysAndFramesClaimTheirPresses) {
    Pages* pages = buildWithoutStartup();
    // The hot spots are sampled at both ends of their array, 0 and 29; the other entries are
    // single controls.
    const std::vector<fw::Control*> claimers{
        pages->HotSpot(0),  pages->HotSpot(29),       pages->cmdCheck(),
        pages->cmdCheckB(), pages->cmdCheckC(),       pages->cmdSave(),
        pages->cnFlash(),   pages->cnFlashWin(),      pages->cnVideoControls(),
        pages->buttonbar(), pages->btnGoToPageText(), pages->btnProcess()};
    for (fw::Control* c : claimers) {
        ASSERT_NE(c, nullptr);
        // The handler is called directly below, so the test has to stop here if none was attached.
        ASSERT_TRUE(c->onMouseDown) << c->Name();
        EXPECT_TRUE(c->onMouseDown(1, 1)) << c->Name();
    }
}

TEST_F(PagesWindow, QueryTimerEndsAWaitingQueryOnce) {
    Pages* pages = buildWithoutStartup();
    fw::Timer* query = pages->QueryTimer();
    // The test stands in for a query under way: the timer is set to repeat and the response is
    // empty, which is the sign that nothing has arrived yet.
    query->setMode(fw::Timer::kMultiple);
    pages->ServerResponse.clear();
    // The action is called by hand, so the test does not wait the ten seconds of the period.
    query->onAction();
    EXPECT_EQ(pages->ServerResponse, "No reply");
    // Switching the mode off is what makes it happen once; the repeating timer would otherwise
    // report again after each period.
    EXPECT_EQ(query->Mode(), fw::Timer::kOff);
}

// The choices exclude one another inside their own survey box, so the ten boxes hold independent
// answers although the buttons share three arrays.
TEST_F(PagesWindow, SurveyChoicesAreExclusivePerBoxAndCanAllBeCleared) {
    Pages* pages = buildWithoutStartup();
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(pages->rbYes(i), nullptr);
        ASSERT_NE(pages->rbNo(i), nullptr);
        ASSERT_NE(pages->rbNotsure(i), nullptr) << i;
        EXPECT_EQ(pages->rbNotsure(i)->Name(), "rbNotsure") << i;
        EXPECT_EQ(pages->find("rbNotsure", i), pages->rbNotsure(i));
        EXPECT_FALSE(pages->rbYes(i)->Value());
    }
    // Indexes just past the end and below zero give null and not a neighbouring button.
    EXPECT_EQ(pages->rbYes(10), nullptr);
    EXPECT_EQ(pages->rbNotsure(-1), nullptr);

    // Box 4 is set first, so that the changes in box 3 afterwards can show that they leave it
    // alone.
    pages->rbYes(4)->setValue(true);
    pages->rbYes(3)->setValue(true);
    pages->rbNo(3)->setValue(true);
    EXPECT_FALSE(pages->rbYes(3)->Value());
    EXPECT_TRUE(pages->rbNo(3)->Value());
    EXPECT_TRUE(pages->rbYes(4)->Value()); // another box keeps its choice
    pages->rbNotsure(3)->setValue(true);
    EXPECT_FALSE(pages->rbNo(3)->Value());

    // Clearing a chosen one leaves the whole box without a choice.
    pages->rbNotsure(3)->setValue(false);
    EXPECT_FALSE(pages->rbYes(3)->Value());
    EXPECT_FALSE(pages->rbNo(3)->Value());
    EXPECT_FALSE(pages->rbNotsure(3)->Value());
    EXPECT_EQ(pages->rbNotsure(3)->Text(), "Not &Sure");
}

// The overlay bundle's members by the window's control name; `count` members of an array, or a
// single control (count 0).
struct OverlayMember {
    const char* name;
    int count;
    std::function<fw::Control*(const book::PageOverlays&, int)> member;
};

// The member pointer is a template argument, so the lambda needs no capture and one template
// serves arrays with different element types. Reading goes through PageOverlays::at, which gives
// null outside the array; the test relies on that for -1 and for the count itself.
template <auto Field> OverlayMember arrayMember(const char* name, int count) {
    return {name, count, [](const book::PageOverlays& o, int i) -> fw::Control* {
                return book::PageOverlays::at(o.*Field, i);
            }};
}

// The index is ignored, since a single control has none; the zero count tells the loop to look it
// up by name alone.
template <auto Field> OverlayMember singleMember(const char* name) {
    return {name, 0, [](const book::PageOverlays& o, int) -> fw::Control* { return o.*Field; }};
}

// The bundle holds pointers to the window's controls, so each one is compared by identity with
// what the window finds under the same name and index. A bundle filled in the wrong order would
// fail here.
TEST_F(PagesWindow, ItsOverlaysAreTheControlsOfTheirNamesAndIndexes) {
    Pages* pages = buildWithoutStartup();
    using O = book::PageOverlays;
    const std::vector<OverlayMember> members{
        arrayMember<&O::HotSpot>("HotSpot", book::kMaxPageRecords),
        arrayMember<&O::txtAnswer>("txtAnswer", book::kAnswerFields),
        arrayMember<&O::txtAnswerB>("txtAnswerB", book::kAnswerFields),
        arrayMember<&O::txtAnswerC>("txtAnswerC", book::kAnswerFields),
        arrayMember<&O::Issues>("Issues", book::kSurveyBoxes),
        arrayMember<&O::rbYes>("rbYes", book::kSurveyBoxes),
        arrayMember<&O::rbNo>("rbNo", book::kSurveyBoxes),
        arrayMember<&O::rbNotsure>("rbNotsure", book::kSurveyBoxes),
        arrayMember<&O::lstKeyTermsA>("lstKeyTermsA", book::kKeyTermLists),
        singleMember<&O::cmdCheck>("cmdCheck"),
        singleMember<&O::cmdCheckB>("cmdCheckB"),
        singleMember<&O::cmdCheckC>("cmdCheckC"),
        singleMember<&O::cmdSave>("cmdSave"),
        singleMember<&O::lbDat>("lbDat"),
        singleMember<&O::Page>("Page"),
    };
    const book::PageOverlays& overlays = pages->overlays();
    for (const OverlayMember& m : members) {
        // Single controls are looked up without an index and must skip the array checks, which
        // would expect null at index 0.
        if (m.count == 0) {
            ASSERT_NE(m.member(overlays, 0), nullptr) << m.name;
            EXPECT_EQ(m.member(overlays, 0), pages->find(m.name)) << m.name;
            continue;
        }
        // The whole array, and nothing of the window's beyond it.
        for (int i = 0; i < m.count; ++i) {
            ASSERT_NE(m.member(overlays, i), nullptr) << m.name << i;
            EXPECT_EQ(m.member(overlays, i), pages->find(m.name, i)) << m.name << i;
            EXPECT_EQ(m.member(overlays, i)->Index(), i) << m.name << i;
        }
        // The bundle's array size and the window's must agree: were the window to hold one control
        // more, the bundle would silently leave it out.
        EXPECT_EQ(pages->find(m.name, m.count), nullptr) << m.name;
        EXPECT_EQ(m.member(overlays, m.count), nullptr) << m.name;
        EXPECT_EQ(m.member(overlays, -1), nullptr) << m.name;
    }
    // The window's accessors hand out the same controls.
    EXPECT_EQ(pages->HotSpot(29), overlays.HotSpot[29]);
    EXPECT_EQ(pages->rbNotsure(3), overlays.rbNotsure[3]);
    EXPECT_EQ(pages->Page(), overlays.Page);
    EXPECT_EQ(pages->HotSpot(30), nullptr);
}

// A field or box counts as free while it is hidden, so showing it is what takes it. No separate
// list of used ones has to be kept in step.
TEST_F(PagesWindow, ItsOverlaysFindAnswerFieldsAndTheFreeOnes) {
    Pages* pages = buildWithoutStartup();
    const book::PageOverlays& overlays = pages->overlays();
    using book::AnswerGroup;
    for (auto [group, name] :
         {std::pair{AnswerGroup::A, "txtAnswer"}, std::pair{AnswerGroup::B, "txtAnswerB"},
          std::pair{AnswerGroup::C, "txtAnswerC"}}) {
        // Each group has 20 fields, so 0 and 19 are its ends, and 20 and -1 must give null.
        EXPECT_EQ(overlays.answerField(group, 0), pages->find(name, 0)) << name;
        EXPECT_EQ(overlays.answerField(group, 19), pages->find(name, 19)) << name;
        EXPECT_EQ(overlays.answerField(group, 20), nullptr) << name;
        EXPECT_EQ(overlays.answerField(group, -1), nullptr) << name;
        EXPECT_EQ(pages->answerField(group, 7), overlays.answerField(group, 7)) << name;
    }

    // The lowest hidden one is free; none once every one shows.
    for (int i = 0; i < book::kAnswerFields; ++i)
        overlays.txtAnswerB[static_cast<std::size_t>(i)]->setVisible(i < 2 || i == 3);
    // Fields 0, 1 and 3 show, so the search stops at 2. Once 2 shows as well it has to step over 3
    // and give 4, which proves that it looks at each field and does not just count the visible
    // ones.
    EXPECT_EQ(overlays.freeAnswerField(AnswerGroup::B), overlays.txtAnswerB[2]);
    overlays.txtAnswerB[2]->setVisible(true);
    EXPECT_EQ(overlays.freeAnswerField(AnswerGroup::B), overlays.txtAnswerB[4]);
    for (EditFieldTag* field : overlays.txtAnswerB)
        field->setVisible(true);
    // Callers must expect null when all 20 fields are in use.
    EXPECT_EQ(overlays.freeAnswerField(AnswerGroup::B), nullptr);
    EXPECT_NE(overlays.freeAnswerField(AnswerGroup::A), nullptr); // another question's stay free

    // All the boxes are hidden first, so the result rests on box 0 alone and not on their design
    // visibility.
    for (CanvasTag* box : overlays.Issues)
        box->setVisible(false);
    overlays.Issues[0]->setVisible(true);
    EXPECT_EQ(overlays.freeSurveyBox(), overlays.Issues[1]);
    for (CanvasTag* box : overlays.Issues)
        box->setVisible(true);
    EXPECT_EQ(overlays.freeSurveyBox(), nullptr);
}

TEST_F(PagesWindow, TheDumpShowsTheReadingState) {
    Pages* pages = buildWithoutStartup();
    // The values differ from the defaults, so a dump that printed fixed or initial values would
    // fail.
    pages->CurPage = 17;
    pages->FMPages = 12;
    pages->HTTPTransferStatus = "404";
    const std::string dump = fw::TestDriver::dumpJson();
    for (const char* name :
         {"Pages.CurPage", "Pages.LastPage", "Pages.FMPages", "Pages.JumpBackPage",
          "Pages.HTTPTransferStatus", "Pages.LoadComplete"}) {
        // Just the presence of the names is checked here, so the other values may change without
        // breaking the test.
        EXPECT_NE(dump.find(name), std::string::npos) << name;
    }
    // The exact text fixes the form as well: a number stands bare, while the transfer status is a
    // string and keeps its quotes even when it holds digits.
    EXPECT_NE(dump.find("\"Pages.CurPage\": 17"), std::string::npos);
    EXPECT_NE(dump.find("\"Pages.HTTPTransferStatus\": \"404\""), std::string::npos);
}

// Panel 0 carries the cover and panel 1 the page, and both have the same parent. Changing the
// panel's value swaps what is on screen without touching any control's own visible flag.
TEST_F(PagesWindow, TheCoverPanelIsCurrentAtCreation) {
    Pages* pages = buildWithoutStartup();
    fw::PagePanel* panel = pages->ppMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Value(), 0);
    EXPECT_EQ(panel->PanelCount(), 2);
    EXPECT_EQ(pages->Cover()->Parent(), panel);
    EXPECT_EQ(pages->Page()->Parent(), panel);

    // On the page panel: set visible, yet out of sight while the cover shows.
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             pages->Page(), pages->VScroll(), pages->recBorder(), pages->canTempPage()}) {
        // The two questions differ: Visible gives the control's own flag, while visibleOnScreen
        // also takes the current panel into account. Code asking whether the reader can see
        // something needs the second.
        EXPECT_TRUE(c->Visible()) << c->Name();
        EXPECT_FALSE(c->visibleOnScreen()) << c->Name();
    }
    EXPECT_TRUE(pages->Cover()->visibleOnScreen());
    EXPECT_FALSE(pages->stMenuLink(0)->Visible());
    EXPECT_EQ(pages->stMenuLink(3)->Text(), "Label:");

    panel->setValue(1);
    EXPECT_TRUE(pages->Page()->visibleOnScreen());
    EXPECT_FALSE(pages->Cover()->visibleOnScreen());
}

// These settings come from the design and are read before anything has opened a book, which could
// give the scroll bar other limits.
TEST_F(PagesWindow, ScrollBarAndListsHaveTheirDesignSettings) {
    Pages* pages = buildWithoutStartup();
    fw::ScrollBar* scroll = pages->VScroll();
    EXPECT_EQ(scroll->Minimum(), 0);
    EXPECT_EQ(scroll->Maximum(), 100);
    EXPECT_EQ(scroll->Value(), 0);
    EXPECT_EQ(scroll->LineStep(), 25);
    EXPECT_EQ(scroll->PageStep(), 100);
    EXPECT_EQ(pages->slMovie()->PageStep(), 10);
    EXPECT_EQ(pages->lbDat()->ColumnCount(), 17);
    EXPECT_TRUE(pages->lbDat()->HasHeading());
    EXPECT_EQ(pages->lbDefs()->ColumnCount(), 3);
    EXPECT_EQ(pages->lbVidInfo()->ColumnCount(), 2);
    // The same text size is expected in all three lists, and the index after the last one gives
    // null.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(pages->lstKeyTermsA(i), nullptr);
        EXPECT_EQ(pages->lstKeyTermsA(i)->TextSize(), 8);
    }
    EXPECT_EQ(pages->lstKeyTermsA(3), nullptr);
    EXPECT_EQ(pages->recInPlace()->FillColor(), fw::Color::fromHex(0xFFFF00));
}

// The timer stops itself once the clipboard holds text starting with the record's mark, in
// capitals or small letters. An empty clipboard, a shorter text such as "QV" or unrelated text
// leaves it waiting.
TEST_F(PagesWindow, CheckExitTimerWaitsForAResultRecordOnTheClipboard) {
    Pages* pages = buildWithoutStartup();
    fw::Timer* timer = pages->CheckExitTimer();
    struct Case {
        const char* clipboard;
        bool stops;
    };
    const Case cases[] = {
        {"", false}, {"QV", false}, {"notes", false}, {"qvr|Quiz|1/2/2026", true}, {"QVR", true},
    };
    for (const Case& c : cases) {
        // Enabled again for each row, since a row that stops the timer would otherwise decide the
        // outcome of the next.
        timer->setEnabled(true);
        fakes->clipboard->contents = c.clipboard;
        timer->onAction();
        EXPECT_EQ(timer->Enabled(), !c.stops) << c.clipboard;
        // It stops through the enabled switch and keeps its repeating mode, so enabling it is
        // enough to start the next wait.
        EXPECT_EQ(timer->Mode(), fw::Timer::kMultiple) << c.clipboard;
    }
}

TEST_F(PagesWindow, KeyboardPollingReachesTheScrollBarAndTheTimer) {
    Pages* pages = buildWithoutStartup();
    // Used through the interface that the keyboard code sees, so the test covers the window's side
    // of that contract and not just the control's own methods.
    Keys::KeyTarget& target = *pages;
    // The maximum is raised first because 150 lies above the design maximum of 100.
    pages->VScroll()->setMaximum(400);
    target.setScrollValue(150);
    EXPECT_EQ(pages->VScroll()->Value(), 150);
    const Keys::KeyTarget::ScrollState state = target.scrollState();
    EXPECT_EQ(state.Value, 150);
    EXPECT_EQ(state.Maximum, 400);
    EXPECT_EQ(state.PageStep, 100);

    target.setPollTimerEnabled(false);
    EXPECT_FALSE(pages->PollTimer()->Enabled());
    // Polling is paused with the enabled switch and not the mode, which is why the call below can
    // resume it without knowing the mode.
    EXPECT_EQ(pages->PollTimer()->Mode(), fw::Timer::kMultiple);
    target.setPollTimerEnabled(true);
    EXPECT_TRUE(pages->PollTimer()->isRunning());
}

// The windows over the book switch its polling off and on again through the book window's poll
// switch, whichever interface hands it to them; the key state then keeps no tap from meanwhile.
// A switch that leaves the polling as it was keeps a tap not yet read.
TEST_F(PagesWindow, ThePollSwitchTellsTheKeyStateWhenPollingStopsAndStarts) {
    Pages* pages = buildWithoutStartup();
    auto keys = std::make_shared<fw::FakeKeyState>();
    // The fake takes the place of the key state service, so the poll switch and the test work on
    // the same keys.
    fw::services().setKeyState(keys);
    // The window is cast to each interface in turn, because the switch is called through all three
    // and each path must reach the same behaviour. A path that set the timer directly would leave
    // the key state uninformed.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> switches = {
        {"keyboard polling",
         [&](bool on) { static_cast<Keys::KeyTarget&>(*pages).setPollTimerEnabled(on); }},
        {"glossary",
         [&](bool on) { static_cast<tools::BookWindowView&>(*pages).setPollTimerEnabled(on); }},
        {"question check",
         [&](bool on) { static_cast<assessment::QuestionHost&>(*pages).setPollTimerEnabled(on); }}};
    for (const auto& [who, pollSwitch] : switches) {
        // Each round begins with polling on, so the switch further down is a repeat and not a real
        // start.
        pollSwitch(true);
        keys->press("LEFT");
        keys->release("LEFT");
        pollSwitch(true); // already on
        // LEFT is already released, yet the tap still reads as down because nobody had read it.
        // Dropping it on a repeated switch would lose a quick key press.
        EXPECT_TRUE(keys->isDown("LEFT")) << who;
        pollSwitch(false);
        // While polling is off, RIGHT is tapped and let go but DOWN stays held. After the restart
        // the tap is forgotten, so the page does not react to a key meant for another window,
        // while the held key still counts.
        keys->press("RIGHT");
        keys->release("RIGHT");
        keys->press("DOWN");
        pollSwitch(true);
        EXPECT_FALSE(keys->isDown("RIGHT")) << who;
        EXPECT_TRUE(keys->isDown("DOWN")) << who;
        // DOWN was never released, so it is cleared here to keep it out of the next round.
        keys->down.clear();
    }
}

// The socket's events are raised by hand, so no connection is made. Downloads and errors write the
// transfer status, received pages write the server response, and neither may disturb the other's
// field.
TEST_F(PagesWindow, SocketEventsWriteOnlyTheirOwnStatus) {
    Pages* pages = buildWithoutStartup();
    fw::HTTPSocket* socket = pages->HTTPSocket1();
    ASSERT_NE(socket, nullptr);
    struct Case {
        int status;
        const char* text;
    };
    // Status 200 becomes "OK", 403 and 404 have texts of their own, and 500 shows the general form
    // with the number after "HTTP".
    const Case cases[] = {{200, "OK"}, {404, "404"}, {403, "Path error"}, {500, "HTTP 500"}};
    for (const Case& c : cases) {
        // Cleared before each event so that the text of the previous row cannot pass for this one,
        // while "kept" marks the field that must stay as it is.
        pages->HTTPTransferStatus.clear();
        pages->ServerResponse = "kept";
        socket->DownloadComplete("http://127.0.0.1/x", c.status, {}, "/tmp/x");
        EXPECT_EQ(pages->HTTPTransferStatus, c.text);
        EXPECT_EQ(pages->ServerResponse, "kept");
    }
    socket->Error(102);
    EXPECT_EQ(pages->HTTPTransferStatus, "Socket Error: 102");
    EXPECT_EQ(pages->ServerResponse, "kept");

    pages->HTTPTransferStatus = "OK";
    // Even a 404 leaves the transfer status at "OK" and stores the body, so whoever reads the
    // response cannot learn from that status whether the page was found.
    socket->PageReceived("http://127.0.0.1/q", 404, {}, "Not here");
    EXPECT_EQ(pages->ServerResponse, "Not here");
    EXPECT_EQ(pages->HTTPTransferStatus, "OK");
}

TEST_F(PagesWindow, TheRegistryHoldsAll195ControlsAndNothingOutOfRange) {
    Pages* pages = buildWithoutStartup();
    EXPECT_EQ(pages->controls().size(), 195u);
    // Each array must be complete from 0 to its size less one. Counting its members as well
    // catches a surplus control under an index that the loop would not visit.
    for (const bookwindow::ArrayDesign& array : bookwindow::pagesArrays()) {
        const std::string name(array.name);
        EXPECT_EQ(static_cast<int>(pages->members(name).size()), array.size) << name;
        for (int i = 0; i < array.size; ++i) {
            fw::Control* c = pages->find(name, i);
            ASSERT_NE(c, nullptr) << name << " " << i;
            EXPECT_EQ(c->Index(), i);
        }
        EXPECT_EQ(pages->find(name, array.size), nullptr) << name;
    }
    // The accessors give the array's class.
    EXPECT_NE(dynamic_cast<PagesControls::HotSpot*>(pages->HotSpot(29)), nullptr);
    EXPECT_NE(dynamic_cast<PagesControls::txtAnswerC*>(pages->txtAnswerC(19)), nullptr);
    EXPECT_NE(dynamic_cast<PagesControls::PollTimer*>(pages->PollTimer()), nullptr);
    EXPECT_EQ(pages->HotSpot(30), nullptr);
    EXPECT_EQ(pages->txtAnswer(20), nullptr);
    EXPECT_EQ(pages->Issues(10), nullptr);
    EXPECT_EQ(pages->HotSpot(0), pages->HotSpot(0)); // looked up again, the same control

    // Hot spots 26 to 29 are made first; each is still found by its own index.
    std::vector<int> order;
    // The window lists its controls in creation order, so filtering by name gives the order in
    // which the hot spots were made.
    for (fw::Control* c : pages->controls()) {
        if (c->Name() == "HotSpot") {
            order.push_back(c->Index());
        }
    }
    ASSERT_EQ(order.size(), 30u);
    // Position in the creation order and index differ: the first hot spot made has index 26 and
    // the fifth has index 0. Code must go by the index and not by the place in the list.
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 5)),
              (std::vector<int>{26, 27, 28, 29, 0}));
    EXPECT_EQ(pages->HotSpot(29)->Width(), 27);
    EXPECT_TRUE(pages->HotSpot(26)->Transparent());
    EXPECT_FALSE(pages->HotSpot(0)->Transparent());
    EXPECT_EQ(pages->HotSpot(0)->Text(), "HS");
    // The caption is not the control's name: cmdCheckB shows "cmdCheck", so a control cannot be
    // identified by its text.
    EXPECT_EQ(pages->cmdCheckB()->Text(), "cmdCheck");
}

// The four HTML viewers each register the five edit commands, in order, and handle none of them,
// so a menu command of such a name would go on to the menu's own handling; no other control
// registers a command.
TEST_F(PagesWindow, EachHtmlViewerRegistersTheFiveEditCommandsAndHandlesNone) {
    Pages* pages = buildWithoutStartup();
    const std::vector<std::string> commands{"EditClear", "EditCopy", "EditCut", "EditPaste",
                                            "EditSelectAll"};
    std::vector<std::string> viewers;
    for (fw::Control* c : pages->controls()) {
        // Controls without commands are passed over, and the list of names at the end proves that
        // exactly the four viewers remain.
        if (c->menuHandlers().empty())
            continue;
        viewers.push_back(c->Name());
        EXPECT_EQ(c->kind(), "HTMLViewer") << c->Name();
        EXPECT_EQ(c->menuHandlers(), commands) << c->Name();
        for (const std::string& command : commands)
            EXPECT_FALSE(c->menuCommand(command)) << c->Name() << " " << command;
    }
    // Sorted so that the comparison does not depend on creation order. "IPW_Web" comes first
    // because a capital W sorts before the underscore.
    std::sort(viewers.begin(), viewers.end());
    EXPECT_EQ(viewers, (std::vector<std::string>{"IPW_Web", "IP_Flash", "IP_FlashWin", "IP_HTML"}));
}

TEST_F(PagesWindow, OverlaysMoveWithThePageAndChoicesWithTheirBox) {
    Pages* pages = buildWithoutStartup();
    fw::Canvas* page = pages->Page();
    StaticTextTag* hot = pages->HotSpot(3);
    EXPECT_EQ(hot->Parent(), page);
    EXPECT_EQ(hot->Left(), 315);
    EXPECT_EQ(hot->Top(), 184);
    // Moving the page by 40 takes the hot spot from 184 to 144 and the answer field from 373 to
    // 333, with no call to either.
    page->setTop(page->Top() - 40);
    EXPECT_EQ(hot->Top(), 144);
    EXPECT_EQ(pages->txtAnswer(0)->Top(), 373 - 40);

    CanvasTag* box = pages->Issues(5);
    EXPECT_EQ(pages->rbNotsure(5)->Parent(), box);
    // The choices keep their offsets and sizes when the box gets new bounds: in box 5 they start
    // 1, 44 and 94 to the right of its edge and 3 below its top.
    box->setBounds(100, 100, 180, 30);
    EXPECT_EQ(pages->rbYes(5)->bounds(), (fw::Rect{101, 103, 40, 20}));
    EXPECT_EQ(pages->rbNo(5)->bounds(), (fw::Rect{144, 103, 40, 20}));
    EXPECT_EQ(pages->rbNotsure(5)->bounds(), (fw::Rect{194, 103, 67, 20}));
    pages->Issues(0)->setBounds(100, 100, 180, 30);
    // Box 0 has slightly different offsets, 48 across for "no" and 2 down for "not sure", so the
    // layout of one box cannot be computed from another.
    EXPECT_EQ(pages->rbNo(0)->Left(), 148);
    EXPECT_EQ(pages->rbNotsure(0)->Top(), 102);

    // A hidden box hides its choices, which still report their own flag.
    EXPECT_FALSE(box->Visible());
    EXPECT_TRUE(pages->rbYes(5)->Visible());
    EXPECT_FALSE(pages->rbYes(5)->visibleOnScreen());
}

// A disabled control still covers what lies under it: the click ends there and does not fall
// through to the page, which might otherwise take it for a click on the text.
TEST_F(PagesWindow, ADisabledOverlaySwallowsTheClick) {
    Pages* pages = buildWithoutStartup();
    // The page and its overlays lie on panel 1, so that panel has to be current for them to be on
    // screen when the click comes.
    pages->ppMenu()->setValue(1);
    pages->Show();
    int pagePresses = 0;
    // Replaces the page's own handler with a counter, so the test sees whether a press arrives
    // without setting off the real page action.
    pages->Page()->onMouseDown = [&pagePresses](int, int) {
        ++pagePresses;
        return false;
    };
    StaticTextTag* hot = pages->HotSpot(0);
    // Given a known place and size, well away from the corner that the second click uses.
    hot->setBounds(100, 200, 40, 20);
    hot->setEnabled(false);
    fw::TestDriver::click(*hot);
    EXPECT_EQ(pagePresses, 0);
    // A press on the page itself reaches it.
    fw::TestDriver::click(*pages->Page(), 5, 5);
    EXPECT_EQ(pagePresses, 1);
}
