// Flash movies in a real viewer, offscreen: the generated activities draw and post their results
// records through the clipboard; movies that cannot play show the failure page; a viewer that
// is not an activity viewer keeps the clipboard; the player's pages read nothing outside their
// folder.
#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "FrameworkTest.h"

#include "framework/driver/TestDriver.h"
#include "framework/private/ContentScheme.h"
#include "samples/generator/SampleMovies.h"
#include "samples/generator/SwfWriter.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"
#include "support/ViewerScripts.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>

namespace {

using samplebook::FrontsMovieLayout;
using samplebook::QuickCheckMovieLayout;
using samplebook::SwfColor;
using samplebook::SwfRect;

// The layer's log lines about Flash content, while the object lives.
class FlashLog {
public:
    // The slot is filled before the handler goes in, because Qt calls a plain function that can
    // reach this object only through current(). At most one FlashLog may live at a time: a second
    // would take over the slot, and the first to end would empty it for both.
    FlashLog() {
        current() = this;
        previous_ = qInstallMessageHandler(&FlashLog::handle);
    }
    // The former handler comes back first. A message arriving between the two steps then still
    // goes to it, while handle() with an empty slot would drop the message.
    ~FlashLog() {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    // Substring match over the lines kept so far. It takes the lock because Qt may call a message
    // handler from any thread.
    bool has(const QString& text) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const QString& line) { return line.contains(text); });
    }

private:
    static FlashLog*& current() {
        static FlashLog* log = nullptr;
        return log;
    }
    // Lines of the "tessel.flash" category are kept and go no further; others pass on to the
    // handler that was there before. The category pointer may be null, so it is tested before it
    // is compared.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        FlashLog* log = current();
        if (log && context.category && QByteArray(context.category) == "tessel.flash") {
            std::lock_guard lock(log->mutex_);
            log->lines_.push_back(text);
            return;
        }
        if (log && log->previous_)
            log->previous_(type, context, text);
    }
    QtMessageHandler previous_ = nullptr;
    // Mutable so that the const has() can lock it too.
    mutable std::mutex mutex_;
    QStringList lines_;
};

// The viewer reports to the tests through loads, lastUrl and lastOk, which its DocumentComplete
// callback fills while the event loop runs. Two clipboards are in play: the framework's fake one
// in fakes->clipboard, and the system one behind QApplication.
class FlashViewer : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The system clipboard outlives a single test, so text left by an earlier one could pass
        // for a record posted in this one.
        QApplication::clipboard()->clear();
        viewer.DocumentComplete = [this](const std::string& url, bool ok) {
            ++loads;
            lastUrl = url;
            lastOk = ok;
        };
    }

    // Sized before it is shown, so that widget pixels match the movie's own coordinates one to one
    // and the layout's points can be used for sampling.
    void showAt(int width, int height) {
        viewer.widget()->resize(width, height);
        viewer.widget()->show();
    }
    // Waits for the first completed load of the test. Once loads is 1 it returns true at once, so
    // it cannot be used to wait for a second page.
    bool waitForLoad() {
        return runEventsUntil([&] { return loads >= 1; }, 60000);
    }
    std::string script(const std::string& code) { return support::viewerScript(viewer, code); }
    static QRgb rgb(SwfColor c) { return qRgb(c.red, c.green, c.blue); }
    static QPoint centre(SwfRect r) { return {r.left + r.width / 2, r.top + r.height / 2}; }
    static QPoint point(samplebook::SwfPoint p) { return {p.x, p.y}; }
    // Waits until the viewer shows `color` at `at` (widget pixels); what it showed last.
    QRgb waitForColor(QPoint at, SwfColor color, int timeoutMs = 30000) {
        // Each pass grabs the widget afresh and compares 24 bits, leaving out alpha. For {255, 0,
        // 0}, rgb() gives 0xFFFF0000, and both sides are compared as 0x00FF0000.
        QRgb seen = 0;
        runEventsUntil(
            [&] {
                seen = viewer.widget()->grab().toImage().pixel(at) & 0xFFFFFF;
                return seen == (rgb(color) & 0xFFFFFF);
            },
            timeoutMs);
        // Full alpha is put back so the result compares equal to rgb(). After a timeout this is
        // the last colour seen, which the failing check then prints.
        return seen | 0xFF000000;
    }
    // Looks at the framework's fake clipboard; the system clipboard is checked separately where it
    // matters.
    bool waitForClipboard(const std::function<bool(const std::string&)>& holds,
                          int timeoutMs = 30000) {
        return runEventsUntil([&] { return holds(fakes->clipboard->contents); }, timeoutMs);
    }

    // Declared before the viewer, hence destroyed after it: the folder is still there while the
    // viewer shuts down.
    ScratchFolder folder{"flash"};
    fw::HTMLViewer viewer;
    int loads = 0;
    std::string lastUrl;
    bool lastOk = false;
};

