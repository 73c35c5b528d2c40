// The book window's media wiring: its own stop and in-place timer over its own controls, the media
// controls it hands the media code, where it says the page lies, and its working table and scroll
// filled on request.
#include "HotSpotFixture.h"

#include "media/MediaHost.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each test starts with the media controls visible, on the page and running, so a check that
// something was hidden, parked or reset cannot pass merely because of its initial state.
class WindowMedia : public hotspottest::HotSpotFixture {
public:
    void SetUp() override {
        HotSpotFixture::SetUp();
        // Everything on the page, as while a movie and a box play.
        pages->mp()->setVisible(true);
        // The tops set here are all positive and differ from the parked positions expected later,
        // so a control the stop forgets to move is noticed.
        pages->mp()->setTop(120);
        pages->cnVideoControls()->setVisible(true);
        pages->cnVideoControls()->setTop(300);
        for (fw::Control* c : inPlaceParts()) {
            c->setVisible(true);
            c->setTop(200);
        }
        pages->IP_HTML()->setVisible(true);
        pages->IP_HTML()->setEnabled(true);
        pages->IP_HTML()->setTop(150);
        pages->ClipTimer()->setEnabled(true);
        pages->CheckExitTimer()->setEnabled(true);
        ModGlobal::SpeakingFlag = true;
        // Any value but 0 would do: the stop is expected to bring it back to 0.
        ModGlobal::CurFocusControl = 21;
    }
    // The four in-place parts are moved and checked as one group, so set-up and tests share this
    // list.
    std::vector<fw::Control*> inPlaceParts() const {
        return {pages->cnFlash(), pages->IP_Flash(), pages->cnFlashWin(), pages->IP_FlashWin()};
    }
};

TEST_F(WindowMedia, TheWindowsStopParksItsOwnMediaAndLeavesTheStripTimerRunning) {
    bool failureReported = false;
    // The handler serves two checks: it must not be called during the stop, and it must be gone
    // from the player afterwards.
    pages->mp()->OpenFailed = [&](const std::string&) { failureReported = true; };
    // The player and the in-place parts are expected at exactly this top. The strip goes 500
    // further up, to -1700, and the HTML viewer to -1000, so neither shares the value.
    pages->HideMP = -1200;
    pages->RunningIPSAnim = true;
    pages->StopSoundVideo();

    EXPECT_FALSE(pages->mp()->Visible());
    EXPECT_EQ(pages->mp()->Top(), -1200);
    EXPECT_FALSE(pages->mp()->hasMovie());
    EXPECT_FALSE(pages->mp()->OpenFailed);
    EXPECT_FALSE(failureReported);
    EXPECT_EQ(pages->cnVideoControls()->Top(), -1700);
    // The strip is taken off the page by its position alone and stays visible, unlike the player.
    EXPECT_TRUE(pages->cnVideoControls()->Visible());
    EXPECT_FALSE(pages->IP_HTML()->Visible());
    EXPECT_EQ(pages->IP_HTML()->Top(), -1000);
    EXPECT_FALSE(pages->IP_HTML()->Enabled());
    for (fw::Control* c : inPlaceParts())
        EXPECT_EQ(c->Top(), -1200) << c->Name();
    EXPECT_FALSE(pages->cnFlash()->Visible());
    EXPECT_FALSE(pages->cnFlashWin()->Visible());
    EXPECT_FALSE(pages->RunningIPSAnim);

    EXPECT_FALSE(pages->ClipTimer()->Enabled());
    EXPECT_FALSE(pages->CheckExitTimer()->Enabled());
    EXPECT_EQ(pages->tmrVideoUpdate()->Mode(), fw::Timer::kMultiple); // the strip timer runs on
    EXPECT_EQ(fakes->speech->stops, 1);
    EXPECT_FALSE(ModGlobal::SpeakingFlag);
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
    EXPECT_TRUE(messages().empty());

    // The scroll's own call takes the in-place parts down to HideMP.
    for (fw::Control* c : inPlaceParts())
        c->setTop(200);
    // The stop has already hidden this canvas, so it is shown again to prove that
    // HideIPFlashViewer hides it by itself.
    pages->cnFlash()->setVisible(true);
    pages->HideIPFlashViewer();
    EXPECT_FALSE(pages->cnFlash()->Visible());
    for (fw::Control* c : inPlaceParts())
        EXPECT_EQ(c->Top(), -1200) << c->Name();
}

