// The web folder download and the web book folder check, against a loopback directory listing.
#include "support/PageFixture.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include "book/WebBookFolder.h"
#include "book/WebFolderDownload.h"
#include "framework/controls/ProgressBar.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/ui/Control.h"
#include "framework/ui/Implicit.h"
#include "tools/DownloadWindow.h"

#include <sys/stat.h>

namespace {

using pagetest::PageFixture;

// Checks how a web folder's listing becomes files in the book folder, from picking links out of a
// page to the finished run. The tests use loopback routes as the web server and compare what lands
// on disk with what was served. Runs are asynchronous: a test starts one, then pumps the event
// loop until the finish callback or the shared hand-over record reports the end. That record links
// the folder check to the download window, so it must be filled before the window is opened. The
// last tests cover the folder check, its write probe and the removal of empty files.
TEST(ListedFiles, LinksBelowTheFolderOfWantedKinds) {
    const std::string base = "http://127.0.0.1:8080/books/b1/";
    const std::string page = R"(<html><a href="page1.png">first</a>
        <A HREF="/books/b1/page2.PNG">abs path</a>
        <a href='http://127.0.0.1:8080/books/b1/notes.jpg'>full</a>
        <a href="?C=N;O=D">sort</a> <a href="/books/">parent</a> <a href="sub/">folder</a>
        <a href="sub/deep.png">deep</a> <a href="http://elsewhere/books/b1/x.png">other host</a>
        <a href="../b2/y.png">up</a> <a href="page1.png">again</a> <a href=plain.png>bare</a>
        <a href="my%20notes.htm">enc</a> <a href="png">no extension</a></html>)";
    // Kinds match without regard to case, so page2.PNG counts. The repeated page1.png appears
    // once, and a file named just "png" has no extension to match.
    EXPECT_EQ(
        book::listedFiles(page, base, "png"),
        (std::vector<std::string>{base + "page1.png", base + "page2.PNG", base + "plain.png"}));
    // Kinds are split at semicolons and a repeated kind adds nothing. Results follow the order of
    // the page, not of the kinds: notes.jpg comes before plain.png.
    EXPECT_EQ(book::listedFiles(page, base, "png;jpg;png"),
              (std::vector<std::string>{base + "page1.png", base + "page2.PNG", base + "notes.jpg",
                                        base + "plain.png"}));
    // The address stays percent-encoded because it is what the server is asked for; decoding
    // happens only for the saved file's name.
    EXPECT_EQ(book::listedFiles(page, base, "htm"),
              std::vector<std::string>{base + "my%20notes.htm"});
    EXPECT_TRUE(book::listedFiles(page, base, "qz2").empty());
    // Text whose lower case is longer or shorter than itself (a dotted capital I, bytes that are
    // no UTF-8) moves no link.
    for (const std::string before : {"\xc4\xb0\xc4\xb0\xc4\xb0", "\xff\xfe\x80", "\xe1\xba\x9e"}) {
        // The capital sharp s takes three bytes and its lower case two, so an offset found in a
        // lower-cased copy would be one byte off in the original and cut the address wrongly.
        EXPECT_EQ(
            book::listedFiles(before + R"(<A HREF="a.png">a</a><a href="b.png">)", base, "png"),
            (std::vector<std::string>{base + "a.png", base + "b.png"}))
            << before;
    }
    EXPECT_EQ(book::folderAddress("http://h/a"), "http://h/a/");
    EXPECT_EQ(book::folderAddress("http://h/a/"), "http://h/a/");
}