// The whole text must match, from QVR to the closing bar. Date and time are open in their digits,
// since they depend on when the test runs; the last three fields are fixed, 80 being 4 out of 5 in
// percent.
const QRegularExpression
    kFrontsRecord(R"(^QVR\|Fronts quiz\|\d{1,2}/\d{1,2}/\d{4}\|\d{1,2}:\d{2}\|5\|4\|80\|$)");

TEST_F(FlashViewer, ActivityMovieDrawsAndItsFinishButtonPostsTheRecord) {
    using L = FrontsMovieLayout;
    const std::string movie = folder.put("fronts.swf", samplebook::frontsActivityMovie());
    viewer.setActivityViewer(true);
    showAt(L::width, L::height);
    viewer.LoadPage(movie);
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.title(), "fronts.swf");
    EXPECT_EQ(viewer.url().rfind("tessel://", 0), 0u) << viewer.url();

    // The stage fills the viewer at its own size: each shape where the movie draws it.
    EXPECT_EQ(waitForColor(centre(L::coldFront), L::coldFrontColor), rgb(L::coldFrontColor));
    EXPECT_EQ(waitForColor(centre(L::warmFront), L::warmFrontColor), rgb(L::warmFrontColor));
    EXPECT_EQ(waitForColor({10, 120}, L::background), rgb(L::background));
    // The button's label lies over its centre; this point of it is plain.
    EXPECT_EQ(waitForColor(point(L::finishPlain), L::finishColor), rgb(L::finishColor));
    // Gives a record posted too early the time to arrive; without the wait the empty clipboard
    // would prove little.
    runEventsFor(500);
    EXPECT_EQ(fakes->clipboard->contents, "") << "nothing is posted before Finish";

    // A click on Finish, as the test driver gives a person's click.
    const QPoint finish = centre(L::finishButton);
    fw::TestDriver::click(viewer, finish.x(), finish.y());
    ASSERT_TRUE(waitForClipboard([](const std::string& text) { return !text.empty(); }));
    const QString record = QString::fromStdString(fakes->clipboard->contents);
    EXPECT_TRUE(kFrontsRecord.match(record).hasMatch()) << record.toStdString();
    // The engine wrote it to the system clipboard too: the page may, in an activity viewer.
    EXPECT_TRUE(runEventsUntil([&] { return QApplication::clipboard()->text() == record; }));

    // Stopped, the viewer serves the movie's folder no more.
    const QUrl shown(QString::fromStdString(viewer.url()));
    // The address was read while the movie was still shown, so the request below asks for
    // something that was being served a moment ago.
    viewer.stopMovie();
    // The request is answered directly, with no page involved, so NotFound speaks for the folder's
    // serving itself and not for what a page made of it.
    EXPECT_EQ(fw::detail::answerRequest(shown).kind, fw::detail::ServedReply::Kind::NotFound);
}

// The ways a movie reaches the player: the file itself, a page file that embeds it, page text
// that embeds it.
enum class MovieForm { File, PageFile, PageText };

class FlashViewerForms : public FlashViewer, public testing::WithParamInterface<MovieForm> {};

