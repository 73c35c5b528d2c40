// The hot spots of a web-hosted book, over a stand-in for the book window, whose files come from
// its server into the book folder on first use: fetches and their failures (404, 500), copies of
// no bytes fetched again, a fetch stopped by another click, and the packaged-media fall-back when
// the server lacks a movie.
#include "HotSpotHostTest.h"
#include "support/LoopbackHttpServer.h"

#include "app/TaggedControls.h"
#include "media/FlashVidrel.h"
#include "media/MediaControls.h"

#include "framework/core/EventLoop.h"
#include "framework/graphics/Picture.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class WebBookActions : public hotspottest::HotSpotHostTest {
public:
    void SetUp() override {
        HotSpotHostTest::SetUp();
        host->view.toolbarBottom = 24;
        host->view.toolbarHeight = 24;
        ModGlobal::PageLoc = server.url("/book/");
    }
    int fetches(const std::string& name) const { return server.requestsFor("/book/" + name); }
    fs::path cached(const std::string& name) const { return appFolder / "Book" / name; }
    std::string fetchError(const std::string& status, const std::string& name) const {
        return "Error during HTTP file transfer: " + status +
               "\nFile: " + server.url("/book/" + name);
    }
    const media::MediaControls& media() const { return window->mediaControls(); }
    LoopbackHttpServer server;
};

TEST_F(WebBookActions, FilesAreFetchedOnceAndCopiesOfNoBytesAgain) {
    server.route("/book/wind.wav", {200, "RIFF wind"});
    clickHotSpot("wind.wav");
    EXPECT_EQ(readFileBytes(cached("wind.wav")), "RIFF wind");
    EXPECT_EQ(media().mp->moviePath(), cached("wind.wav").string());
    clickHotSpot("wind.wav");
    EXPECT_EQ(fetches("wind.wav"), 1);

    put("wind.wav", "");
    clickHotSpot("wind.wav");
    EXPECT_EQ(fetches("wind.wav"), 2);
    EXPECT_EQ(readFileBytes(cached("wind.wav")), "RIFF wind");

    // A question bank that is there is never fetched again, even empty. (A title, a header and
    // two questions: a quiz asks all but one.)
    const std::string bank = "Quiz\r\nHeader|\r\n|TF|q|T|F|||T||r|\r\n|TF|q2|T|F|||F||r|";
    server.route("/book/chap2.qiz", {200, ModGlobal::scrambleText(bank)});
    // The quiz window's strip pictures are in the book folder (unreadable ones: named buttons).
    for (const std::string picture :
         {"btnqClose.png", "btnqBack.png", "btnqNext.png", "btnqCheck.png", "btnqStudy.png"})
        put(picture, "not a picture");
    if (!fs::exists(cached("buttonbar.png")))
        put("buttonbar.png", "not a picture");
    for (int opening = 1; opening <= 2; ++opening) {
        const auto watch = closeWhenShown("Quiz");
        clickHotSpot("chap2.qiz");
    }
    EXPECT_EQ(fetches("chap2.qiz"), 1);
    EXPECT_EQ(ModGlobal::QuizText, bank);
    EXPECT_TRUE(messages().empty());
}

TEST_F(WebBookActions, AFailedFetchReportsItselfAndTheActionEndsQuietly) {
    server.route("/book/broken.mp3", {500, "server trouble"});
    clickHotSpot("missing.wav");
    clickHotSpot("broken.mp3");
    EXPECT_EQ(messages(),
              (Texts{fetchError("404 (the server does not have this file)", "missing.wav"),
                     fetchError("HTTP 500", "broken.mp3")}));
    EXPECT_FALSE(fs::exists(cached("missing.wav")));
    EXPECT_FALSE(fs::exists(cached("broken.mp3")));
    EXPECT_FALSE(media().mp->hasMovie());
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_EQ(ModGlobal::ButtonInUse, "");

    // While the Temporary folder cannot be written nothing is fetched.
    ModGlobal::WriteOKTemporary = false;
    clickHotSpot("missing.wav");
    EXPECT_EQ(fetches("missing.wav"), 1);
}

