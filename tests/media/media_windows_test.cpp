// The video window and the activity window: where they stand over the book window, what their
// opening and closing do, and the activity window's watch of the clipboard, its scroll bar's
// wheel and what its activation does.
#include "app/ModGlobal.h"
#include "media/FlashVidrel.h"
#include "media/MediaWindows.h"
#include "media/VideoWindow.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ScrollBar.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/media/MoviePlayer.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Menu.h"
#include "framework/web/HtmlViewer.h"

#include "support/TestFiles.h"
#include "tools/ToolWindowTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MediaWindows : public tooltest::ToolWindowTest {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        ModGlobal::TitleID = "WXC101";
        book.bookFrame = {100, 100, 601, 700};
    }
    // Plays a file in the video window; `work` runs on the window once it shows modally, and
    // must close it (a window left open is closed after a while).
    void playAndWork(const std::string& path, std::function<void(media::Video&)> work) {
        const auto playing = std::make_shared<bool>(true);
        workWhenShown(std::move(work), playing, 800);
        media::playInVideoWindow(&book, path);
    }
    static void workWhenShown(std::function<void(media::Video&)> work, std::weak_ptr<bool> playing,
                              int triesLeft) {
        fw::defer(
            [work = std::move(work), playing, triesLeft]() mutable {
                if (playing.expired())
                    return;
                media::Video* video = fw::Implicit<media::Video>::ifOpen();
                if (video && video->isModal())
                    work(*video);
                else if (triesLeft > 0)
                    workWhenShown(std::move(work), playing, triesLeft - 1);
                else if (video)
                    video->Close();
            },
            10);
    }
    ScratchFolder scratch{"media-windows"};
};

TEST_F(MediaWindows, TheVideoWindowStandsOverTheBookWindowWithItsBarBelowThePlayer) {
    const std::string movie = scratch.put("clip.mov", wavToneBytes(2000));
    for (const bool centre : {true, false}) {
        ModGlobal::CenterDialogBoxes = centre;
        bool seen = false;
        playAndWork(movie, [&](media::Video& video) {
            seen = true;
            EXPECT_TRUE(video.isModal());
            // 100 + (601 - 640) / 2, truncated toward zero; down by the design height 550.
            EXPECT_EQ(video.Left(), 81);
            EXPECT_EQ(video.Top(), centre ? 175 : 100);
            EXPECT_EQ(video.Width(), 640);
            EXPECT_EQ(video.Height(), 502);
            EXPECT_EQ(video.Title(), "TesselReader");
            EXPECT_EQ(video.MP1().bounds(), (fw::Rect{0, 0, 640, 480}));
            // The movie is opened once the window shows.
            fw::pumpUntil([&] { return video.MP1().hasMovie(); }, 3000);
            EXPECT_EQ(video.MP1().moviePath(), movie);
            EXPECT_EQ(video.cnbar().Top(), 480);
            EXPECT_EQ(video.cnClose().Left(), 5);
            // A press anywhere on the bar closes the window.
            fw::TestDriver::click(video.cnbar(), 500, 10);
        });
        EXPECT_TRUE(seen);
        EXPECT_EQ(fw::Implicit<media::Video>::ifOpen(), nullptr);
    }
}

TEST_F(MediaWindows, TheVideoWindowPlaysTheMovieItIsGiven) {
    const std::string movie = TESSEL_BINARY_DIR "/samples/book/Weather/clouds-timelapse.avi";
    ASSERT_FALSE(readFileBytes(movie).empty()) << "the sample book has not been generated";
    double position = 0;
    playAndWork(movie, [&](media::Video& video) {
        // The first movie of the process also loads the media framework.
        fw::pumpUntil([&] { return video.MP1().position() > 0.5; }, 20000);
        position = video.MP1().position();
        video.Close();
    });
    EXPECT_GT(position, 0.5);
}

TEST_F(MediaWindows, TheActivityWindowOpensOverTheBookWindowAndEmptiesTheClipboard) {
    ModGlobal::CurMediaTitle = "TesselPublish";
    fakes->clipboard->contents = "QVR|an old result|d|t|5|5|100|";
    media::FlashVidrel& window = windowFor<media::FlashVidrel>();
    EXPECT_TRUE(ModGlobal::FlashVidrelVisible);
    EXPECT_EQ(window.Title(), "TesselPublish");
    EXPECT_EQ(fakes->clipboard->contents, "");
    // 650 wide over 601: 100 + (-49) / 2 = 76; level with the book window's top.
    EXPECT_EQ(window.Left(), 76);
    EXPECT_EQ(window.Top(), 100);
    EXPECT_TRUE(window.HTMLV().activityViewer());

    // An activity sizes the viewer and the window (one pixel more for a project book).
    const std::string movie = scratch.put("quiz.swf", "FWS");
    ModGlobal::UseTPFConfig = true;
    media::showActivity(&book, movie, 320, 240);
    EXPECT_EQ(&windowFor<media::FlashVidrel>(), &window); // the same window
    EXPECT_EQ(window.HTMLV().bounds(), (fw::Rect{0, 0, 320, 240}));
    EXPECT_EQ(window.Width(), 321);
    EXPECT_EQ(window.Height(), 241);
    EXPECT_EQ(window.Left(), 100 + (601 - 321) / 2);
    EXPECT_TRUE(window.Visible());

    // The book window closes it; the next reference builds a new one.
    media::closeFlashVidrel();
    EXPECT_EQ(fw::Implicit<media::FlashVidrel>::ifOpen(), nullptr);
    EXPECT_FALSE(ModGlobal::FlashVidrelVisible);
}