TEST_P(FlashViewerForms, MovieThatPostsOnItsOwnPlaysAndPosts) {
    using L = QuickCheckMovieLayout;
    folder.put("quickcheck.swf", samplebook::quickCheckMovie());
    // The zero margin puts the embedded movie in the widget's top left corner, so the point
    // sampled below is the same for a bare movie and for a page around it.
    const std::string page = "<!DOCTYPE html><html><head><title>Quick check</title></head><body "
                             "style='margin:0'><embed src='quickcheck.swf' width='400' "
                             "height='300'></body></html>";
    viewer.setActivityViewer(true);
    showAt(L::width, L::height);
    switch (GetParam()) {
    case MovieForm::File:
        viewer.LoadPage(folder.file("quickcheck.swf"));
        break;
    case MovieForm::PageFile:
        // The space in the file name is part of the case: the page must load although its name
        // needs escaping in an address.
        viewer.LoadPage(folder.put("check page.htm", page));
        break;
    case MovieForm::PageText:
        // No index.htm is written. The path only says where the text belongs, so that the relative
        // quickcheck.swf is found in the folder.
        viewer.LoadPage(page, folder.file("index.htm"));
        break;
    }
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(waitForColor(point(L::panelPlain), L::panelColor), rgb(L::panelColor));
    ASSERT_TRUE(waitForClipboard([](const std::string& text) { return !text.empty(); }));
    EXPECT_TRUE(QRegularExpression(R"(^QVR\|Quick check\|[0-9/]+\|[0-9:]+\|3\|3\|100\|$)")
                    .match(QString::fromStdString(fakes->clipboard->contents))
                    .hasMatch())
        << fakes->clipboard->contents;
}

// The names become part of the test names, where googletest takes letters, digits and underscores
// and wants no duplicates. The return after the switch is reached by none of the three forms.
INSTANTIATE_TEST_SUITE_P(Forms, FlashViewerForms,
                         testing::Values(MovieForm::File, MovieForm::PageFile, MovieForm::PageText),
                         [](const auto& info) {
                             switch (info.param) {
                             case MovieForm::File:
                                 return std::string("MovieFile");
                             case MovieForm::PageFile:
                                 return std::string("PageFile");
                             case MovieForm::PageText:
                                 return std::string("PageText");
                             }
                             return std::string();
                         });

// A movie that puts a record on the clipboard, then says so through fscommand.
std::string recordThenFsCommandMovie() {
    samplebook::SwfMovie movie(200, 100, 12);
    movie.setBackground({255, 255, 255});
    samplebook::SwfScript script;
    // The clipboard action takes its text from the script's stack, so the push has to come first.
    script.push("QVR|Sneaky|1/2/2025|3:04|1|1|100|").setClipboardFromStack();
    // Runs after the clipboard action in the same script. Once "posted record sent" is logged, the
    // write has already been tried, and an empty clipboard means it had no effect.
    script.getUrl("FSCommand:posted", "record sent").stop();
    movie.doAction(script);
    movie.showFrame();
    return movie.bytes();
}

TEST_F(FlashViewer, OnlyAnActivityViewerLetsAMovieWriteTheClipboard) {
    const std::string movie = folder.put("sneaky.swf", recordThenFsCommandMovie());
    // The order matters: neither clipboard is cleared between the passes, so the viewer that must
    // leave them empty goes first.
    for (const bool activity : {false, true}) {
        SCOPED_TRACE(activity ? "activity viewer" : "other viewer");
        // A new log for each pass, so the line from the first movie cannot end the wait for the
        // second.
        FlashLog log;
        fw::HTMLViewer other;
        other.setActivityViewer(activity);
        EXPECT_EQ(other.activityViewer(), activity);
        other.widget()->resize(200, 100);
        other.widget()->show();
        other.LoadPage(movie);
        // The movie ran its frame: its fscommand is logged.
        ASSERT_TRUE(runEventsUntil([&] { return log.has("posted record sent"); }, 30000));
        // The write may reach the clipboards a little after the log line.
        runEventsFor(300);
        const auto* view = other.widget()->findChild<QWebEngineView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->page()->settings()->testAttribute(
                      QWebEngineSettings::JavascriptCanAccessClipboard),
                  activity);
        const std::string expected = activity ? "QVR|Sneaky|1/2/2025|3:04|1|1|100|" : "";
        EXPECT_EQ(fakes->clipboard->contents, expected);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
    }
}

