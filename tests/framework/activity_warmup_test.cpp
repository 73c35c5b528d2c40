// The activity player made ahead of need, offscreen: nothing is made until it is asked for and
// the program has been idle; an activity viewer takes it over and plays its movie there (drawing,
// title, the result record on the clipboard), a viewer of other pages leaves it; and until a
// movie's first frame an activity viewer shows its background colour, not white.
#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "FrameworkTest.h"

#include "framework/driver/TestDriver.h"
#include "samples/generator/SampleMovies.h"
#include "support/TestFiles.h"
#include "support/ViewerScripts.h"

#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using samplebook::FrontsMovieLayout;

class ActivityWarmup : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        if (fw::HTMLViewer::flashPlayerVersion().empty())
            GTEST_SKIP() << "the Flash player is not installed";
        viewer.DocumentComplete = [this](const std::string&, bool ok) {
            ++loads;
            lastOk = ok;
        };
    }
    void showAt(fw::HTMLViewer& shown, int width, int height) {
        shown.widget()->resize(width, height);
        shown.widget()->show();
    }
    QRgb pixel(QPoint at) { return viewer.widget()->grab().toImage().pixel(at) & 0xFFFFFF; }
    bool waitForColor(QPoint at, QRgb color, int timeoutMs = 30000) {
        return runEventsUntil([&] { return pixel(at) == (color & 0xFFFFFF); }, timeoutMs);
    }

    ScratchFolder folder{"warm"};
    fw::HTMLViewer viewer;
    int loads = 0;
    bool lastOk = false;
};

TEST_F(ActivityWarmup, NothingIsMadeUntilAskedAndTheProgramIsIdle) {
    runEventsFor(1500);
    EXPECT_FALSE(fw::HTMLViewer::webEngineLoaded());
    EXPECT_FALSE(fw::HTMLViewer::activityPlayerWarming());

    fw::HTMLViewer::warmActivityPlayerWhenIdle();
    EXPECT_TRUE(fw::HTMLViewer::activityPlayerWarming());
    // Keys pressed now and then keep the program busy: nothing is made meanwhile.
    QWidget target;
    for (int i = 0; i < 6; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QCoreApplication::sendEvent(&target, &press);
        runEventsFor(200);
    }
    EXPECT_FALSE(fw::HTMLViewer::webEngineLoaded());
    EXPECT_TRUE(runEventsUntil([] { return fw::HTMLViewer::activityPlayerWarm(); }, 60000));
    EXPECT_TRUE(fw::HTMLViewer::webEngineLoaded());
    EXPECT_FALSE(fw::HTMLViewer::activityPlayerWarming());
}

// What an activity viewer shows in the player made ahead: the movie alone, the page the
// activity window writes to frame a movie (the movie then sits inside the page's margin), or the
// activity's own page beside the movie (Windows-1252 text, read as the engine reads it).
enum class Shown { Movie, FramePage, OwnPage };
struct WarmShowCase {
    const char* name;
    Shown shown;
    const char* title;
    int margin;
};

class WarmShow : public ActivityWarmup, public testing::WithParamInterface<WarmShowCase> {};