// Adds a served web folder to the page fixture. Each test gets a new fixture object, so a route
// replaced in one test does not reach the next; the hand-over record and the ModGlobal settings
// live outside it.
class WebFolderTest : public PageFixture {
public:
    void SetUp() override {
        PageFixture::SetUp();
        // gone.png is listed but given no route, so a run that wants png files from this listing
        // ends as failed. Tests that need full success ask for other kinds or replace this route.
        server.route("/web/", {200, "<a href=\"page1.png\">1</a><a href=\"page2.png\">2</a>"
                                    "<a href=\"gone.png\">3</a><a href=\"my%20notes.htm\">4</a>"
                                    "<a href=\"defs.dat\">5</a>"});
        server.route("/web/page1.png", {200, one});
        server.route("/web/page2.png", {200, png(3, 3)});
        server.route("/web/my%20notes.htm", {200, "notes"});
        server.route("/web/defs.dat", {200, "defs"});
        // Set only after the base SetUp, which prepares the application folder this path is built
        // from.
        out = fw::FolderItem::fromAbsolutePath((appFolder / "Book").string());
    }
    // The start-up's filling of a web-hosted book's folder, as the book window runs it.
    void fillBookFolder() {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // expectations.
        const book::BookFolderCheck check = book::checkBookFolder();
        ASSERT_EQ(check.problem, "");
        ASSERT_TRUE(check.needsDownload);
        // True does not mean that each file arrived: the test with the missing gone.png passes
        // through here too. Success of the transfers shows in the done.dat marker. The call
        // returns after the filling has ended, so callers look at the files without pumping.
        ASSERT_TRUE(tools::fillWebBookFolder(*ModGlobal::bookFolder()));
    }
    // The hand-over to the download window, as the folder check sets it: the folder at the
    // server's `path`, the wanted kinds, the book folder.
    book::WebDownloadHandOver& handOverFor(const std::string& path, const std::string& kinds) {
        // A reference to the one shared record, not a copy: the caller watches the window's
        // changes through it.
        book::WebDownloadHandOver& handOver = book::webDownloadHandOver();
        handOver.webAddressField = server.url(path);
        handOver.webTypeField = kinds;
        handOver.webOutputFolder = out;
        // Set here and cleared by the window when its run ends, by itself or by closing, which
        // makes it the flag to wait on.
        handOver.webIsDownLoading = true;
        return handOver;
    }
    const std::string one = png(2, 2);
    LoopbackHttpServer server;
    std::optional<fw::FolderItem> out;
};

TEST_F(WebFolderTest, RunFetchesListedFilesAndDropsFailedOnes) {
    book::WebFolderDownload run;
    std::optional<bool> result;
    std::vector<std::pair<int, int>> progress;
    run.onFinished = [&](bool ok) { result = ok; };
    run.onRunProgress = [&](int started, int queued) { progress.push_back({started, queued}); };
    // Must be in place before the run starts: a file already there is kept as it is and not
    // overwritten by the served image.
    put("page2.png", "already here");
    // The missing final slash is deliberate: the route is "/web/", so the run has to complete the
    // folder address itself.
    run.start(server.url("/web"), "png", out);
    ASSERT_TRUE(fw::pumpUntil([&] { return result.has_value(); }, 10000));
    EXPECT_FALSE(*result); // gone.png answered 404
    EXPECT_EQ(readFileBytes((appFolder / "Book" / "page1.png").string()), one);
    EXPECT_EQ(readFileBytes((appFolder / "Book" / "page2.png").string()), "already here");
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "gone.png"));
    // All three png links count as started: the one fetched, the one already present and the one
    // that failed.
    EXPECT_EQ(progress.back(), (std::pair<int, int>{3, 3}));
    EXPECT_FALSE(run.running());
}

