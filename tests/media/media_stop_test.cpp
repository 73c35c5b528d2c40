// The media brought to rest before another action: where the movie player, its strip and the
// viewers are parked, which timers stop, and that the stop can run inside itself. Over a bare
// window holding only the media controls and a host that records what it is asked.
#include "support/OverlayWindow.h"
#include "support/PageFixture.h"
#include "support/RecordingHosts.h"

#include "media/InPlaceResults.h"
#include "media/MediaStop.h"

#include "framework/controls/Canvas.h"
#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class MediaStop : public pagetest::PageFixture {
public:
    void SetUp() override {
        PageFixture::SetUp();
        window = fw::makeWindow<overlaytest::OverlayWindow>();
        window->Show();
        host = std::make_unique<overlaytest::RecordingMediaHost>(*window);
        // Everything on the page, as while a movie and a box play.
        c().mp->setVisible(true);
        c().mp->setTop(120);
        c().cnVideoControls->setVisible(true);
        c().cnVideoControls->setTop(300);
        for (fw::Control* part : inPlaceParts()) {
            part->setVisible(true);
            part->setTop(200);
        }
        c().IP_HTML->setVisible(true);
        c().IP_HTML->setEnabled(true);
        c().IP_HTML->setTop(150);
        c().ClipTimer->setEnabled(true);
        c().CheckExitTimer->setEnabled(true);
        ModGlobal::SpeakingFlag = true;
        ModGlobal::CurFocusControl = 21;
    }
    void TearDown() override {
        host.reset();
        pagetest::closeEveryWindow();
        PageFixture::TearDown();
    }

    const media::MediaControls& c() const { return window->mediaControls(); }
    book::ReadingState& state() { return host->state; }
    void stop() { media::StopSoundVideo(*host); }
    std::vector<fw::Control*> inPlaceParts() const {
        return {c().cnFlash, c().IP_Flash, c().cnFlashWin, c().IP_FlashWin};
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes->messageBoxes->shown)
            texts.push_back(shown.text);
        return texts;
    }
    long asked(const std::string& request) const {
        return std::count(host->asked.begin(), host->asked.end(), request);
    }

    overlaytest::OverlayWindow* window = nullptr;
    std::unique_ptr<overlaytest::RecordingMediaHost> host;
};