TEST_P(WarmShow, AnActivityViewerPlaysItsMovieInThePlayerMadeAhead) {
    using L = FrontsMovieLayout;
    const WarmShowCase& shownCase = GetParam();
    fw::HTMLViewer::warmActivityPlayerWhenIdle();
    ASSERT_TRUE(runEventsUntil([] { return fw::HTMLViewer::activityPlayerWarm(); }, 60000));

    // A viewer of other pages leaves it where it is.
    fw::HTMLViewer pages;
    bool shown = false;
    pages.DocumentComplete = [&](const std::string&, bool) { shown = true; };
    pages.LoadPage("<html><body>a page</body></html>", "");
    ASSERT_TRUE(runEventsUntil([&] { return shown; }, 60000));
    EXPECT_TRUE(fw::HTMLViewer::activityPlayerWarm());

    const std::string movie = folder.put("fronts.swf", samplebook::frontsActivityMovie());
    viewer.setActivityViewer(true);
    const int m = shownCase.margin;
    showAt(viewer, L::width + 2 * m, L::height + 2 * m);
    switch (shownCase.shown) {
    case Shown::Movie:
        viewer.LoadPage(movie);
        break;
    case Shown::FramePage:
        viewer.LoadPage(R"(<!DOCTYPE html><html><script>window.tesselFramed = 1;</script><head>)"
                        R"(<title>WX1</title></head><body><iframe width="800" height="600" )"
                        R"(src="fronts.swf" frameborder="0"></iframe></body></html>)",
                        movie);
        break;
    case Shown::OwnPage:
        viewer.LoadPage(folder.put("fronts.htm",
                                   "<!DOCTYPE html><html><head><title>Fronts \x96 caf\xE9</title>"
                                   "<style>body { margin: 0; overflow: hidden }</style></head>"
                                   "<body><embed src=\"fronts.swf\" width=\"800\" height=\"600\">"
                                   "</body></html>"));
        break;
    }
    EXPECT_FALSE(fw::HTMLViewer::activityPlayerWarm());   // taken over
    EXPECT_TRUE(fw::HTMLViewer::activityPlayerWarming()); // the next one asked for
    ASSERT_TRUE(runEventsUntil([&] { return loads >= 1; }, 30000));
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.url().rfind("tessel://", 0), 0u) << viewer.url();
    const auto colour = [](samplebook::SwfColor c) { return qRgb(c.red, c.green, c.blue); };
    EXPECT_TRUE(waitForColor({m + L::coldFront.left + L::coldFront.width / 2,
                              m + L::coldFront.top + L::coldFront.height / 2},
                             colour(L::coldFrontColor)));
    EXPECT_TRUE(runEventsUntil([&] { return viewer.title() == shownCase.title; }));
    // No page was loaded: the page made ahead became the movie's or the frame page.
    EXPECT_EQ(support::viewerScript(viewer, "String(history.length)"), "1");
    // Only the one movie plays: the empty one the player was started with is gone.
    EXPECT_EQ(support::viewerScript(viewer,
                                    "String(document.querySelectorAll("
                                    "'ruffle-player, ruffle-embed, ruffle-object').length)"),
              "1");
    // The frame page's scripts ran; an own page's addresses resolve beside its file.
    if (shownCase.shown == Shown::FramePage) {
        EXPECT_EQ(support::viewerScript(viewer, "String(window.tesselFramed)"), "1");
    }
    if (shownCase.shown == Shown::OwnPage) {
        const std::string base = support::viewerScript(viewer, "document.baseURI");
        EXPECT_TRUE(base.ends_with("/fronts.htm")) << base;
        EXPECT_EQ(viewer.url(), base); // the viewer shows the file's address, as when loaded
    }

    // Its Finish button posts the result record, as in a page of its own.
    fw::TestDriver::click(viewer, m + L::finishButton.left + L::finishButton.width / 2,
                          m + L::finishButton.top + L::finishButton.height / 2);
    EXPECT_TRUE(runEventsUntil(
        [&] { return fakes->clipboard->contents.rfind("QVR|Fronts quiz|", 0) == 0; }, 30000))
        << fakes->clipboard->contents;
}