// A listed file is kept only when it is what its name says and within the size limit, as a
// single fetch keeps it; nothing else is left in the folder.
TEST_F(WebFolderTest, RepliesThatAreNotWhatTheirNamesSayAreNotKept) {
    server.route("/bad/", {200, "<a href=\"page1.png\">1</a><a href=\"defs.dat\">2</a>"
                                "<a href=\"big.png\">3</a><a href=\"good.png\">4</a>"});
    server.route("/bad/page1.png", {200, "<html>Not Found</html>"});
    // The explicit length 3 keeps the zero byte; built from the literal alone, the string would
    // end at "a" and be ordinary text.
    server.route("/bad/defs.dat", {200, std::string("a\0b", 3)});
    // 3,000,000,000 is beyond an int's 2,147,483,647, so a size held in an int would not show that
    // this file is too large.
    server.route("/bad/big.png", HttpRoute::truncated(3'000'000'000, "\x89PNG"));
    server.route("/bad/good.png", {200, one});
    book::WebFolderDownload run;
    std::optional<bool> result;
    run.onFinished = [&](bool ok) { result = ok; };
    run.start(server.url("/bad/"), "png;dat", out);
    ASSERT_TRUE(fw::pumpUntil([&] { return result.has_value(); }, 10000));
    EXPECT_FALSE(*result);
    std::vector<std::string> kept;
    // Listing the whole folder also catches leftovers under temporary names. With one name
    // expected, the iterator's unspecified order does not matter.
    for (const auto& entry : std::filesystem::directory_iterator(appFolder / "Book"))
        kept.push_back(entry.path().filename().string());
    EXPECT_EQ(kept, std::vector<std::string>{"good.png"});
}

// Links planted in the folder, where a reply was once received before it took the file's place
// and at a listed file's own name: nothing is written through them or made outside the folder.
TEST_F(WebFolderTest, NoFileIsWrittenThroughALinkInTheFolder) {
    ScratchFolder outside("outside");
    const std::string theirs = outside.put("theirs.png", "someone else's");
    const std::filesystem::path book = appFolder / "Book";
    std::filesystem::create_symlink(theirs, book / ".page1.png.download");
    // The target does not exist, so a plain exists() on page2.png follows the link and says false.
    // Code relying on that would take the name as free and create made.png outside the folder.
    std::filesystem::create_symlink(outside.file("made.png"), book / "page2.png");
    book::WebFolderDownload run;
    std::optional<bool> result;
    run.onFinished = [&](bool ok) { result = ok; };
    run.start(server.url("/web"), "png", out);
    ASSERT_TRUE(fw::pumpUntil([&] { return result.has_value(); }, 10000));
    // symlink_status does not follow links, so this tells a real file from a link leading to one.
    EXPECT_EQ(std::filesystem::symlink_status(book / "page1.png").type(),
              std::filesystem::file_type::regular);
    EXPECT_EQ(readFileBytes(book / "page1.png"), one);
    EXPECT_EQ(readFileBytes(theirs), "someone else's");
    EXPECT_FALSE(std::filesystem::exists(outside.file("made.png")));
    EXPECT_TRUE(std::filesystem::is_symlink(book / ".page1.png.download"));
    EXPECT_TRUE(std::filesystem::is_symlink(book / "page2.png"));
    // A link at the listed name counts as the name being taken, so the file is not even requested.
    EXPECT_EQ(server.requestsFor("/web/page2.png"), 0);
}

TEST_F(WebFolderTest, EncodedNamesAreSavedDecodedAndCapsAreKept) {
    book::WebFolderDownload run;
    std::optional<bool> result;
    run.onFinished = [&](bool ok) { result = ok; };
    run.start(server.url("/web/"), "htm;dat", out);
    ASSERT_TRUE(fw::pumpUntil([&] { return result.has_value(); }, 10000));
    EXPECT_TRUE(*result);
    EXPECT_EQ(readFileBytes((appFolder / "Book" / "my notes.htm").string()), "notes");

    const int saved = book::webFolderMaxFiles;
    // With room for one file, the first listed, my%20notes.htm, is fetched and defs.dat is left
    // out; a run cut short this way reports failure.
    book::webFolderMaxFiles = 1;
    // Both files must go first, since a run leaves existing files alone and their presence would
    // prove nothing.
    std::filesystem::remove(appFolder / "Book" / "defs.dat");
    std::filesystem::remove(appFolder / "Book" / "my notes.htm");
    // Without the reset the wait below would end at once on the first run's result.
    result.reset();
    run.start(server.url("/web/"), "htm;dat", out);
    ASSERT_TRUE(fw::pumpUntil([&] { return result.has_value(); }, 10000));
    // The limit is a global, so it is put back before the expectations to keep later tests
    // unaffected.
    book::webFolderMaxFiles = saved;
    EXPECT_FALSE(*result);
    EXPECT_TRUE(std::filesystem::exists(appFolder / "Book" / "my notes.htm"));
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "defs.dat"));
}

TEST_F(WebFolderTest, ListingThatFailsOrStallsEndsTheRun) {
    book::WebFolderDownload run;
    std::optional<bool> result;
    run.onFinished = [&](bool ok) { result = ok; };
    run.start(server.url("/missing/"), "png", out);
    ASSERT_TRUE(fw::pumpUntil([&] { return result.has_value(); }, 10000));
    EXPECT_FALSE(*result);

    server.route("/stall/", HttpRoute::stall());
    result.reset();
    run.start(server.url("/stall/"), "png", out);
    // Gives the request time to go out, so that cancel meets a run waiting for its listing.
    fw::doEvents(50);
    run.cancel();
    // Read without pumping: cancel calls onFinished before it returns. An empty optional would
    // fail here too, so this also proves that the callback came.
    EXPECT_EQ(result, std::optional<bool>(false));
}