TEST_F(MediaWindows, EveryCloseOfTheActivityWindowTakesTheResultLeftOnTheClipboard) {
    windowFor<media::FlashVidrel>();
    // A text that only holds the marker later is no result: the watch goes on.
    fakes->clipboard->contents = "a QVR|x|d|t|5|5|100|";
    fw::pumpUntil([] { return false; }, 1300);
    ASSERT_NE(fw::Implicit<media::FlashVidrel>::ifOpen(), nullptr);
    // A result put there just before the window closes is still taken by the close.
    fakes->clipboard->contents = "qvr|Fronts quiz|3/4/26|9:00|5|4|80|";
    media::closeFlashVidrel();
    EXPECT_EQ(fakes->clipboard->contents, "");
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "You correctly answered 4 out of 5 questions.\n\nYour score is: 80\n\nYour "
              "results have not been saved. You have not selected a Tracking file or you have "
              "turned tracking off.\n");
    EXPECT_FALSE(ModGlobal::FlashVidrelVisible);
}

// The wheel over the scroll bar moves it by the turn times its line step, up or down, and the
// viewer with it; the sideways turn does nothing, and the turn is not kept from the window.
TEST_F(MediaWindows, TheWheelOverTheActivityWindowsScrollBarMovesTheViewer) {
    media::FlashVidrel& window = windowFor<media::FlashVidrel>();
    window.Show();
    fw::ScrollBar& scroll = window.vscroll();
    scroll.setVisible(true);
    fw::doEvents();
    const fw::TestDriver::Result turned =
        fw::TestDriver::runScript("wheel FlashVidrel.vscroll 3\n", 5000);
    ASSERT_TRUE(turned.ok) << turned.error << " at " << turned.text;
    EXPECT_EQ(scroll.Value(), 3) << "three lines of one pixel";
    EXPECT_EQ(window.HTMLV().Top(), -3);
    const struct {
        int lineStep, deltaX, deltaY;
        int value;
    } turns[] = {
        {4, 0, 2, 11},    // 3 + 2 x 4
        {4, 5, -1, 7},    // up one line; the sideways turn is ignored
        {4, 0, -9, 0},    // not above the top
        {1, 0, 250, 100}, // nor past the end
    };
    for (const auto& t : turns) {
        scroll.setLineStep(t.lineStep);
        EXPECT_FALSE(window.vscroll_MouseWheel(4, 100, t.deltaX, t.deltaY)) << t.deltaY;
        EXPECT_EQ(scroll.Value(), t.value) << t.deltaY;
        EXPECT_EQ(window.HTMLV().Top(), -t.value) << t.deltaY;
    }
    media::closeFlashVidrel();
}

// While its activity runs, an activation shows the window, gives a shown scroll bar the keys and
// puts the activity's title back.
TEST_F(MediaWindows, ActivatingTheActivityWindowShowsItAndFocusesItsScrollBar) {
    ModGlobal::CurMediaTitle = "TesselPublish";
    media::FlashVidrel& window = windowFor<media::FlashVidrel>();
    window.Hide();
    window.setTitle("Vidrel");
    window.ActivateEvent();
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Title(), "TesselPublish");
    fw::doEvents();
    EXPECT_FALSE(window.vscroll().hasFocus()) << "a hidden scroll bar takes no keys";

    window.vscroll().setVisible(true);
    window.ActivateEvent();
    EXPECT_TRUE(fw::pumpUntil([&] { return window.vscroll().hasFocus(); }, 3000));

    // Once no activity runs, an activation leaves a hidden window hidden.
    ModGlobal::FlashVidrelVisible = false;
    window.Hide();
    window.ActivateEvent();
    EXPECT_FALSE(window.Visible());
    ModGlobal::FlashVidrelVisible = true;
    media::closeFlashVidrel();
    EXPECT_EQ(fw::Implicit<media::FlashVidrel>::ifOpen(), nullptr);
}

} // namespace
