// Links planted in a web-hosted book's folder, through the real program on a copy of the sample
// book made web-hosted from a server the test runs on 127.0.0.1. Page 2 is fetched on the turn
// to it and chapter 2's question bank on the load of the chapter's first page. A link where a
// reply was once received before it took the file's place (".page2.pag.download",
// ".chap2.qz2.download") is never written through: the files are fetched as regular files of
// the book. A link at the file's own name, leading out of the book, is never shown from, nor
// written through: the fetch says why. A book folder that is itself a link out of the book
// (directly, or to a folder under a link out) gets nothing either, and the fetch names the link;
// one that is a link inside the book is fetched into. Either way nothing outside the book
// changes, not even while the book folder is swapped with a link out over and over as the reader
// turns pages. Under a file-size limit smaller than a page, the page's download fails with its
// reason, and the program goes on, leaves nothing behind and saves the bookmark at quit.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "support/LoopbackHttpServer.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The colour of the picture outside the book, which the book window must never show.
const fw::Color kTheirColour = fw::Color::rgb(255, 0, 255);

class WebBookLinks : public SampleBookRun {
protected:
    void SetUp() override {
        SampleBookRun::SetUp();
        if (IsSkipped())
            return;
        const fs::path description = root / "book" / "Weather.dat";
        std::string dat = readFileBytes(description);
        const std::string local = "PAGELOC|Local\r\n";
        const std::size_t at = dat.find(local);
        ASSERT_NE(at, std::string::npos);
        dat.replace(at, local.size(), "PAGELOC|" + server.url("/book/") + "\r\n");
        ASSERT_TRUE(fw::writeTextFile(description.string(), dat, fw::Encoding::None));
        // The book's folder counts as filled already: only what is taken out is fetched.
        ASSERT_TRUE(fw::writeTextFile((book / "done.dat").string(), "download complete\r\n",
                                      fw::Encoding::None));
        for (const char* name : {"page2.pag", "chap2.qz2"}) {
            served[name] = readFileBytes(book / name);
            ASSERT_FALSE(served[name].empty()) << name;
            server.route(std::string("/book/") + name, {200, served[name]});
            fs::remove(book / name);
        }
        // A picture of a page's size, outside the book, and a file its link leads nowhere.
        const auto size = fw::Picture::pngSize((book / "page1.pag").string());
        ASSERT_TRUE(size);
        auto picture = fw::Picture::create(size->width, size->height);
        ASSERT_TRUE(picture);
        auto g = picture->graphics();
        g.setForeColor(kTheirColour);
        g.fillRect(0, 0, size->width, size->height);
        theirs = picture->pngBytes();
        fs::create_directories(outside);
        ASSERT_TRUE(
            fw::writeTextFile((outside / "theirs.pag").string(), theirs, fw::Encoding::None));
    }

    // Plants a link to the picture outside the book at `pageLink` and one to nothing outside it
    // at `bankLink` in the book folder, reads on, and checks what holds either way: nothing
    // outside changed, the links stand as they were, the page was never shown from outside,
    // and the reader reached chapter 2.
    void plantAndReadOn(const std::string& pageLink, const std::string& bankLink) {
        fs::create_symlink(outside / "theirs.pag", book / pageLink);
        fs::create_symlink(outside / "made.qz2", book / bankLink);
        readOn();
        expectNothingOutsideChanged();
        EXPECT_TRUE(fs::is_symlink(book / pageLink));
        EXPECT_TRUE(fs::is_symlink(book / bankLink));
        EXPECT_EQ(theirPixelsShown(), 0) << "the page was shown from outside the book";
        EXPECT_EQ(state(dump("chapter2"), "Pages.CurPage"), "13");
    }

    // Turns to page 2 and then to chapter 2's first page (printed page 7, internal page 13),
    // with a dump and a picture of the window after each.
    ProgramOutcome readOn() {
        const ProgramOutcome outcome =
            run("links.script", bookOpenSteps() + "click Pages.btnNext\n" + pageShownSteps(2) +
                                    "screenshot Pages \"" + (root / "page2.png").string() + "\"\n" +
                                    dumpStep("page2") + "type Pages.efPage \"7\\r\"\n" +
                                    pageShownSteps(13) + dumpStep("chapter2") + "quit\n");
        EXPECT_FALSE(outcome.timedOut) << outcome.errors;
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        return outcome;
    }

    // Nothing outside the book changed: the picture as it was, and nothing made beside it.
    void expectNothingOutsideChanged() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(outside))
            files[entry.path().filename().string()] = readFileBytes(entry.path());
        EXPECT_EQ(files.size(), 1u);
        EXPECT_TRUE(files["theirs.pag"] == theirs) << "the file outside the book was written";
    }

    // How many pixels of the window's picture have the outside picture's colour.
    int theirPixelsShown() const {
        const auto shot = fw::Picture::fromPngFile((root / "page2.png").string());
        EXPECT_TRUE(shot) << "no picture of the window";
        if (!shot)
            return -1;
        int count = 0;
        for (int y = 0; y < shot->height(); y += 4)
            for (int x = 0; x < shot->width(); x += 4)
                count += shot->pixel(x, y).hex() == kTheirColour.hex() ? 1 : 0;
        return count;
    }

    // The dump's message boxes, for a failure's report.
    static std::string messagesIn(const std::string& dump) {
        return dump.substr(std::min(dump.find("\"messages\""), dump.size()));
    }

    LoopbackHttpServer server;
    const fs::path book = root / "book" / "Weather";
    const fs::path outside = root / "outside";
    std::map<std::string, std::string> served;
    std::string theirs;
};

