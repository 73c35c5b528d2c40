// The hot spots that run activities, each through a click on a hot spot over a stand-in for the
// book window: a Flash movie in the activity window, and a package or a lab handed to an outside
// player. (The clip timer's watch and the shows in a box over the page are the book window's:
// tests/bookwindow/window_activity_actions_test.cpp.)
#include "HotSpotHostTest.h"
#include "support/ActivityFixture.h"

#include "app/TaggedControls.h"
#include "media/FlashVidrel.h"
#include "media/MediaControls.h"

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

} // namespace