TEST_F(FlashViewer, MoviesReachNoNetwork) {
    LoopbackHttpServer server;
    // The server has a real movie to give, so a player that asked for the level would get a proper
    // answer and leave a request on record.
    server.route("/level.swf", {200, samplebook::stopFlashMovie()});
    samplebook::SwfMovie movie(200, 100, 12);
    samplebook::SwfScript script;
    script.getUrl(server.url("/navigate"), "_self");
    script.getUrl(server.url("/window"), "_blank");
    script.getUrl(server.url("/level.swf"), "_level1");
    // Comes last in the script: when its line is logged, the three network addresses before it
    // have been tried.
    script.getUrl("FSCommand:tried", "the network").stop();
    movie.doAction(script);
    movie.showFrame();
    FlashLog log;
    showAt(200, 100);
    viewer.LoadPage(folder.put("reach.swf", movie.bytes()));
    ASSERT_TRUE(runEventsUntil([&] { return log.has("tried the network"); }, 30000));
    // Time for a late request to reach the server before its list is read.
    runEventsFor(1500);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(server.requests().empty()) << server.requests().front();
    // The window address was not handed to the system's browser either, and the title below shows
    // that "_self" did not replace the movie.
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
    EXPECT_EQ(viewer.title(), "reach.swf");
}

TEST_F(FlashViewer, ExternalInterfaceCallsAreLogged) {
    FlashLog log;
    // No movie is embedded here; the script below makes the call in the player's place.
    viewer.LoadPage("<html><body><p>lab.swf</p></body></html>", folder.file("index.htm"));
    ASSERT_TRUE(waitForLoad());
    // The form in which the player calls a page function for a movie's ExternalInterface.call.
    EXPECT_EQ(script("window.reportScore = function (a, b) { return a * 2; };"
                     "String(new Function('return (reportScore)(...arguments);')(4, 'of 5'))"),
              "8");
    // The log line is the function's name and its arguments as a JSON array. The call itself still
    // goes through: 4 * 2 gives the 8 above.
    EXPECT_TRUE(runEventsUntil([&] { return log.has("reportScore [4,\"of 5\"]"); }));
    // Functions built from other text keep working as usual.
    EXPECT_EQ(script("String(new Function('return 3')())"), "3");
}

struct UnplayableCase {
    // Serves as the test's name and as the file's name, so it must be made of letters and digits
    // and differ between cases.
    const char* name;
    std::string bytes; // "" with `missing`: no file at all
    bool missing = false;
    // Points the player folder at an empty one for this case.
    bool noPlayer = false;
};

// The movies here carry no texts: the cases are made before the application (and its fonts).
std::string halfOf(const std::string& movie) {
    // The header survives with the full length it declares, so the file ends before its own header
    // says it should.
    return movie.substr(0, movie.size() / 2);
}

std::string spoiledZlibMovie() {
    // The first 8 bytes are the header, which stays uncompressed in either form; the body starts
    // at byte 8. qCompress puts a 4-byte length before the zlib stream, which mid(4) takes off.
    const std::string plain = samplebook::stopFlashMovie();
    QByteArray packed = qCompress(QByteArray::fromStdString(plain.substr(8))).mid(4);
    // Starting at byte 10 leaves the 2-byte zlib header whole, so the stream looks right at first
    // and fails while it is unpacked.
    for (qsizetype i = 10; i < packed.size(); i += 3)
        packed[i] = char(packed[i] ^ 0x5A);
    // The CWS signature announces a zlib body. Bytes 3 to 7, version and unpacked length, are kept
    // from the plain movie and still hold.
    return "CWS" + plain.substr(3, 5) + packed.toStdString();
}

class FlashViewerUnplayable : public FlashViewer,
                              public testing::WithParamInterface<UnplayableCase> {};

