// The book window brought to rest before another action: where the movie player, its strip and
// the viewers are parked, which timers stop, and that the stop can run inside itself.
#include "support/HotSpotFixture.h"

#include "media/MediaStop.h"

#include "framework/controls/Canvas.h"
#include "framework/media/MoviePlayer.h"
#include "framework/web/HtmlViewer.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class MediaStop : public hotspottest::HotSpotFixture {
public:
    void SetUp() override {
        HotSpotFixture::SetUp();
        // Everything on the page, as while a movie and a box play.
        pages->mp()->setVisible(true);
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
        ModGlobal::CurFocusControl = 21;
    }
    std::vector<fw::Control*> inPlaceParts() const {
        return {pages->cnFlash(), pages->IP_Flash(), pages->cnFlashWin(), pages->IP_FlashWin()};
    }
};

TEST_F(MediaStop, EverythingComesToRestAndIsParkedOffThePage) {
    pages->HideMP = -1200;
    pages->RunningIPSAnim = true;
    pages->StopSoundVideo();

    EXPECT_FALSE(pages->mp()->Visible());
    EXPECT_EQ(pages->mp()->Top(), -1200);
    EXPECT_FALSE(pages->mp()->hasMovie());
    // The strip goes 500 further up, keeping its visibility: that top says "no strip shows".
    EXPECT_EQ(pages->cnVideoControls()->Top(), -1700);
    EXPECT_TRUE(pages->cnVideoControls()->Visible());
    // The in-page viewer lies at -1000 whatever HideMP is; the in-place parts at HideMP.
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
}

TEST_F(MediaStop, WithoutAnInPlaceShowTheViewersStayWhereTheyAre) {
    pages->RunningIPSAnim = false;
    pages->StopSoundVideo();
    EXPECT_TRUE(pages->cnFlash()->Visible());
    for (fw::Control* c : inPlaceParts())
        EXPECT_EQ(c->Top(), 200) << c->Name();
    EXPECT_TRUE(pages->IP_HTML()->Visible());
    EXPECT_EQ(pages->IP_HTML()->Top(), 150);
    EXPECT_FALSE(pages->IP_HTML()->Enabled()); // disabled all the same
    EXPECT_EQ(pages->cnVideoControls()->Top(), -1500);

    // The scroll's own call takes them down.
    pages->HideIPFlashViewer();
    EXPECT_FALSE(pages->cnFlash()->Visible());
    for (fw::Control* c : inPlaceParts())
        EXPECT_EQ(c->Top(), pages->HideMP) << c->Name();
    // Only the first frame decides: a hidden one leaves the second's visibility alone.
    pages->cnFlashWin()->setVisible(true);
    pages->HideIPFlashViewer();
    EXPECT_TRUE(pages->cnFlashWin()->Visible());
}

// The media are at rest once stopped, and each thing a stop ends, found running again, means
// they are not.
TEST_F(MediaStop, AtRestOnceStoppedAndNotWhileAnythingAStopEndsRuns) {
    EXPECT_FALSE(media::atRest(*pages));
    pages->StopSoundVideo();
    ASSERT_TRUE(media::atRest(*pages));
    const std::pair<const char*, std::function<void()>> running[] = {
        {"speech flag", [&] { ModGlobal::SpeakingFlag = true; }},
        {"clip timer", [&] { pages->ClipTimer()->setEnabled(true); }},
        {"in-place timer", [&] { pages->CheckExitTimer()->setEnabled(true); }},
        {"player shown", [&] { pages->mp()->setVisible(true); }},
        {"player on the page", [&] { pages->mp()->setTop(10); }},
        {"strip on the page", [&] { pages->cnVideoControls()->setTop(10); }},
        {"in-place show", [&] { pages->RunningIPSAnim = true; }},
        {"in-page viewer enabled", [&] { pages->IP_HTML()->setEnabled(true); }},
        {"answer field has the keys", [&] { ModGlobal::CurFocusControl = 3; }},
        {"web download running",
         [&] {
             ModGlobal::PageLoc = "http://127.0.0.1:9/book/";
             pages->StopWebDownload = false;
         }},
    };
    for (const auto& [what, start] : running) {
        start();
        EXPECT_FALSE(media::atRest(*pages)) << what;
        pages->StopSoundVideo();
        EXPECT_TRUE(media::atRest(*pages)) << what;
    }
}

TEST_F(MediaStop, OnlyAWebHostedBooksDownloadIsAskedToEnd) {
    for (const char* local : {"Local", "LOCAL", "local"}) {
        ModGlobal::PageLoc = local;
        pages->StopWebDownload = false;
        pages->StopSoundVideo();
        EXPECT_FALSE(pages->StopWebDownload) << local;
    }
    ModGlobal::PageLoc = "http://127.0.0.1:9/book/";
    pages->StopSoundVideo();
    EXPECT_TRUE(pages->StopWebDownload);
}

TEST_F(MediaStop, AStopRunInsideTheStopEndsTheSame) {
    pages->RunningIPSAnim = true;
    int nested = 0;
    // The stop lets pending events run once; one of them stops the media again.
    fw::defer([&] {
        ++nested;
        pages->cnVideoControls()->setTop(10);
        pages->StopSoundVideo();
    });
    pages->StopSoundVideo();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(fakes->speech->stops, 2);
    EXPECT_EQ(pages->cnVideoControls()->Top(), -1500);
    EXPECT_EQ(pages->mp()->Top(), -1000);
    EXPECT_FALSE(pages->RunningIPSAnim);
    EXPECT_FALSE(pages->CheckExitTimer()->Enabled());
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
}

TEST_F(MediaStop, AResultLeftOnTheClipboardIsStillTakenWhileTheStopLetsEventsRun) {
    // An in-place activity's timer is still on while the stop's events run: a result its tick
    // finds then is filed, and the timer is off afterwards all the same.
    ModGlobal::TrackFile = "None";
    fakes->clipboard->contents = "QVR|Show|3/4/26|9:00|4|3|75%|";
    fw::defer([&] { pages->CheckExitTimer_Action(*pages->CheckExitTimer()); });
    pages->StopSoundVideo();
    EXPECT_EQ(fakes->clipboard->contents, "");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("You correctly answered 3 out of 4 questions.", 0), 0u);
    EXPECT_FALSE(pages->CheckExitTimer()->Enabled());
}

} // namespace