INSTANTIATE_TEST_SUITE_P(Shown, WarmShow,
                         testing::Values(WarmShowCase{"Movie", Shown::Movie, "fronts.swf", 0},
                                         WarmShowCase{"FramePage", Shown::FramePage, "WX1", 8},
                                         WarmShowCase{"OwnPage", Shown::OwnPage,
                                                      "Fronts \u2013 caf\u00e9", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An activity page with scripts of its own is loaded as itself, even with the player made ahead:
// a script writing the movie in as the page loads, and one waiting for the page's load, both run
// as in any page, and the movie plays.
TEST_F(ActivityWarmup, AnActivityPageWithScriptsOfItsOwnIsLoadedAsItself) {
    using L = FrontsMovieLayout;
    fw::HTMLViewer::warmActivityPlayerWhenIdle();
    ASSERT_TRUE(runEventsUntil([] { return fw::HTMLViewer::activityPlayerWarm(); }, 60000));
    folder.put("fronts.swf", samplebook::frontsActivityMovie());
    const std::string page = folder.put(
        "fronts.htm", "<!DOCTYPE html><html><head><title>Fronts</title>"
                      "<style>body { margin: 0; overflow: hidden }</style></head>"
                      "<body onload=\"window.tesselLoaded = 1\"><script>document.write("
                      "'<embed src=\"fronts.swf\" width=\"800\" height=\"600\">');</script>"
                      "</body></html>");
    viewer.setActivityViewer(true);
    showAt(viewer, L::width, L::height);
    viewer.LoadPage(page);
    ASSERT_TRUE(runEventsUntil([&] { return loads >= 1; }, 30000));
    EXPECT_TRUE(lastOk);
    const auto colour = [](samplebook::SwfColor c) { return qRgb(c.red, c.green, c.blue); };
    EXPECT_TRUE(waitForColor(
        {L::coldFront.left + L::coldFront.width / 2, L::coldFront.top + L::coldFront.height / 2},
        colour(L::coldFrontColor)));
    EXPECT_EQ(support::viewerScript(viewer, "String(window.tesselLoaded)"), "1");
    const std::string address = support::viewerScript(viewer, "document.URL");
    EXPECT_TRUE(address.ends_with("/fronts.htm")) << address;
    EXPECT_EQ(viewer.url(), address);
}

// A Flash player that never draws: the page stays as it is before a movie's first frame.
class BeforeTheFirstFrame : public ActivityWarmup,
                            public testing::WithParamInterface<std::optional<fw::Color>> {
protected:
    void SetUp() override {
        ActivityWarmup::SetUp();
        if (IsSkipped())
            return;
        setenv("TESSEL_FLASH_PLAYER_FOLDER", player.path().c_str(), 1);
        player.put("ruffle.js", "/* a player that never draws */\n");
    }
    void TearDown() override {
        unsetenv("TESSEL_FLASH_PLAYER_FOLDER");
        ActivityWarmup::TearDown();
    }
    ScratchFolder player{"silent-player"};
};

TEST_P(BeforeTheFirstFrame, TheViewerShowsItsBackColorElseWhite) {
    const std::optional<fw::Color> colour = GetParam();
    const QRgb expected =
        colour ? qRgb(colour->red, colour->green, colour->blue) : qRgb(255, 255, 255);
    const std::string movie = folder.put("wind.swf", samplebook::windMovie());
    viewer.setActivityViewer(true);
    viewer.setBackColor(colour);
    showAt(viewer, 320, 130);
    for (const bool madeAhead : {false, true}) {
        if (madeAhead) {
            // The page made ahead never says its player started: the movie waits in it, and
            // the viewer takes it over in place of the view it has.
            fw::HTMLViewer::warmActivityPlayerWhenIdle();
            runEventsFor(2500);
            ASSERT_FALSE(fw::HTMLViewer::activityPlayerWarm());
        }
        viewer.LoadPage(movie);
        EXPECT_TRUE(waitForColor({160, 65}, expected)) << madeAhead << " " << pixel({160, 65});
        runEventsFor(500);
        EXPECT_EQ(pixel({160, 65}), expected & 0xFFFFFF) << madeAhead;
        EXPECT_EQ(pixel({2, 2}), expected & 0xFFFFFF) << madeAhead;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, BeforeTheFirstFrame,
                         testing::Values(std::optional<fw::Color>(fw::Color::rgb(0x33, 0x66, 0x99)),
                                         std::optional<fw::Color>()),
                         [](const auto& info) {
                             return std::string(info.param ? "BackColor" : "NoBackColor");
                         });

} // namespace