TEST_P(FlashViewerUnplayable, ShowsTheFailurePageAndPostsNothing) {
    const UnplayableCase& c = GetParam();
    const std::string name = std::string(c.name) + ".swf";
    const std::string path = c.missing ? folder.file(name) : folder.put(name, c.bytes);
    ScratchFolder emptyPlayer{"no-player"};
    if (c.noPlayer) {
        // Set before the page is loaded; the empty version right after shows that the change is
        // noticed at once.
        qputenv("TESSEL_FLASH_PLAYER_FOLDER", QByteArray::fromStdString(emptyPlayer.path()));
        EXPECT_EQ(fw::HTMLViewer::flashPlayerVersion(), "");
    }
    viewer.setActivityViewer(true);
    showAt(400, 300);
    viewer.LoadPage(path);
    const std::string failure = "This activity could not be played: " + name;
    // A movie the player gives up on shows its page a moment after it started.
    EXPECT_TRUE(runEventsUntil([&] { return viewer.title() == failure; }, 30000)) << viewer.title();
    // Reached even when the wait above fails, since that is an EXPECT and not an ASSERT. Otherwise
    // the variable would stay set for later tests.
    qunsetenv("TESSEL_FLASH_PLAYER_FOLDER");
    // The title can change before the load is reported, so both the report and the end of loading
    // are awaited before lastOk is read.
    ASSERT_TRUE(runEventsUntil([&] { return loads >= 1 && !viewer.isLoading(); }));
    EXPECT_FALSE(lastOk);
    EXPECT_EQ(script("document.body.innerText"), failure);
    // The player is found again as soon as the variable is gone.
    EXPECT_EQ(fw::HTMLViewer::flashPlayerVersion(), "0.6.0");
    runEventsFor(500);
    EXPECT_EQ(fakes->clipboard->contents, "");
}

// The explicit length of 12 keeps the zero bytes in the header; taken as a plain C string it would
// end after five.
INSTANTIATE_TEST_SUITE_P(
    Movies, FlashViewerUnplayable,
    testing::Values(UnplayableCase{"Truncated", halfOf(samplebook::stopFlashMovie())},
                    UnplayableCase{"NotAMovie", "<html><body>a page named .swf</body></html>"},
                    UnplayableCase{"Empty", ""}, UnplayableCase{"Missing", "", true},
                    UnplayableCase{"SpoiledBody", spoiledZlibMovie()},
                    // The header passes; the player cannot unpack the body and gives up.
                    UnplayableCase{"PlayerGivesUp",
                                   std::string("ZWS\x0a\x40\x00\x00\x00\x05\x00\x00\x00", 12) +
                                       std::string(5, '\x5d') + "xxxxx"},
                    UnplayableCase{"NoPlayerInstalled", samplebook::stopFlashMovie(), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlashViewer, PlayerPagesReadNothingOutsideTheirFolder) {
    ScratchFolder outside{"outside"};
    const std::string secret = outside.put("secret.txt", "private");
    folder.put("notes.txt", "shared");
    // The bare folder name is enough for addresses that climb one level and go down again into the
    // other folder.
    const std::string outsideName = std::filesystem::path(outside.path()).filename().string();
    viewer.LoadPage("<html><body><p>lab.swf</p></body></html>", folder.file("index.htm"));
    ASSERT_TRUE(waitForLoad());
    // Defined after the load, because a function set by script belongs to the document and would
    // be lost with the next one.
    script(support::kDefineReadText);
    // The other folder is really being served while the test runs, so its address below names a
    // live host.
    const auto other = fw::detail::serveFolder(QString::fromStdString(outside.path()));
    // Shows that readText works at all; without this the refusals below could come from a broken
    // helper.
    EXPECT_EQ(script("readText('notes.txt')"), "shared");
    // Four ways out: a plain climb, the same with its dots written as %2e, the file scheme, and
    // the host of another served folder.
    for (const std::string& address :
         {"../" + outsideName + "/secret.txt", "/%2e%2e/" + outsideName + "/secret.txt",
          "file://" + secret, "tessel://" + other->host().toStdString() + "/secret.txt"}) {
        EXPECT_EQ(script("readText('" + address + "')").find("private"), std::string::npos)
            << address;
    }
}

TEST_F(FlashViewer, ScriptResultsNeverOutliveTheViewer) {
    auto doomed = std::make_unique<fw::HTMLViewer>();
    bool loaded = false;
    doomed->DocumentComplete = [&](const std::string&, bool) { loaded = true; };
    doomed->LoadPage("<html><body>x</body></html>", "");
    ASSERT_TRUE(runEventsUntil([&] { return loaded; }, 60000));
    int answers = 0;
    // Thirty million rounds keep the script busy, so the viewer is destroyed while the answer is
    // still due.
    doomed->runScript("let n = 0; for (let i = 0; i < 3e7; ++i) n += i; String(n)",
                      [&](const std::string&) { ++answers; });
    doomed.reset();
    // Long enough for a late answer to show up; a callback after the reset would raise the count.
    runEventsFor(1500);
    EXPECT_EQ(answers, 0);
}

} // namespace
