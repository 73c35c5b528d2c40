// The sample book's videos play at every click, through the real media engine: in a box over the
// page (the book window's own player, with its control strip) and in the video window. Each run
// counts as played once the movie's position has moved on, and must do so within a second of
// the movie being started; in place, the strip then pauses it and plays it on within a second.
#include "support/HotSpotFixture.h"
#include "support/SoundServer.h"

#include "media/VideoWindow.h"
#include "samples/generator/SampleMedia.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/ScrollBar.h"
#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 30;
constexpr int kMovesOnWithinMs = 1000;
constexpr int kLateWatchMs = 10000;

enum class Place { InPlace, VideoWindow };

struct VideoCase {
    std::string video;
    Place place;
};

void PrintTo(const VideoCase& videoCase, std::ostream* out) {
    *out << videoCase.video << (videoCase.place == Place::InPlace ? " in place" : " in the window");
}

// What became of one click.
struct Outcome {
    bool movedOn = false;
    std::string failure; // what the player said, when it gave the movie up
    double position = 0; // where the movie stood when the run was judged
};

class VideoEveryClick : public hotspottest::HotSpotFixture,
                        public ::testing::WithParamInterface<VideoCase> {
public:
    void SetUp() override {
        startSoundServer();
        HotSpotFixture::SetUp();
        layOutPage();
        ModGlobal::ShowVideoController = true;
        for (const samplebook::SampleMedium& medium : samplebook::bookFolderMedia())
            put(medium.fileName, medium.bytes);
        put("box.ipv", "IPV|40|60|320|240|" + GetParam().video + "|");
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

    // Waits for the movie to move on from where it was started, letting the program run. One
    // that misses the second is watched a while longer, to tell a late start from none.
    static Outcome watch(fw::MoviePlayer& player, const std::string& failure) {
        Outcome run;
        const auto movedOn = [&] { return !failure.empty() || player.position() > 0; };
        fw::pumpUntil(movedOn, kMovesOnWithinMs);
        run.position = player.position();
        run.movedOn = failure.empty() && run.position > 0;
        run.failure = failure;
        if (!run.movedOn && failure.empty()) {
            const auto late = std::chrono::steady_clock::now();
            fw::pumpUntil(movedOn, kLateWatchMs);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - late);
            if (!failure.empty())
                run.failure = failure + " (later)";
            else if (player.position() > 0)
                run.failure = "moved on " + std::to_string(ms.count()) + " ms late";
            else
                run.failure = "still at the start " + std::to_string(ms.count()) + " ms later" +
                              (player.atEnd() ? ", ended there" : "");
        }
        return run;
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
        Outcome run = watch(player, failure);
        player.OpenFailed = reported;
        if (run.failure.empty() && !messages().empty())
            run.failure = messages().back();
        if (!player.videoViewCreated()) {
            run.movedOn = false;
            run.failure = "no picture: the player did not show";
        }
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
            run = watch(player, failure);
            player.OpenFailed = nullptr;
            if (!player.videoViewCreated()) {
                run.movedOn = false;
                run.failure = "no picture: the player did not show";
            }
        });
        clickHotSpot(GetParam().video);
        if (!shown)
            run.failure = "the video window did not show";
        return run;
    }
};

TEST_P(VideoEveryClick, PlaysAtEveryClick) {
    std::vector<std::string> misses;
    for (int attempt = 1; attempt <= kRuns; ++attempt) {
        // In place, every other click is the first of a new book window.
        const Outcome run =
            GetParam().place == Place::InPlace ? playInPlace(attempt % 2 == 1) : playInWindow();
        if (!run.movedOn)
            misses.push_back("run " + std::to_string(attempt) + ": at " +
                             std::to_string(run.position) + " s" +
                             (run.failure.empty() ? "" : ", " + run.failure));
    }
    EXPECT_TRUE(misses.empty()) << misses.size() << " of " << kRuns << " runs did not play:\n"
                                << ::testing::PrintToString(misses);
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
}

std::vector<VideoCase> sampleVideoCases() {
    std::vector<VideoCase> cases;
    for (const samplebook::SampleMedium& medium : samplebook::bookFolderMedia())
        if (medium.fileName.ends_with(".avi"))
            for (const Place place : {Place::InPlace, Place::VideoWindow})
                cases.push_back({medium.fileName, place});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<VideoCase>& info) {
    std::string name = info.param.place == Place::InPlace ? "InPlace_" : "InTheWindow_";
    for (const char c : info.param.video.substr(0, info.param.video.find('.')))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(SampleVideos, VideoEveryClick, ::testing::ValuesIn(sampleVideoCases()),
                         caseName);

} // namespace
