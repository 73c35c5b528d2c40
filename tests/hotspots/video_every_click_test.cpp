// The sample book's videos play in the video window at every click of their hot spot, over a
// stand-in for the book window, through the real media engine. Each run counts as played once the
// movie's position has moved on, and must do so within a second of the movie being started. (In a
// box over the page, on the book window's own player and strip:
// tests/bookwindow/window_video_every_click_test.cpp.)
#include "HotSpotHostTest.h"
#include "support/SoundServer.h"
#include "support/VideoRuns.h"

#include "media/MediaControls.h"
#include "media/VideoWindow.h"
#include "samples/generator/SampleMedia.h"

#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using videotest::Outcome;

class VideoEveryClick : public hotspottest::HotSpotHostTest,
                        public ::testing::WithParamInterface<std::string> {
public:
    void SetUp() override {
        startSoundServer();
        HotSpotHostTest::SetUp();
        host->view.toolbarBottom = 24;
        host->view.toolbarHeight = 24;
        ModGlobal::ShowVideoController = true;
        for (const samplebook::SampleMedium& medium : samplebook::bookFolderMedia())
            put(medium.fileName, medium.bytes);
        put("box.ipv", "IPV|40|60|320|240|" + GetParam() + "|");
        // The first movie of a process loads the media framework's plug-ins, which on a busy
        // machine takes seconds: one click plays in a box over the page before the runs are
        // counted.
        clickHotSpot("box.ipv");
        const fw::MoviePlayer& page = *window->mediaControls().mp;
        ASSERT_TRUE(
            fw::pumpUntil([&] { return page.position() > 0 || !messages().empty(); }, 20000));
        ASSERT_TRUE(messages().empty()) << messages().front();
    }

    // Clicks the video's hot spot: the window opens and starts the movie once it shows, and is
    // closed once the run is judged.
    Outcome playInWindow() {
        Outcome run;
        bool shown = false;
        const auto closing = closeWhenShown("Video", [&](fw::Window& window) {
            shown = true;
            fw::MoviePlayer& player = static_cast<media::Video&>(window).MP1();
            std::string failure;
            player.OpenFailed = [&failure](const std::string& reason) {
                failure = reason.empty() ? "(no reason)" : reason;
            };
            // The window opens the movie once it shows, and plays it at once.
            fw::pumpUntil([&] { return player.hasMovie() || !failure.empty(); }, 3000);
            run = videotest::watch(player, failure);
            player.OpenFailed = nullptr;
        });
        clickHotSpot(GetParam());
        if (!shown)
            run.failure = "the video window did not show";
        return run;
    }
};

TEST_P(VideoEveryClick, PlaysAtEveryClick) {
    EXPECT_TRUE(
        videotest::everyRunPlayed(videotest::missedRuns([this](int) { return playInWindow(); })));
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
}

INSTANTIATE_TEST_SUITE_P(SampleVideos, VideoEveryClick,
                         ::testing::ValuesIn(videotest::sampleVideos()), [](const auto& info) {
                             return videotest::caseName("InTheWindow_", info.param);
                         });

} // namespace