TEST_F(WebBookLinks, AReplyIsNeverWrittenThroughALinkWhereItWasOnceReceived) {
    plantAndReadOn(".page2.pag.download", ".chap2.qz2.download");
    for (const char* name : {"page2.pag", "chap2.qz2"}) {
        EXPECT_EQ(server.requestsFor(std::string("/book/") + name), 1) << name;
        EXPECT_EQ(fs::symlink_status(book / name).type(), fs::file_type::regular) << name;
        EXPECT_TRUE(readFileBytes(book / name) == served[name]) << name;
    }
    const std::string chapter2 = dump("chapter2");
    EXPECT_TRUE(roaddump::emptyList(chapter2, "messages")) << messagesIn(chapter2);
}

TEST_F(WebBookLinks, AFileThatIsALinkOutOfTheBookIsNeitherShownNorWrittenThrough) {
    plantAndReadOn("page2.pag", "chap2.qz2");
    // Refused before the server is asked; a bank that leads nowhere counts as none.
    EXPECT_EQ(server.requestsFor("/book/page2.pag"), 0);
    EXPECT_EQ(server.requestsFor("/book/chap2.qz2"), 0);
    const std::string page2 = dump("page2");
    EXPECT_TRUE(has(page2, "Error during HTTP file transfer: Socket Error: 108 (" +
                               (book / "page2.pag").string() +
                               " is a link that leads out of its folder: it was not written)"))
        << messagesIn(page2);
}

struct BookFolderWayCase {
    const char* name;
    // Moves the book folder `folder` of the application folder `app` away and puts a link in its
    // place: to a folder in `elsewhere` (outside the book) or inside the book.
    std::function<void(const fs::path& app, const fs::path& folder, const fs::path& elsewhere)>
        plant;
    bool refused;
    const char* landsIn; // where a fetched file lands, relative to the application folder
};

void PrintTo(const BookFolderWayCase& c, std::ostream* out) {
    *out << c.name;
}

class WebBookFolderWay : public WebBookLinks,
                         public ::testing::WithParamInterface<BookFolderWayCase> {};

TEST_P(WebBookFolderWay, ABookFolderThatIsALinkOutOfTheBookGetsNothing) {
    const BookFolderWayCase& c = GetParam();
    const fs::path app = root / "book";
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    c.plant(app, book, elsewhere);
    const auto elsewhereBefore = filesBelow(elsewhere);
    readOn();
    const std::string page2 = dump("page2");
    const std::string chapter2 = dump("chapter2");
    EXPECT_EQ(changedFiles(elsewhereBefore, filesBelow(elsewhere)), "")
        << "a file outside the book was written";
    if (!c.refused) {
        EXPECT_TRUE(readFileBytes(app / c.landsIn) == served["page2.pag"]);
        EXPECT_TRUE(roaddump::emptyList(chapter2, "messages")) << messagesIn(chapter2);
        return;
    }
    EXPECT_EQ(server.requestsFor("/book/page2.pag"), 0);
    EXPECT_EQ(server.requestsFor("/book/chap2.qz2"), 0);
    EXPECT_TRUE(has(page2, "Error during HTTP file transfer: Socket Error: 108 (" +
                               (book / "page2.pag").string() + " lies under " + book.string() +
                               ", a link that leads out of " + app.string() +
                               ": it was not written)"))
        << messagesIn(page2);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WebBookFolderWay,
    ::testing::Values(
        BookFolderWayCase{"ALinkOut",
                          [](const fs::path&, const fs::path& folder, const fs::path& elsewhere) {
                              fs::rename(folder, elsewhere / "Weather");
                              fs::create_symlink(elsewhere / "Weather", folder);
                          },
                          true, ""},
        BookFolderWayCase{
            "ALinkToAFolderUnderALinkOut",
            [](const fs::path& app, const fs::path& folder, const fs::path& elsewhere) {
                fs::rename(folder, elsewhere / "Weather");
                fs::create_symlink(elsewhere, app / "shelf");
                fs::create_symlink(app / "shelf" / "Weather", folder);
            },
            true, ""},
        BookFolderWayCase{"ALinkInsideTheBook",
                          [](const fs::path& app, const fs::path& folder, const fs::path&) {
                              fs::create_directories(app / "shelf");
                              fs::rename(folder, app / "shelf" / "Weather");
                              fs::create_symlink("shelf/Weather", folder);
                          },
                          false, "shelf/Weather/page2.pag"}),
    [](const auto& info) { return std::string(info.param.name); });

