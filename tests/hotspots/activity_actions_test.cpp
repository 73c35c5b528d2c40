// The hot spots that run activities, each through a click on a hot spot over a stand-in for the
// book window: a Flash movie in the activity window, a package or a lab handed to an outside
// player, and a show in a box over the page (the Flash show in the in-place viewer with the
// in-place timer, the packaged show handed to the player with the box's place on the screen, the
// page scrolled and the window stretched to bring it into view). (The book window's clip timer
// watching a package handed to the player: tests/bookwindow/window_activity_actions_test.cpp.)
#include "HotSpotHostTest.h"
#include "support/ActivityFixture.h"

#include "app/TaggedControls.h"
#include "media/FlashVidrel.h"
#include "media/InPlaceResults.h"
#include "media/MediaControls.h"

#include "framework/controls/Canvas.h"

#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

#include "samples/generator/SampleMovies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class ActivityActions : public activitytest::ActivityFixture<hotspottest::HotSpotHostTest> {
public:
    void SetUp() override {
        ActivityFixture::SetUp();
        host->view.toolbarBottom = 24;
        host->view.toolbarHeight = 24;
    }
    const media::MediaControls& media() const { return window->mediaControls(); }
};

TEST_F(ActivityActions, AMovieOfTheBookFolderPlaysInTheActivityWindow) {
    put("fronts.swf", samplebook::stopFlashMovie());
    clipboard() = "something the student copied";
    clickHotSpot("fronts.SWF");
    media::FlashVidrel* window = activityWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(ModGlobal::FlashVidrelVisible);
    EXPECT_EQ(ModGlobal::CurMediaTitle, "TesselPublish");
    EXPECT_EQ(window->Title(), "TesselPublish");
    EXPECT_EQ(window->HTMLV().bounds(), (fw::Rect{0, 0, 800, 600}));
    EXPECT_EQ(window->Width(), 800);
    EXPECT_EQ(window->Height(), 600);
    EXPECT_TRUE(window->HTMLV().activityViewer());
    EXPECT_EQ(host->state.curPagename, "fronts.swf");
    EXPECT_EQ(clipboard(), ""); // the window's opening empties it
    EXPECT_TRUE(launched().empty());
    // The page framing the movie is written beside the report page's place.
    const std::string page = readFileBytes(framePage);
    EXPECT_NE(page.find("<title>BIO101</title>"), std::string::npos);
    EXPECT_NE(page.find("width=\"800\" height=\"600\" src=\"file://"), std::string::npos);
    EXPECT_NE(page.find("fronts.swf\""), std::string::npos);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(hotSpot(0)->Enabled());
}

TEST_F(ActivityActions, TheActivityWindowTakesTheResultTheMovieLeaves) {
    put("fronts.swf", samplebook::stopFlashMovie()); // a movie the player plays
    clickHotSpot("fronts.KVS"); // a package whose movie is there plays the movie
    ASSERT_NE(activityWindow(), nullptr);
    // A hand-off record is no result; a results record closes the window.
    clipboard() = "QVRIPS|1|2|3|4|fronts.kvs|";
    fw::pumpUntil([] { return false; }, 1300);
    EXPECT_NE(activityWindow(), nullptr);
    clipboard() = "QVR|Fronts quiz|3/4/26|9:00|5|4|80|";
    fw::pumpUntil([this] { return activityWindow() == nullptr; }, 3000);
    EXPECT_EQ(activityWindow(), nullptr);
    EXPECT_FALSE(ModGlobal::FlashVidrelVisible);
    EXPECT_EQ(clipboard(), "");
    // Tracking is off: the reader sees the result, and that it is not saved.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "You correctly answered 4 out of 5 questions.\n\nYour score is: "
                             "80\n\nYour results have not been saved. You have not selected a "
                             "Tracking file or you have turned tracking off.\n");
}

TEST_F(ActivityActions, ADamagedMovieSaysSoAndItsResultIsNotWatchedFor) {
    const std::string movie = samplebook::frontsActivityMovie();
    put("fronts.swf", movie.substr(0, movie.size() / 2)); // cut short
    clickHotSpot("fronts.SWF");
    media::FlashVidrel* window = activityWindow();
    ASSERT_NE(window, nullptr);
    fw::pumpUntil([window] { return !window->watching(); }, 15000);
    EXPECT_EQ(window->HTMLV().title(), "This activity could not be played: fronts.swf");
    EXPECT_FALSE(window->watching());
    EXPECT_FALSE(fs::exists(framePage)); // no frame page is written for it
    // A record left afterwards is not the movie's: it stays on the clipboard, unfiled.
    clipboard() = "QVR|Fronts quiz|3/4/26|9:00|5|4|80|";
    fw::pumpUntil([] { return false; }, 1300);
    EXPECT_EQ(clipboard(), "QVR|Fronts quiz|3/4/26|9:00|5|4|80|");
    EXPECT_TRUE(messages().empty());
}