TEST_F(MediaStop, EverythingComesToRestAndIsParkedOffThePage) {
    bool failureReported = false;
    c().mp->OpenFailed = [&](const std::string&) { failureReported = true; };
    state().HideMP = -1200;
    state().RunningIPSAnim = true;
    stop();

    EXPECT_FALSE(c().mp->Visible());
    EXPECT_EQ(c().mp->Top(), -1200);
    EXPECT_FALSE(c().mp->hasMovie());
    // A movie failing from now on belongs to the next medium: the stop drops the report.
    EXPECT_FALSE(c().mp->OpenFailed);
    EXPECT_FALSE(failureReported);
    // The strip goes 500 further up, keeping its visibility: that top says "no strip shows".
    EXPECT_EQ(c().cnVideoControls->Top(), -1700);
    EXPECT_TRUE(c().cnVideoControls->Visible());
    // The in-page viewer lies at -1000 whatever HideMP is; the in-place parts at HideMP.
    EXPECT_FALSE(c().IP_HTML->Visible());
    EXPECT_EQ(c().IP_HTML->Top(), -1000);
    EXPECT_FALSE(c().IP_HTML->Enabled());
    for (fw::Control* part : inPlaceParts())
        EXPECT_EQ(part->Top(), -1200) << part->Name();
    EXPECT_FALSE(c().cnFlash->Visible());
    EXPECT_FALSE(c().cnFlashWin->Visible());
    EXPECT_FALSE(state().RunningIPSAnim);
    // Each viewer taken off the page gives the page canvas the focus.
    EXPECT_EQ(asked("focus page"), 2);

    EXPECT_FALSE(c().ClipTimer->Enabled());
    EXPECT_FALSE(c().CheckExitTimer->Enabled());
    EXPECT_EQ(fakes->speech->stops, 1);
    EXPECT_FALSE(ModGlobal::SpeakingFlag);
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(MediaStop, WithoutAnInPlaceShowTheViewersStayWhereTheyAre) {
    state().RunningIPSAnim = false;
    stop();
    EXPECT_TRUE(c().cnFlash->Visible());
    for (fw::Control* part : inPlaceParts())
        EXPECT_EQ(part->Top(), 200) << part->Name();
    EXPECT_TRUE(c().IP_HTML->Visible());
    EXPECT_EQ(c().IP_HTML->Top(), 150);
    EXPECT_FALSE(c().IP_HTML->Enabled()); // disabled all the same
    EXPECT_EQ(c().cnVideoControls->Top(), -1500);
    EXPECT_EQ(asked("focus page"), 0);

    // The scroll's own call takes them down.
    media::HideIPFlashViewer(*host);
    EXPECT_FALSE(c().cnFlash->Visible());
    for (fw::Control* part : inPlaceParts())
        EXPECT_EQ(part->Top(), state().HideMP) << part->Name();
    // Only the first frame decides: a hidden one leaves the second's visibility alone.
    c().cnFlashWin->setVisible(true);
    media::HideIPFlashViewer(*host);
    EXPECT_TRUE(c().cnFlashWin->Visible());
}

// The media are at rest once stopped, and each thing a stop ends, found running again, means
// they are not.
TEST_F(MediaStop, AtRestOnceStoppedAndNotWhileAnythingAStopEndsRuns) {
    EXPECT_FALSE(media::atRest(*host));
    stop();
    ASSERT_TRUE(media::atRest(*host));
    const std::pair<const char*, std::function<void()>> running[] = {
        {"speech flag", [&] { ModGlobal::SpeakingFlag = true; }},
        {"clip timer", [&] { c().ClipTimer->setEnabled(true); }},
        {"in-place timer", [&] { c().CheckExitTimer->setEnabled(true); }},
        {"player shown", [&] { c().mp->setVisible(true); }},
        {"player on the page", [&] { c().mp->setTop(10); }},
        {"strip on the page", [&] { c().cnVideoControls->setTop(10); }},
        {"in-place show", [&] { state().RunningIPSAnim = true; }},
        {"in-page viewer enabled", [&] { c().IP_HTML->setEnabled(true); }},
        {"answer field has the keys", [&] { ModGlobal::CurFocusControl = 3; }},
        {"web download running",
         [&] {
             ModGlobal::PageLoc = "http://127.0.0.1:9/book/";
             state().StopWebDownload = false;
         }},
    };
    for (const auto& [what, start] : running) {
        start();
        EXPECT_FALSE(media::atRest(*host)) << what;
        stop();
        EXPECT_TRUE(media::atRest(*host)) << what;
    }
}

TEST_F(MediaStop, OnlyAWebHostedBooksDownloadIsAskedToEnd) {
    for (const char* local : {"Local", "LOCAL", "local"}) {
        ModGlobal::PageLoc = local;
        state().StopWebDownload = false;
        stop();
        EXPECT_FALSE(state().StopWebDownload) << local;
    }
    ModGlobal::PageLoc = "http://127.0.0.1:9/book/";
    stop();
    EXPECT_TRUE(state().StopWebDownload);
}

TEST_F(MediaStop, AStopRunInsideTheStopEndsTheSame) {
    state().RunningIPSAnim = true;
    int nested = 0;
    // The stop lets pending events run once; one of them stops the media again.
    fw::defer([&] {
        ++nested;
        c().cnVideoControls->setTop(10);
        stop();
    });
    stop();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(fakes->speech->stops, 2);
    EXPECT_EQ(c().cnVideoControls->Top(), -1500);
    EXPECT_EQ(c().mp->Top(), -1000);
    EXPECT_FALSE(state().RunningIPSAnim);
    EXPECT_FALSE(c().CheckExitTimer->Enabled());
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
}

TEST_F(MediaStop, AResultLeftOnTheClipboardIsStillTakenWhileTheStopLetsEventsRun) {
    // An in-place activity's timer is still on while the stop's events run: a result its tick
    // finds then is filed, and the timer is off afterwards all the same.
    ModGlobal::TrackFile = "None";
    fakes->clipboard->contents = "QVR|Show|3/4/26|9:00|4|3|75%|";
    fw::defer([&] { media::CheckExitTimer_Action(*host); });
    stop();
    EXPECT_EQ(fakes->clipboard->contents, "");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("You correctly answered 3 out of 4 questions.", 0), 0u);
    EXPECT_FALSE(c().CheckExitTimer->Enabled());
}

} // namespace
