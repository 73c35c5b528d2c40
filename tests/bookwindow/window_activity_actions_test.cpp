// The book window's side of the hot spots that run activities, each through a click on a hot spot
// of the window: the window's clip timer watching a package handed to the outside player, and a
// show in a box over the page (the Flash show in the in-place viewer with the window's in-place
// timer, the packaged show handed to the player with the box's place on the screen, the page
// scrolled and the window stretched to bring it into view).
#include "support/ActivityFixture.h"
#include "support/HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "media/FlashVidrel.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/files/StandardFolders.h"
#include "framework/web/HtmlViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class WindowActivityActions : public activitytest::ActivityFixture<hotspottest::HotSpotFixture> {
public:
    void SetUp() override {
        ActivityFixture::SetUp();
        pages->buttonbar()->setBounds(0, 0, 652, 24);
    }
};

TEST_F(WindowActivityActions, AMissingMovieHandsTheTargetToThePackagePlayer) {
    put("MacXVidrel", "#!/bin/sh\n");
    clickHotSpot("lab3.KVS");
    EXPECT_EQ(activityWindow(), nullptr);
    EXPECT_EQ(clipboard(), "lab3.KVS");
    EXPECT_TRUE(pages->ClipTimer()->Enabled());
    ASSERT_EQ(launched().size(), 1u);
    EXPECT_EQ(launched()[0].program, bookPath("MacXVidrel"));
    EXPECT_EQ(launched()[0].arguments, (Texts{"lab3.KVS"}));
    EXPECT_EQ(launched()[0].workingFolder, (appFolder / "Book").string());
    EXPECT_EQ(pages->curPagename, "MacXVidrel");
    // The clip timer leaves the hand-off record where it is.
    pages->ClipTimer_Action(*pages->ClipTimer());
    EXPECT_EQ(clipboard(), "lab3.KVS");
    EXPECT_TRUE(pages->ClipTimer()->Enabled());
    // A SWF target goes the same way.
    clickHotSpot("demo.swf");
    EXPECT_EQ(launched().back().arguments, (Texts{"demo.swf"}));
    EXPECT_TRUE(messages().empty());
}

class InPlaceShow : public WindowActivityActions {
public:
    void SetUp() override {
        WindowActivityActions::SetUp();
        put("show.ips", "IPS|100|200|320|240|show.kvs|\r\nIPS|1|2|3|4|second.swf|");
        pages->Page()->setBounds(10, 60, 800, 1040);
    }
};

TEST_F(InPlaceShow, AFlashShowPlaysOverTheBoxAndWaitsForItsResult) {
    put("show.swf", "FWS show");
    clipboard() = "QVR|an earlier result|d|t|5|5|100|";
    clickHotSpot("show.ips");
    fw::HTMLViewer* viewer = pages->IP_Flash();
    EXPECT_EQ(viewer->bounds(), (fw::Rect{110, 259, 320, 240}));
    EXPECT_EQ(pages->cnFlash()->Left(), 110);
    EXPECT_EQ(pages->cnFlash()->Top(), 259);
    EXPECT_EQ(pages->cnFlash()->Height(), 249);
    EXPECT_TRUE(pages->cnFlash()->Visible());
    EXPECT_TRUE(viewer->activityViewer());
    EXPECT_TRUE(pages->RunningIPSAnim);
    EXPECT_TRUE(pages->CheckExitTimer()->Enabled());
    EXPECT_EQ(clipboard(), ""); // an earlier result cannot end the new show
    EXPECT_EQ(pages->lbDat()->ListCount(), 2);
    EXPECT_EQ(pages->curPagename, "show.swf");

    // The in-place timer leaves a hand-off record alone and takes a result.
    clipboard() = "QVRIPS|1|2|3|4|show.kvs|";
    pages->CheckExitTimer_Action(*pages->CheckExitTimer());
    EXPECT_TRUE(pages->CheckExitTimer()->Enabled());
    clipboard() = "QVR|Show|3/4/26|9:00|4|3|75%|";
    pages->CheckExitTimer_Action(*pages->CheckExitTimer());
    EXPECT_FALSE(pages->CheckExitTimer()->Enabled());
    EXPECT_EQ(clipboard(), "");
    EXPECT_EQ(pages->IP_HTML()->Top(), -1000);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "You correctly answered 3 out of 4 questions.\n\nYour score is: "
                             "75%\n\nYour results have not been saved. You have not selected a "
                             "Tracking file or you have turned tracking off.\n");

    // The next click's media stop takes the show down and silences it.
    fw::pumpUntil([viewer] { return !viewer->url().empty(); }, 10000);
    const std::string playing = viewer->url();
    clickHotSpot("nothing.xyz", 1);
    fw::pumpUntil([viewer, playing] { return viewer->url() != playing; }, 10000);
    EXPECT_NE(viewer->url(), playing);
    EXPECT_FALSE(pages->cnFlash()->Visible());
    EXPECT_EQ(viewer->Top(), pages->HideMP);
    EXPECT_FALSE(pages->RunningIPSAnim);
}

