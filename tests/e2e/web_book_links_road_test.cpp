// Links planted in a web-hosted book's folder, through the real program on a copy of the sample
// book made web-hosted from a server the test runs on 127.0.0.1. Page 2 is fetched on the turn
// to it and chapter 2's question bank on the load of the chapter's first page. A link where a
// reply was once received before it took the file's place (".page2.pag.download",
// ".chap2.qz2.download") is never written through: the files are fetched as regular files of
// the book. A link at the file's own name, leading out of the book, is never shown from, nor
// written through: the fetch says why. A book folder that is itself a link out of the book
// (directly, or to a folder under a link out) gets nothing either, and the fetch names the link;
// one that is a link inside the book is fetched into. Either way nothing outside the book
// changes. Under a file-size limit smaller than a page, the page's download fails with its
// reason, and the program goes on, leaves nothing behind and saves the bookmark at quit.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "support/LoopbackHttpServer.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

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