TEST_F(WebFolderTest, DownloadWindowRunsFromTheHandOverAndClosesItself) {
    // Filled before the window is first asked for, because opening it starts the run from these
    // values.
    auto& handOver = handOverFor("/web", "dat");
    tools::DownloadWindow& window = fw::Implicit<tools::DownloadWindow>::get();
    EXPECT_EQ(window.Title(), "HTTP Download");
    EXPECT_EQ(window.find("AddressField")->Text(), server.url("/web/"));
    for (const fw::Control* c : window.controls())
        if (const auto fit = c->textFit()) {
            EXPECT_TRUE(fit->fits()) << c->Name() << " \"" << fit->text << "\" is cut";
        }
    // Waits on the record, not the window: the window closes itself at the end, so its reference
    // must not be used after this point.
    ASSERT_TRUE(fw::pumpUntil([&] { return !handOver.webIsDownLoading; }, 10000));
    EXPECT_TRUE(handOver.webAllSucceeded);
    // ifOpen only looks, whereas get would open a new window and hide that the old one had closed.
    EXPECT_EQ(fw::Implicit<tools::DownloadWindow>::ifOpen(), nullptr);
    EXPECT_EQ(readFileBytes((appFolder / "Book" / "defs.dat").string()), "defs");
}

// The window's two progress bars: busy while the listing is awaited, then the files started of
// those queued and the current file's bytes (busy while its size is not known), hidden once the
// run has ended.
TEST_F(WebFolderTest, DownloadWindowShowsItsProgressInTwoBars) {
    server.route("/slow/", {200, "<a href=\"a.png\">a</a><a href=\"b.png\">b</a>"
                                 "<a href=\"c.png\">c</a>"});
    server.route("/slow/a.png", {200, one});
    server.route("/slow/b.png", HttpRoute::endless(16, 100)); // no size, and no end
    auto& handOver = handOverFor("/slow/", "png");
    tools::DownloadWindow& window = fw::Implicit<tools::DownloadWindow>::get();
    // The cast gives null both for a missing control and for one of another type; the assertions
    // below stop the test before either is used.
    auto* file = dynamic_cast<fw::ProgressBar*>(window.find("IndividualBar"));
    auto* files = dynamic_cast<fw::ProgressBar*>(window.find("TotalBar"));
    ASSERT_NE(file, nullptr);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(file->bounds(), (fw::Rect{154, 80, 147, 12}));
    EXPECT_EQ(files->bounds(), (fw::Rect{155, 99, 147, 12}));
    // No events have been pumped since the window opened, so the listing cannot have been handled
    // yet and both bars are still busy.
    for (const fw::ProgressBar* bar : {file, files}) {
        EXPECT_TRUE(bar->visibleOnScreen());
        EXPECT_TRUE(bar->isBusy());
    }

    // b.png, the second of three, is coming.
    ASSERT_TRUE(fw::pumpUntil([&] { return files->Value() == 2 && file->isBusy(); }, 10000));
    EXPECT_EQ(files->Maximum(), 3);
    // Files are fetched one after another, so a.png is complete by the time b.png is the current
    // one.
    EXPECT_TRUE(std::filesystem::exists(appFolder / "Book" / "a.png"));
    // b.png never ends by itself, so closing is what stops the run here.
    window.Close();
    EXPECT_FALSE(handOver.webIsDownLoading);
}

