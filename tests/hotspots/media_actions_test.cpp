// The hot spots that play a book's sounds and videos, each through a click on a hot spot over a
// stand-in for the book window: a sound on the page's hidden player, and a video in the video
// window (from the book folder, a Documents copy or the desktop). (A video in a box over the
// window's page: tests/bookwindow/window_media_actions_test.cpp.)
#include "HotSpotHostTest.h"

#include "app/TaggedControls.h"
#include "media/MediaControls.h"
#include "media/VideoWindow.h"

#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class MediaActions : public hotspottest::HotSpotHostTest {
public:
    void SetUp() override {
        HotSpotHostTest::SetUp();
        host->view.toolbarBottom = 24;
        host->view.toolbarHeight = 24;
        documents = fw::SpecialFolder::Documents()->absolutePath();
    }
    void TearDown() override {
        for (const char* name : {"intro.mov", "intro.avi", "clip.mov"})
            fs::remove(documents / name);
        HotSpotHostTest::TearDown();
    }
    fw::MoviePlayer& player() const { return *window->mediaControls().mp; }
    std::string bookPath(const std::string& name) const {
        return (appFolder / "Book" / name).string();
    }
    // Clicks a video hot spot and gives the movie the video window played ("" when none opened).
    std::string playedInWindow(const std::string& tag) {
        std::string movie;
        bool shown = false;
        const auto watch = closeWhenShown("Video", [&](fw::Window& window) {
            shown = true;
            // The window opens the movie once it shows.
            const fw::MoviePlayer& player = static_cast<media::Video&>(window).MP1();
            fw::pumpUntil([&player] { return player.hasMovie(); }, 3000);
            movie = player.moviePath();
        });
        clickHotSpot(tag);
        return shown ? movie : std::string("(no window)");
    }
    fs::path documents;
    const std::string tone = wavToneBytes(2000);
};

TEST_F(MediaActions, ASoundPlaysOnTheHiddenPlayerAfterTheClick) {
    put("wind.wav", wavToneBytes(300));
    put("theme.midi", "MThd");
    ModGlobal::VideoType = "mov"; // never changes a sound's name
    clickHotSpot("wind.wav");
    EXPECT_EQ(player().moviePath(), bookPath("wind.wav"));
    EXPECT_EQ(host->state.curPagename, "wind.wav");
    EXPECT_FALSE(player().Visible());
    EXPECT_EQ(player().Top(), host->state.HideMP);
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_EQ(window->MouseCursor(), fw::Cursor::Arrow);

    // The next click stops it; a MIDI file plays the same way.
    clickHotSpot("theme.midi");
    EXPECT_EQ(player().moviePath(), bookPath("theme.midi"));
    clickHotSpot("missing.mp3");
    EXPECT_FALSE(player().hasMovie());
    EXPECT_EQ(host->state.curPagename, "missing.mp3");
    EXPECT_TRUE(messages().empty());
}

TEST_F(MediaActions, AVideoPlaysInTheVideoWindowInTheBooksVideoType) {
    put("intro.mov", tone);
    put("intro.avi", tone);
    ModGlobal::VideoType = "mov";
    EXPECT_EQ(playedInWindow("intro.avi"), bookPath("intro.mov"));
    EXPECT_EQ(host->state.curPagename, "intro.mov");
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
    EXPECT_TRUE(hotSpot(0)->Enabled());

    // A project book plays the Tag's own file.
    ModGlobal::UseTPFConfig = true;
    EXPECT_EQ(playedInWindow("intro.avi"), bookPath("intro.avi"));
    // A file that is missing opens no window and says so.
    EXPECT_EQ(playedInWindow("other.avi"), "(no window)");
    EXPECT_EQ(messages(), Texts{"This video cannot be played: other.avi"});
}

TEST_F(MediaActions, TheReadersVideoOptionsChooseWhereItPlays) {
    put("intro.mov", tone);
    // Outside: the desktop's player; no window.
    ModGlobal::PlayVideoExternal = true;
    EXPECT_EQ(playedInWindow("intro.mov"), "(no window)");
    EXPECT_EQ(fakes->urlOpener->shown, (Texts{"file://" + bookPath("intro.mov")}));

    // From the hard disk (external too): a Documents copy in the window, listed once.
    ModGlobal::RunVideoFromHDFlag = true;
    const std::string copy = (documents / "intro.mov").string();
    EXPECT_EQ(playedInWindow("intro.mov"), copy);
    EXPECT_EQ(playedInWindow("intro.mov"), copy);
    EXPECT_EQ(readFileBytes(copy), tone);
    EXPECT_EQ(ModGlobal::DelVideoFiles, (Texts{copy}));

    // A file of that name the reader already had, of another length, is no copy of the video:
    // it is left as it stands, never listed, and the book's own video plays.
    fs::remove(copy);
    ModGlobal::DelVideoFiles.clear();
    std::ofstream(copy) << "the reader's own";
    EXPECT_EQ(playedInWindow("intro.mov"), bookPath("intro.mov"));
    EXPECT_EQ(readFileBytes(copy), "the reader's own");
    EXPECT_TRUE(ModGlobal::DelVideoFiles.empty());
    EXPECT_EQ(fakes->urlOpener->shown.size(), 1u);
}

} // namespace