TEST_F(WebBookActions, AnotherClickStopsAFetchThatWaits) {
    server.route("/book/slow.wav", HttpRoute::stall());
    fw::defer([this] { clickHotSpot("Stopped.MSG", 1); }, 300);
    clickHotSpot("slow.wav");
    EXPECT_EQ(messages(), (Texts{"Stopped"}));
    EXPECT_FALSE(fs::exists(cached("slow.wav")));
    EXPECT_FALSE(media().mp->hasMovie());
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_TRUE(hotSpot(1)->Enabled());
}

TEST_F(WebBookActions, AMovieTheServerLacksFallsBackToItsPackageAndAssets) {
    server.route("/book/lab3.KVS", {200, "|intro.wav|title.bmp|clip.avi|"});
    server.route("/book/intro.wav", {200, "RIFF"});
    server.route("/book/title.PNG", {200, fw::Picture::create(2, 2)->pngBytes()});
    put("clip.avi", "");
    server.route("/book/clip.avi", {200, "AVI"});
    clickHotSpot("lab3.KVS");
    // The movie first (quietly missing), then the package, then its assets pattern by pattern.
    EXPECT_EQ(server.requests(), (Texts{"/book/lab3.swf", "/book/lab3.KVS", "/book/title.PNG",
                                        "/book/intro.wav", "/book/clip.avi"}));
    EXPECT_EQ(readFileBytes(cached("clip.avi")), "AVI");
    EXPECT_FALSE(fs::exists(cached("lab3.swf")));
    // A web-hosted book never hands anything to a player from its folder.
    EXPECT_EQ(messages(), (Texts{"This activity needs the player MacXVidrel, which runs only "
                                 "from a book on this computer."}));
    EXPECT_TRUE(fakes->launcher->launched.empty());
    EXPECT_FALSE(media().ClipTimer->Enabled());
    EXPECT_FALSE(host->state.StopWebDownload);

    // A movie the server has plays in the activity window.
    server.route("/book/fronts.swf", {200, "FWS movie"});
    clickHotSpot("fronts.SWF");
    EXPECT_NE(fw::Implicit<media::FlashVidrel>::ifOpen(), nullptr);
    EXPECT_EQ(fetches("fronts.SWF"), 0);
}

// An in-place show whose server has neither its Flash file nor its package says which files
// could not be fetched, not that a player is missing; with the package there, it is the player
// that cannot run from a web-hosted book.
TEST_F(WebBookActions, AnInPlaceShowTheServerLacksNamesItsFiles) {
    put("show.ips", "IPS|100|200|320|240|show.swf|");
    host->view.page = fw::Rect{10, 60, 800, 1040};
    clickHotSpot("show.ips");
    EXPECT_EQ(messages(),
              (Texts{fetchError("404 (the server does not have this file)", "show.kvs"),
                     "This show cannot be played: its file show.swf (or its package show.kvs) "
                     "could not be fetched."}));
    EXPECT_TRUE(fakes->launcher->launched.empty());

    server.route("/book/show.kvs", {200, "package"});
    clickHotSpot("show.ips");
    EXPECT_EQ(messages().back(), "This activity needs the player MacXVidrel, which runs only "
                                 "from a book on this computer.");
    EXPECT_TRUE(fakes->launcher->launched.empty());
}

TEST_F(WebBookActions, AStopDuringThePackageFetchEndsTheActionWithoutAPlayer) {
    server.route("/book/lab4.KVS", HttpRoute::stall());
    fw::defer([this] { clickHotSpot("Stopped.MSG", 1); }, 400);
    clickHotSpot("lab4.KVS");
    EXPECT_EQ(server.requests(), (Texts{"/book/lab4.swf", "/book/lab4.KVS"}));
    EXPECT_EQ(messages(), (Texts{"Stopped"}));
    EXPECT_FALSE(host->state.StopWebDownload);
}

} // namespace