// Swaps the folders (or links) `a` and `b` in one step each time (RENAME_EXCHANGE), over and over,
// from the moment the file `start` appears until it stops; `a` and `b` are back in their places
// then.
class FolderExchange {
public:
    FolderExchange(fs::path a, fs::path b, fs::path start)
        : a_(std::move(a)), b_(std::move(b)), start_(std::move(start)), thread_([this] { run(); }) {
    }
    ~FolderExchange() { stop(); }
    FolderExchange(const FolderExchange&) = delete;
    FolderExchange& operator=(const FolderExchange&) = delete;

    void stop() {
        stopped_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int swaps() const { return swaps_; }

private:
    bool swap() {
        return ::renameat2(AT_FDCWD, a_.c_str(), AT_FDCWD, b_.c_str(), RENAME_EXCHANGE) == 0;
    }
    void run() {
        while (!stopped_ && !fs::exists(start_))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        while (!stopped_ && swap())
            ++swaps_;
        if (swaps_ % 2 != 0 && swap())
            ++swaps_;
    }

    const fs::path a_;
    const fs::path b_;
    const fs::path start_;
    std::atomic<bool> stopped_{false};
    std::atomic<int> swaps_{0};
    std::thread thread_;
};

// The book folder swapped with a link out of the book, over and over, while the reader turns
// through pages that are not in it: whatever the folder is at each moment, no file outside the
// book is removed or changed. Outside lie files of the pages' names that are no pictures, which
// the reader takes for unreadable copies, to be removed and fetched again, when it reads them
// through the link.
TEST_F(WebBookLinks, ABookFolderSwappedWithALinkOutRemovesNothingOutside) {
    constexpr int kLastPage = 16;
    const fs::path app = root / "book";
    const fs::path theirs = outside / "shelf";
    fs::create_directories(theirs);
    for (int page = 2; page <= kLastPage; ++page) {
        std::string name = "page";
        name.append(std::to_string(page)).append(".pag");
        if (fs::exists(book / name)) {
            served[name] = readFileBytes(book / name);
            server.route("/book/" + name, {200, served[name]});
            fs::remove(book / name);
        }
        ASSERT_TRUE(fw::writeTextFile((theirs / name).string(),
                                      std::string("someone else's ").append(name),
                                      fw::Encoding::None));
    }
    fs::create_symlink(theirs, app / "Weather.swap");
    const auto outsideBefore = filesBelow(outside);

    std::string steps = bookOpenSteps() + dumpStep("open");
    const auto turn = [&](const char* button, int page) {
        steps += std::string("click Pages.") + button + "\nwaitstate Pages.CurPage \"" +
                 std::to_string(page) + "\" 20000\n" + pageLoadEndedSteps();
    };
    // Through the pages and back, each read again through whatever the folder is by then.
    for (int page = 2; page <= kLastPage; ++page)
        turn("btnNext", page);
    for (int page = kLastPage - 1; page >= 2; --page)
        turn("btnPrev", page);
    steps += dumpStep("last") + "quit\n";
    ProgramOutcome outcome;
    {
        FolderExchange exchange(book, app / "Weather.swap", root / "open.json");
        outcome = run("exchange.script", steps);
        exchange.stop();
        EXPECT_GT(exchange.swaps(), 100) << "the folders were hardly swapped";
    }
    EXPECT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(state(dump("last"), "Pages.CurPage"), "2");
    EXPECT_EQ(changedFiles(outsideBefore, filesBelow(outside)), "")
        << "a file outside the book was removed or changed";
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(book)));
}

// A file-size limit smaller than page 2 (as `ulimit -f 16` sets it): the page's download fails
// as a full disk would fail it, with its reason; the program goes on and ends normally, nothing
// is left in the book folder, and the bookmark (a few bytes) is saved at quit.
TEST_F(WebBookLinks, AFileSizeLimitFailsTheDownloadAndTheProgramGoesOn) {
    constexpr std::uint64_t kLimit = 16 * 1024;
    ASSERT_GT(served["page2.pag"].size(), kLimit);
    const auto bookBefore = filesBelow(root / "book");
    const ProgramOutcome outcome = runProgramProcess(
        command("limit.script", bookOpenSteps() + "click Pages.btnNext\n" + pageShownSteps(2) +
                                    "waitmessage \"" + (book / "page2.pag").string() +
                                    " could not be written: File too large\" 20000\n"
                                    "quit\n"),
        {.environment = environment(), .limit = std::chrono::seconds(90), .fileSizeLimit = kLimit});
    EXPECT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.signal, 0) << "the program was ended by a signal";
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(server.requestsFor("/book/page2.pag"), 1);
    // The book folder as it was: no page 2, no temporary file.
    EXPECT_EQ(changedFiles(bookBefore, filesBelow(root / "book")), "");
    const auto bookmark = findBelow("config", "WXC101-bookmark.dat");
    ASSERT_TRUE(bookmark) << "no bookmark file under " << (root / "config");
    EXPECT_EQ(roaddump::numberIn(readFileBytes(*bookmark)), 2);
}

} // namespace