TEST(DownloadProgress, TheBarsShowThePartDoneScaledToTheirRange) {
    // The shown pair is the bar's value, then its maximum. The part done is held between 0 and the
    // whole: 12 of 10 shows 10, -3 shows 0. For 6<<31 = 12884901888, dividing by 6 gives
    // 2147483648, one too many for an int, so both numbers are divided by 7: 1840700269 and
    // 920350134, fractions dropped. INT64_MAX divided by 2147483647 is 4294967298 with 1 left
    // over, so the divisor is rounded up to 4294967299.
    const struct {
        std::int64_t done, all;
        tools::ProgressShown shown;
    } cases[] = {
        {0, 10, {0, 10}},
        {4, 10, {4, 10}},
        {10, 10, {10, 10}},
        {12, 10, {10, 10}}, // more than announced
        {-3, 10, {0, 10}},
        {0, -1, {0, -1}},    // a file begins: its size is not known yet
        {500, -1, {-1, -1}}, // bytes come without a size: busy
        {500, 0, {-1, -1}},
        // Past an int's range both are divided alike, by the fewest that bring them in.
        {2147483647, 2147483647, {2147483647, 2147483647}},
        {2147483648, 2147483648, {1073741824, 1073741824}},
        {std::int64_t(3) << 31, std::int64_t(6) << 31, {920350134, 1840700269}},
        {std::int64_t(1) << 62, INT64_MAX, {1073741823, 2147483646}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools::progressShown(c.done, c.all), c.shown) << c.done << " of " << c.all;
}

TEST_F(WebFolderTest, ClosingTheWindowEndsItsRun) {
    server.route("/stall/", HttpRoute::stall());
    auto& handOver = handOverFor("/stall/", "png");
    // The window is closed straight after opening, with no events between; closing must clear the
    // flag itself, or a caller waiting on it would hang.
    fw::Implicit<tools::DownloadWindow>::get().Close();
    EXPECT_FALSE(handOver.webIsDownLoading);
    EXPECT_FALSE(handOver.webAllSucceeded);
}

TEST_F(WebFolderTest, WebBookFolderIsFilledKindByKindAndMarkedWhenAllSucceeded) {
    ModGlobal::TitleFolder = "WebBook";
    // A web address here makes the check ask for a download; "LOCAL" means that the pages are
    // already on disk.
    ModGlobal::PageLoc = server.url("/web/");
    // Lists only files the server can deliver, since one failed transfer would withhold the
    // marker.
    server.route("/web/", {200, "<a href=\"page1.png\">1</a><a href=\"defs.dat\">5</a>"});
    fillBookFolder();
    const auto folder = appFolder / "WebBook";
    EXPECT_EQ(readFileBytes((folder / "page1.png").string()), one);
    EXPECT_EQ(readFileBytes((folder / "defs.dat").string()), "defs");
    EXPECT_EQ(readFileBytes((folder / "done.dat").string()), "download complete\n");
    // With the marker, nothing is asked of the server again.
    EXPECT_FALSE(book::checkBookFolder().needsDownload);
}

TEST_F(WebFolderTest, NoMarkerWhenATransferFailed) {
    ModGlobal::PageLoc = server.url("/web/");
    fillBookFolder();
    // gone.png failed, so the folder is not marked complete, yet the files that did arrive stay.
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "done.dat"));
    EXPECT_TRUE(std::filesystem::exists(appFolder / "Book" / "page1.png"));
}

TEST_F(PageFixture, FolderCheckNamesAnUnusableFolder) {
    ModGlobal::TitleFolder = "Nowhere";
    book::BookFolderCheck check = book::checkBookFolder();
    EXPECT_EQ(check.problemTitle, "Missing folder");
    EXPECT_EQ(check.problem,
              "Could not find folder " + (appFolder / "Nowhere").string() + "\nCannot continue.");

    ModGlobal::PageLoc = "http://127.0.0.1:9/";
    // Answers only the question about writing, with a refusal; an empty optional leaves the other
    // questions to the real file system.
    fw::FolderItem::setAccessProbeForTests(
        [](const std::string&, bool write) -> std::optional<bool> {
            return write ? std::optional<bool>(false) : std::nullopt;
        });
    check = book::checkBookFolder();
    EXPECT_EQ(check.problemTitle, "Insufficient Write rights");
    EXPECT_FALSE(check.needsDownload);
    // A refused folder must not be left behind half made.
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Nowhere"));

    ModGlobal::TitleFolder = "Book";
    ModGlobal::PageLoc = "LOCAL";
    // The probe is global and would still refuse writing, so an empty function removes it before
    // the last check.
    fw::FolderItem::setAccessProbeForTests({});
    check = book::checkBookFolder();
    EXPECT_EQ(check.problem, "");
    EXPECT_FALSE(check.needsDownload);
}

TEST_F(PageFixture, DeletesOnlyEmptyWriteableFiles) {
    put("empty.dat", "");
    put("full.dat", "x");
    const std::string locked = put("locked.dat", "");
    // A directory is not a file to delete, even when it is empty.
    std::filesystem::create_directories(appFolder / "Book" / "sub");
    // The path is captured by value because the probe is stored globally and may outlive this
    // test's local variable. Only writing to that one path is refused, so empty.dat can still be
    // deleted.
    fw::FolderItem::setAccessProbeForTests(
        [locked](const std::string& path, bool write) -> std::optional<bool> {
            if (write && path == locked)
                return false;
            return std::nullopt;
        });
    book::deleteZeroByteFiles();
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "empty.dat"));
    EXPECT_TRUE(std::filesystem::exists(appFolder / "Book" / "full.dat"));
    EXPECT_TRUE(std::filesystem::exists(locked));
    EXPECT_TRUE(std::filesystem::exists(appFolder / "Book" / "sub"));
}

} // namespace
