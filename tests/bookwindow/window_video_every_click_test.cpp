// The sample book's videos play in a box over the book window's page at every click of the box's
// hot spot, on the window's own player with its control strip, through the real media engine;
// every other click is the first of a new book window, whose player first shows with the movie
// already opened. Each run counts as played once the movie's position has moved on, and must do
// so within a second of the movie being started; the strip then pauses it and plays it on within
// a second. (In the video window, over a stand-in for the book window:
// tests/hotspots/video_every_click_test.cpp.)
#include "HotSpotFixture.h"
#include "support/SoundServer.h"
#include "support/VideoRuns.h"

#include "samples/generator/SampleMedia.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/ScrollBar.h"
#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using videotest::kMovesOnWithinMs;
using videotest::Outcome;

class InPlaceVideoEveryClick : public hotspottest::HotSpotFixture,
                               public ::testing::WithParamInterface<std::string> {
public:
    void SetUp() override {
        startSoundServer();
        HotSpotFixture::SetUp();
        layOutPage();
        ModGlobal::ShowVideoController = true;
        for (const samplebook::SampleMedium& medium : samplebook::bookFolderMedia())
            put(medium.fileName, medium.bytes);
        put("box.ipv", "IPV|40|60|320|240|" + GetParam() + "|");
        // The first movie of a process loads the media framework's plug-ins, which on a busy
        // machine takes seconds: one click plays before the runs are counted.
        clickHotSpot("box.ipv");
        ASSERT_TRUE(fw::pumpUntil(
            [this] { return pages->mp()->position() > 0 || !messages().empty(); }, 20000));
        ASSERT_TRUE(messages().empty()) << messages().front();
    }

    void layOutPage() {
        pages->Show();
        pages->ppMenu()->setValue(1);
        pages->buttonbar()->setBounds(0, 0, 652, 24);
        pages->Page()->setBounds(21, 30, 800, 1040);
        pages->VScroll()->setMaximum(1000);
        pages->VScroll()->setValue(0);
    }

    // Clicks the in-place box's hot spot: the movie is started when the click returns. In a new
    // book window, the page's player first shows with the movie already opened.
    Outcome playInPlace(bool inANewBookWindow) {
        if (inANewBookWindow) {
            openBookWindow();
            layOutPage();
        }
        std::string failure;
        clickHotSpot("box.ipv");
        fw::MoviePlayer& player = *pages->mp();
        const auto reported = player.OpenFailed;
        player.OpenFailed = [&failure, reported](const std::string& reason) {
            failure = reason.empty() ? "(no reason)" : reason;
            if (reported)
                reported(reason);
        };
        Outcome run = videotest::watch(player, failure);
        player.OpenFailed = reported;
        if (run.failure.empty() && !messages().empty())
            run.failure = messages().back();
        if (run.movedOn)
            pauseAndPlayOnFromTheStrip(player, run);
        return run;
    }

    // The strip under the box pauses the movie, and its start button plays it on from there.
    void pauseAndPlayOnFromTheStrip(fw::MoviePlayer& player, Outcome& run) {
        pages->cnPause_MouseDown(*pages->cnPause(), 2, 2);
        fw::pumpUntil([&] { return !player.isPlaying(); }, kMovesOnWithinMs);
        const double paused = player.position();
        pages->cnStart_MouseDown(*pages->cnStart(), 2, 2);
        fw::pumpUntil([&] { return player.position() > paused; }, kMovesOnWithinMs);
        run.position = player.position();
        if (run.position <= paused) {
            run.movedOn = false;
            run.failure = "the strip's start button left it at " + std::to_string(paused) + " s";
        }
    }
};

TEST_P(InPlaceVideoEveryClick, PlaysAtEveryClick) {
    // Every other click is the first of a new book window.
    EXPECT_TRUE(videotest::everyRunPlayed(
        videotest::missedRuns([this](int attempt) { return playInPlace(attempt % 2 == 1); })));
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
}

INSTANTIATE_TEST_SUITE_P(SampleVideos, InPlaceVideoEveryClick,
                         ::testing::ValuesIn(videotest::sampleVideos()), [](const auto& info) {
                             return videotest::caseName("InPlace_", info.param);
                         });

} // namespace