TEST_F(ActivityActions, AMoviesOwnPageIsShownUnchanged) {
    put("Lab_TXP_700x500_.swf", "FWS movie");
    put("Lab_TXP_700x500_.htm", "<html><embed src=\"Lab_TXP_700x500_.swf\"></html>");
    clickHotSpot("Lab_TXP_700x500_.SWF");
    ASSERT_NE(activityWindow(), nullptr);
    EXPECT_EQ(activityWindow()->HTMLV().bounds(), (fw::Rect{0, 0, 800, 600}));
    EXPECT_FALSE(fs::exists(framePage));
}

// A movie whose name asks for a page larger than a window can show opens nothing and says so;
// one at the largest extent opens.
TEST_F(ActivityActions, AMovieAskingForMoreThanAWindowCanShowSaysSo) {
    ModGlobal::UseTPFConfig = true;
    put("Lab_TXP_8193x500_.swf", "FWS movie");
    put("Lab_TXP_100000x100000_.swf", "FWS movie");
    clickHotSpot("Lab_TXP_8193x500_.SWF");
    clickHotSpot("Lab_TXP_100000x100000_.SWF");
    const std::string lead = "This activity cannot be shown: its name asks for a page larger "
                             "than a window can show: ";
    EXPECT_EQ(messages(), (Texts{lead + "8193 x 500 pixels, at most 8192 a side.",
                                 lead + "100000 x 100000 pixels, at most 8192 a side."}));
    EXPECT_EQ(activityWindow(), nullptr);

    put("Lab_TXP_8192x500_.swf", "FWS movie");
    clickHotSpot("Lab_TXP_8192x500_.SWF");
    ASSERT_NE(activityWindow(), nullptr);
    EXPECT_EQ(activityWindow()->HTMLV().bounds(), (fw::Rect{0, 0, 8192, 500}));
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(ActivityActions, WithoutItsPlayerNothingIsHandedOverAndThePlayerIsNamed) {
    clipboard() = "kept";
    clickHotSpot("lab3.KVS");
    put("cells.lab", "lab");
    clickHotSpot("cells.lab");
    EXPECT_EQ(
        messages(),
        (Texts{"This activity needs the player MacXVidrel, which is not in the book folder.",
               "This activity needs the player MacTrelvo, which is not in the book folder."}));
    EXPECT_EQ(clipboard(), "kept");
    EXPECT_FALSE(media().ClipTimer->Enabled());
    EXPECT_TRUE(launched().empty());

    // A player that does not start is named too, and the clip timer goes off again.
    put("MacTrelvo", "not a program");
    fakes->launcher->succeed = false;
    clickHotSpot("cells.lab");
    EXPECT_EQ(messages().back(), "The player MacTrelvo could not be started.");
    EXPECT_FALSE(media().ClipTimer->Enabled());
}

TEST_F(ActivityActions, ALabIsHandedToTheLabPlayerOnlyWhenItsFileIsThere) {
    put("MacTrelvo", "#!/bin/sh\n");
    clickHotSpot("absent.LAB");
    EXPECT_TRUE(launched().empty());
    EXPECT_EQ(host->state.curPagename, "absent.LAB");
    put("Tissue A.LAB", "lab");
    clickHotSpot("Tissue A.LAB");
    EXPECT_EQ(clipboard(), "Tissue A.LAB");
    EXPECT_TRUE(media().ClipTimer->Enabled());
    ASSERT_EQ(launched().size(), 1u);
    EXPECT_EQ(launched()[0].program, bookPath("MacTrelvo"));
    EXPECT_EQ(launched()[0].arguments, (Texts{"Tissue A.LAB"}));
    EXPECT_EQ(host->state.curPagename, "MacTrelvo");
    EXPECT_TRUE(messages().empty());
}

class InPlaceShow : public ActivityActions {
public:
    void SetUp() override {
        ActivityActions::SetUp();
        put("show.ips", "IPS|100|200|320|240|show.kvs|\r\nIPS|1|2|3|4|second.swf|");
        host->view.page = fw::Rect{10, 60, 800, 1040};
    }
};

TEST_F(InPlaceShow, AFlashShowPlaysOverTheBoxAndWaitsForItsResult) {
    put("show.swf", "FWS show");
    clipboard() = "QVR|an earlier result|d|t|5|5|100|";
    clickHotSpot("show.ips");
    fw::HTMLViewer* viewer = media().IP_Flash;
    EXPECT_EQ(viewer->bounds(), (fw::Rect{110, 259, 320, 240}));
    EXPECT_EQ(media().cnFlash->Left(), 110);
    EXPECT_EQ(media().cnFlash->Top(), 259);
    EXPECT_EQ(media().cnFlash->Height(), 249);
    EXPECT_TRUE(media().cnFlash->Visible());
    EXPECT_TRUE(viewer->activityViewer());
    EXPECT_TRUE(host->state.RunningIPSAnim);
    EXPECT_TRUE(media().CheckExitTimer->Enabled());
    EXPECT_EQ(clipboard(), ""); // an earlier result cannot end the new show
    EXPECT_EQ(host->recordRows.size(), 2u);
    EXPECT_EQ(host->state.curPagename, "show.swf");

    // The in-place timer leaves a hand-off record alone and takes a result.
    clipboard() = "QVRIPS|1|2|3|4|show.kvs|";
    media::CheckExitTimer_Action(*host);
    EXPECT_TRUE(media().CheckExitTimer->Enabled());
    clipboard() = "QVR|Show|3/4/26|9:00|4|3|75%|";
    media::CheckExitTimer_Action(*host);
    EXPECT_FALSE(media().CheckExitTimer->Enabled());
    EXPECT_EQ(clipboard(), "");
    EXPECT_EQ(media().IP_HTML->Top(), -1000);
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
    EXPECT_FALSE(media().cnFlash->Visible());
    EXPECT_EQ(viewer->Top(), host->state.HideMP);
    EXPECT_FALSE(host->state.RunningIPSAnim);
}

TEST_F(InPlaceShow, ABoxAboveTheToolBarRunsOffThePage) {
    put("show.swf", "FWS show");
    host->view.page->top = -176; // the frame's top, 200 - 176 - 1, lies one pixel above 24
    clickHotSpot("show.ips");
    EXPECT_EQ(media().cnFlash->Top(), host->state.HideMP);
    EXPECT_EQ(media().IP_Flash->Top(), host->state.HideMP);
    EXPECT_TRUE(media().CheckExitTimer->Enabled());
    host->view.page->top = -175; // exactly on the bar's bottom edge: shown
    clickHotSpot("show.ips");
    EXPECT_EQ(media().cnFlash->Top(), 24);
}

TEST_F(InPlaceShow, WithoutTheFlashFileThePackageGoesToThePlayerWithTheBoxOnTheScreen) {
    put("MacXVidrel", "#!/bin/sh\n");
    put("show.kvs", "package");
    window->setBounds(10, 22, 900, 700);
    host->state.LeftOffset = 6;
    host->view.toolbarBottom = 40;
    host->view.toolbarHeight = 40;
    host->view.scrollValue = 0;
    clickHotSpot("show.ips");
    EXPECT_EQ(clipboard(), "QVRIPS|116|282|251|316|show.kvs|");
    ASSERT_EQ(launched().size(), 1u);
    EXPECT_EQ(launched()[0].program, bookPath("MacXVidrel"));
    EXPECT_TRUE(launched()[0].arguments.empty());
    EXPECT_FALSE(media().ClipTimer->Enabled());
    EXPECT_FALSE(media().CheckExitTimer->Enabled());
    EXPECT_TRUE(host->state.RunningIPSAnim);
    EXPECT_TRUE(messages().empty());
}

TEST_F(InPlaceShow, ThePageScrollsAndTheWindowStretchesToBringTheBoxIntoView) {
    put("MacXVidrel", "#!/bin/sh\n");
    put("high.ips", "IPS|100|60|320|240|high.swf|");
    put("tall.ips", "IPS|100|300|320|700|tall.swf|");
    put("high.kvs", "package");
    put("tall.kvs", "package");
    window->setBounds(10, 22, 900, 700);
    host->view.toolbarBottom = 40;
    host->view.toolbarHeight = 40;
    // 60 less the bar's 40 lies above the scroll value 100: the page scrolls to 20 first, and
    // moves 80 down.
    host->view.scrollValue = 100;
    clickHotSpot("high.ips");
    EXPECT_EQ(host->view.scrollValue, 20);
    EXPECT_EQ(host->view.page->top, 140);
    EXPECT_EQ(clipboard(), "QVRIPS|110|" + std::to_string(60 + 22 + host->view.page->top) +
                               "|251|316|high.kvs|");

    // A box as tall as the window: the window goes back to its first top and down to the
    // bottom of the screen, and the page scrolls to the box.
    host->state.OrgPageTop = 30;
    ModGlobal::ScreenHeight = 900;
    clickHotSpot("tall.ips");
    EXPECT_EQ(window->Top(), 30);
    EXPECT_EQ(window->Height(), 870);
    EXPECT_EQ(host->view.scrollValue, 260);
    EXPECT_EQ(clipboard(), "QVRIPS|110|" + std::to_string(300 + 30 + host->view.page->top) +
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
    EXPECT_FALSE(media().cnFlash->Visible());
    EXPECT_TRUE(hotSpot(0)->Enabled());
}

// A box file that names a show the book lacks (neither its Flash file nor its package) says
// which file is missing: the reader is not sent to look for the player, nothing is handed over,
// and the window is neither scrolled nor stretched. With the package there, the player is what
// is missing.
TEST_F(InPlaceShow, AShowThatIsNotThereNamesItsFileNotThePlayer) {
    window->setBounds(10, 22, 900, 700);
    host->view.scrollValue = 0;
    clipboard() = "kept";
    const std::string missing = "This show cannot be played: its file show.swf (or its package "
                                "show.kvs) is not in the book folder.";
    clickHotSpot("show.ips");
    put("MacXVidrel", "#!/bin/sh\n");
    clickHotSpot("show.ips");
    EXPECT_EQ(messages(), (Texts{missing, missing}));
    EXPECT_TRUE(launched().empty());
    EXPECT_EQ(clipboard(), "kept");
    EXPECT_EQ(window->Height(), 700);
    EXPECT_EQ(host->view.scrollValue, 0);
    EXPECT_TRUE(hotSpot(0)->Enabled());

    std::filesystem::remove(bookPath("MacXVidrel"));
    put("show.kvs", "package");
    clickHotSpot("show.ips");
    EXPECT_EQ(messages().back(),
              "This activity needs the player MacXVidrel, which is not in the book folder.");
    EXPECT_TRUE(launched().empty());
}

// A show's box up to the largest extent a window can show is handed over; one past it, or far
// past it, says so and hands nothing over; a box of no size says so as before.
TEST_F(InPlaceShow, ABoxLargerThanAWindowCanShowSaysSo) {
    put("MacXVidrel", "#!/bin/sh\n");
    put("show.kvs", "package");
    window->setBounds(10, 22, 900, 700);
    host->state.OrgPageTop = 30;
    ModGlobal::ScreenHeight = 900;
    const std::string damaged = "This show cannot be played: its box file show.ips is damaged (";
    struct Case {
        std::string box;
        std::string record; // what the player is handed, or nothing
        std::string message;
    };
    std::vector<Case> cases = {
        {"IPS|0|0|8192|130|show.swf|", "QVRIPS|10|106|141|8188|show.kvs|", ""},
        {"IPS|8192|0|320|130|show.swf|", "QVRIPS|8202|130|141|316|show.kvs|", ""},
        {"IPS|420|750|0|130|show.swf|", "", damaged + "its box has no size)."},
        {"IPS|420|750|320|-130|show.swf|", "", damaged + "its box has no size)."},
    };
    for (const hotspottest::OversizeBox& box : hotspottest::oversizeBoxes())
        cases.push_back({"IPS|" + box.fields + "|show.swf|", "", damaged + box.problem + ")."});
    for (const auto& c : cases) {
        put("show.ips", c.box);
        clipboard() = "kept";
        fakes->messageBoxes->shown.clear();
        fakes->launcher->launched.clear();
        host->view.scrollValue = 0;
        clickHotSpot("show.ips");
        if (!c.record.empty()) {
            EXPECT_EQ(clipboard(), c.record) << c.box;
            EXPECT_EQ(launched().size(), 1u) << c.box;
            EXPECT_TRUE(messages().empty()) << c.box;
        } else {
            EXPECT_EQ(messages(), Texts{c.message}) << c.box;
            EXPECT_EQ(clipboard(), "kept") << c.box;
            EXPECT_TRUE(launched().empty()) << c.box;
        }
        EXPECT_TRUE(hotSpot(0)->Enabled()) << c.box;
    }
}

TEST_F(InPlaceShow, AMissingBoxFileShowsNothingButMarksTheShow) {
    clickHotSpot("gone.ips");
    EXPECT_TRUE(host->state.RunningIPSAnim);
    EXPECT_EQ(host->recordRows.size(), 0u);
    EXPECT_FALSE(media().cnFlash->Visible());
    EXPECT_TRUE(launched().empty());
    EXPECT_TRUE(messages().empty());
}

} // namespace