TEST_F(InPlaceShow, ABoxAboveTheToolBarRunsOffThePage) {
    put("show.swf", "FWS show");
    pages->Page()->setTop(-176); // the frame's top, 200 - 176 - 1, lies one pixel above 24
    clickHotSpot("show.ips");
    EXPECT_EQ(pages->cnFlash()->Top(), pages->HideMP);
    EXPECT_EQ(pages->IP_Flash()->Top(), pages->HideMP);
    EXPECT_TRUE(pages->CheckExitTimer()->Enabled());
    pages->Page()->setTop(-175); // exactly on the bar's bottom edge: shown
    clickHotSpot("show.ips");
    EXPECT_EQ(pages->cnFlash()->Top(), 24);
}

TEST_F(InPlaceShow, WithoutTheFlashFileThePackageGoesToThePlayerWithTheBoxOnTheScreen) {
    put("MacXVidrel", "#!/bin/sh\n");
    pages->setBounds(10, 22, 900, 700);
    pages->LeftOffset = 6;
    pages->buttonbar()->setBounds(0, 0, 652, 40);
    pages->VScroll()->setMaximum(2000);
    pages->VScroll()->setValue(0);
    clickHotSpot("show.ips");
    EXPECT_EQ(clipboard(), "QVRIPS|116|282|251|316|show.kvs|");
    ASSERT_EQ(launched().size(), 1u);
    EXPECT_EQ(launched()[0].program, bookPath("MacXVidrel"));
    EXPECT_TRUE(launched()[0].arguments.empty());
    EXPECT_FALSE(pages->ClipTimer()->Enabled());
    EXPECT_FALSE(pages->CheckExitTimer()->Enabled());
    EXPECT_TRUE(pages->RunningIPSAnim);
    EXPECT_TRUE(messages().empty());
}

TEST_F(InPlaceShow, ThePageScrollsAndTheWindowStretchesToBringTheBoxIntoView) {
    put("MacXVidrel", "#!/bin/sh\n");
    put("high.ips", "IPS|100|60|320|240|high.swf|");
    put("tall.ips", "IPS|100|300|320|700|tall.swf|");
    pages->setBounds(10, 22, 900, 700);
    pages->buttonbar()->setBounds(0, 0, 652, 40);
    pages->VScroll()->setMaximum(2000);
    // 60 less the bar's 40 lies above the scroll value 100: the page scrolls to 20 first.
    pages->VScroll()->setValue(100);
    clickHotSpot("high.ips");
    EXPECT_EQ(pages->VScroll()->Value(), 20);
    EXPECT_EQ(clipboard(), "QVRIPS|110|" + std::to_string(60 + 22 + pages->Page()->Top()) +
                               "|251|316|high.kvs|");

    // A box as tall as the window: the window goes back to its first top and down to the
    // bottom of the screen, and the page scrolls to the box.
    pages->OrgPageTop = 30;
    ModGlobal::ScreenHeight = 900;
    clickHotSpot("tall.ips");
    EXPECT_EQ(pages->Top(), 30);
    EXPECT_EQ(pages->Height(), 870);
    EXPECT_EQ(pages->VScroll()->Value(), 260);
    EXPECT_EQ(clipboard(), "QVRIPS|110|" + std::to_string(300 + 30 + pages->Page()->Top()) +
                               "|711|316|tall.kvs|");
}

// A damaged box file says what is wrong with it; nothing is handed to the outside player.
TEST_F(InPlaceShow, ADamagedBoxFileSaysSo) {
    put("MacXVidrel", "#!/bin/sh\n");
    put("short.ips", "IPS|100|200");
    put("flat.ips", "IPS|100|200|320|0|flat.kvs|");
    const std::string longName = std::string(200, 'b') + ".ips";
    put(longName, "IPS|1|2|3|4||");
    for (const std::string& box : {std::string("short.ips"), std::string("flat.ips"), longName})
        clickHotSpot(box);
    const std::string lead = "This show cannot be played: its box file ";
    EXPECT_EQ(messages(), (Texts{lead + "short.ips is damaged (it names no show).",
                                 lead + "flat.ips is damaged (its box has no size).",
                                 lead + std::string(51, 'b') + "..." + std::string(22, 'b') +
                                     ".ips is damaged (it names no show)."}));
    EXPECT_TRUE(launched().empty());
    EXPECT_FALSE(pages->cnFlash()->Visible());
    EXPECT_TRUE(pages->HotSpot(0)->Enabled());
}

TEST_F(InPlaceShow, AMissingBoxFileShowsNothingButMarksTheShow) {
    clickHotSpot("gone.ips");
    EXPECT_TRUE(pages->RunningIPSAnim);
    EXPECT_EQ(pages->lbDat()->ListCount(), 0);
    EXPECT_FALSE(pages->cnFlash()->Visible());
    EXPECT_TRUE(launched().empty());
    EXPECT_TRUE(messages().empty());
}

} // namespace