TEST_F(WindowMedia, TheWindowsInPlaceTimerTakesAResultWhileTheStopLetsEventsRun) {
    ModGlobal::TrackFile = "None";
    fakes->clipboard->contents = "QVR|Show|3/4/26|9:00|4|3|75%|";
    // The deferred call has to be queued before the stop. Nothing else in the test runs events, so
    // the checks below hold only if StopSoundVideo lets them run while it works.
    fw::defer([&] { pages->CheckExitTimer_Action(*pages->CheckExitTimer()); });
    pages->StopSoundVideo();
    // An emptied clipboard means the result has been consumed and cannot be reported a second
    // time.
    EXPECT_EQ(fakes->clipboard->contents, "");
    ASSERT_EQ(messages().size(), 1u);
    // Only the start of the message is compared. The record's fifth field, 4, is the number of
    // questions and its sixth, 3, the number answered correctly, hence "3 out of 4".
    EXPECT_EQ(messages()[0].rfind("You correctly answered 3 out of 4 questions.", 0), 0u);
    EXPECT_FALSE(pages->CheckExitTimer()->Enabled());
}

TEST_F(WindowMedia, TheMediaControlsAreTheWindowsOwnByName) {
    const media::MediaControls& m = pages->mediaControls();
    const std::pair<const char*, const fw::Control*> members[] = {
        {"mp", m.mp},
        {"cnVideoControls", m.cnVideoControls},
        {"slMovie", m.slMovie},
        {"lbVidInfo", m.lbVidInfo},
        {"IP_HTML", m.IP_HTML},
        {"IP_Flash", m.IP_Flash},
        {"cnFlash", m.cnFlash},
        {"IP_FlashWin", m.IP_FlashWin},
        {"cnFlashWin", m.cnFlashWin},
        {"ClipTimer", m.ClipTimer},
        {"CheckExitTimer", m.CheckExitTimer},
    };
    for (const auto& [name, control] : members) {
        // Without this check, a missing member and a failed lookup would both be null and compare
        // equal.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control, pages->find(name)) << name;
    }
    // The window's accessors hand out the same controls.
    EXPECT_EQ(pages->mp(), m.mp);
    EXPECT_EQ(pages->IP_FlashWin(), m.IP_FlashWin);
    EXPECT_EQ(pages->CheckExitTimer(), m.CheckExitTimer);
}

TEST_F(WindowMedia, ThePageViewFollowsTheCanvasToolBarAndScrollBar) {
    fw::Canvas* canvas = pages->Page();
    canvas->setBounds(12, 80, 700, 900);
    pages->buttonbar()->setBounds(0, 4, 800, 50);
    pages->VScroll()->setMaximum(400);
    // The maximum is set first, so that 30 lies within the bar's range.
    pages->setScrollValue(30);

    const media::PageView view = pages->pageView();
    ASSERT_TRUE(view.page.has_value());
    // The view is compared with the canvas as it stands now, not with the 12 and 80 set above, so
    // the check holds even if scrolling moves the canvas.
    EXPECT_EQ(view.page->left, canvas->Left());
    EXPECT_EQ(view.page->top, canvas->Top());
    EXPECT_EQ(view.page->width, canvas->Width());
    EXPECT_EQ(view.page->height, canvas->Height());
    EXPECT_EQ(view.pageOrigin(), (fw::Point{canvas->Left(), canvas->Top()}));
    // The bar's top of 4 plus its height of 50.
    EXPECT_EQ(view.toolbarBottom, 54);
    EXPECT_EQ(view.toolbarHeight, 50);
    EXPECT_EQ(view.scrollValue, pages->VScroll()->Value());
    EXPECT_EQ(pages->VScroll()->Value(), 30);
}

TEST_F(WindowMedia, RecordRowsReplaceTheWorkingTable) {
    fw::ListBox* table = pages->lbDat();
    // The rows differ in length on purpose: six cells, then one.
    pages->setRecordRows({{"IPV", "10", "20", "300", "200", "intro.mov"}, {"second"}});
    ASSERT_EQ(table->ListCount(), 2);
    EXPECT_EQ(table->Cell(0, 0), "IPV");
    EXPECT_EQ(table->Cell(0, 5), "intro.mov");
    EXPECT_EQ(table->Cell(1, 0), "second");
    // An empty list must leave no rows, which shows that the call replaces the table's content and
    // does not append to it.
    pages->setRecordRows({});
    EXPECT_EQ(table->ListCount(), 0);
}

} // namespace
