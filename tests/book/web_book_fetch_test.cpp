// Fetching a web-hosted book's files from a server on the loopback interface.
#include "support/PageFixture.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include "book/PageSource.h"
#include "book/WebBookFetch.h"
#include "book/WebBookFolder.h"
#include "framework/core/EventLoop.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class WebBookFetchTest : public pagetest::PageFixture {
public:
    void SetUp() override {
        PageFixture::SetUp();
        ModGlobal::PageLoc = server.url("/book/");
    }
    book::WebFetchResult fetch(const std::string& name) {
        return book::downloadWebFile(state, ModGlobal::PageLoc, name);
    }
    bool bookHas(const std::string& name) const {
        return std::filesystem::exists(appFolder / "Book" / name);
    }

    LoopbackHttpServer server;
    std::string WebFile, HTTPTransferStatus = "previous";
    bool StopWebDownload = false, SWFNotFound = false;
    std::optional<fw::FolderItem> CurDownLoadFile;
    book::WebFetchState state{WebFile, HTTPTransferStatus, StopWebDownload, SWFNotFound,
                              CurDownLoadFile};
};

struct StatusCase {
    int status;
    const char* text;
    const char* meaning; // what the message adds after the status ("" for nothing)
};

class WebFetchStatus : public WebBookFetchTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WebFetchStatus, ReplyStatusBecomesTheStatusTextAndOnly200IsKept) {
    const StatusCase& c = GetParam();
    const std::string picture = png(4, 4);
    server.route("/book/page3.pag", {c.status, picture});
    const auto result = fetch("page3.pag");
    EXPECT_EQ(HTTPTransferStatus, c.text);
    EXPECT_EQ(WebFile, server.url("/book/page3.pag"));
    EXPECT_FALSE(CurDownLoadFile.has_value());
    if (c.status == 200) {
        EXPECT_EQ(result, book::WebFetchResult::Fetched);
        EXPECT_EQ(readFileBytes((appFolder / "Book" / "page3.pag").string()), picture);
        EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    } else {
        EXPECT_EQ(result, book::WebFetchResult::Failed);
        EXPECT_FALSE(bookHas("page3.pag")); // an error page is never cached
        ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
        const std::string meaning = *c.meaning ? std::string(" (") + c.meaning + ")" : "";
        EXPECT_EQ(fakes->messageBoxes->shown[0].text,
                  "Error during HTTP file transfer: " + std::string(c.text) + meaning +
                      "\nFile: " + server.url("/book/page3.pag"));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(appFolder / "Book"), {}),
              c.status == 200 ? 1 : 0); // nothing else is left in the book folder
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, WebFetchStatus,
    ::testing::Values(StatusCase{200, "OK", ""},
                      StatusCase{403, "Path error", "the server refused to give this file"},
                      StatusCase{404, "404", "the server does not have this file"},
                      StatusCase{500, "HTTP 500", ""}));

// What a fetch keeps: only a whole reply that is what the file's name says, and no larger than
// the limit. Whatever is refused leaves nothing in the book folder and a message naming the file.
struct KeepCase {
    const char* name;
    const char* file;
    std::function<HttpRoute()> reply;
    const char* status;  // the status text the fetch leaves
    const char* meaning; // what the message adds after the status; "" when the file is kept
};

class WebFetchKeeps : public WebBookFetchTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(WebFetchKeeps, OnlyWhatTheNameSaysAndNoMoreThanTheLimit) {
    const KeepCase& c = GetParam();
    const std::int64_t savedLimit = book::webFetchMaxBytes;
    book::webFetchMaxBytes = 64 * 1024;
    const HttpRoute reply = c.reply();
    server.route(std::string("/book/") + c.file, reply);
    const auto result = fetch(c.file);
    book::webFetchMaxBytes = savedLimit;
    EXPECT_EQ(HTTPTransferStatus, c.status);
    if (!*c.meaning) {
        EXPECT_EQ(result, book::WebFetchResult::Fetched);
        // What the server sent after its headers (a raw reply carries them in its body).
        const std::string sent = reply.kind == HttpRoute::Kind::Garbage
                                     ? reply.body.substr(reply.body.find("\r\n\r\n") + 4)
                                     : reply.body;
        EXPECT_TRUE(readFileBytes((appFolder / "Book" / c.file).string()) == sent);
        EXPECT_TRUE(fakes->messageBoxes->shown.empty());
        return;
    }
    EXPECT_EQ(result, book::WebFetchResult::Failed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(appFolder / "Book"), {}), 0);
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "Error during HTTP file transfer: " + std::string(c.status) + " (" + c.meaning +
                  ")\nFile: " + server.url(std::string("/book/") + c.file));
}

// A reply that is only what the server sends: HTTP/1.0 without a length, ended by the close.
HttpRoute unsized(const std::string& bytes) {
    return HttpRoute::garbage("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n" +
                              bytes);
}

const char* const kNotPicture = "the reply is not a PNG picture, so it was not kept";
const char* const kNotText = "the reply is not text, so it was not kept";
const char* const kTooLarge = "the file is larger than the program takes";

INSTANTIATE_TEST_SUITE_P(
    Replies, WebFetchKeeps,
    ::testing::Values(KeepCase{"PageThatIsAPicture", "page2.pag",
                               [] {
                                   return HttpRoute{200, pagetest::PageFixture::png(8, 8)};
                               },
                               "OK", ""},
                      KeepCase{"PageThatIsAnErrorPage", "page2.pag",
                               [] {
                                   return HttpRoute{200, "<html><body>Not Found</body></html>"};
                               },
                               "Unusable reply", kNotPicture},
                      KeepCase{"EmptyPage", "page2.pag",
                               [] {
                                   return HttpRoute{200, ""};
                               },
                               "Unusable reply", kNotPicture},
                      KeepCase{"ToolBarPictureThatIsText", "btnNext.PNG",
                               [] {
                                   return HttpRoute{200, "GIF89a not a png"};
                               },
                               "Unusable reply", kNotPicture},
                      KeepCase{"TextFileThatIsText", "defs.dat",
                               [] {
                                   return HttpRoute{200, "cloud|A visible mass of droplets.\r\n"};
                               },
                               "OK", ""},
                      KeepCase{"TextFileThatIsBinary", "defs.dat",
                               [] {
                                   return HttpRoute{200, std::string("cloud\0\x01\x02", 8)};
                               },
                               "Unusable reply", kNotText},
                      KeepCase{"QuestionBank", "chap1.qz2",
                               [] {
                                   return HttpRoute{200, "U1c1bmRucHJlQ1k0\r\n1"};
                               },
                               "OK", ""},
                      KeepCase{"OtherKindsOnlyHaveTheLimit", "clip.mov",
                               [] {
                                   return HttpRoute{200, std::string("\0\0\0\x18"
                                                                     "ftyp",
                                                                     8)};
                               },
                               "OK", ""},
                      KeepCase{"LengthPastTheLimitIsRefusedAtOnce", "page2.pag",
                               [] { return HttpRoute::truncated(3'000'000'000, "\x89PNG"); },
                               "Socket Error: 107", kTooLarge},
                      KeepCase{"BodyThatGrowsPastTheLimitIsStopped", "clip.mov",
                               [] { return unsized(std::string(200 * 1024, 'v')); },
                               "Socket Error: 107", kTooLarge},
                      KeepCase{"BodyWithinTheLimitWithoutALength", "clip.mov",
                               [] { return unsized(std::string(60 * 1024, 'v')); }, "OK", ""},
                      KeepCase{"ConnectionReset", "page2.pag", [] { return HttpRoute::reset(); },
                               "Socket Error: 102", "the connection was lost"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebBookFetchTest, AnErrorPageIsFetchedAgainOnceTheServerIsMended) {
    server.route("/book/page2.pag", {200, "<html>Service Unavailable</html>"});
    EXPECT_EQ(fetch("page2.pag"), book::WebFetchResult::Failed);
    EXPECT_FALSE(bookHas("page2.pag"));
    const std::string picture = png(6, 6);
    server.route("/book/page2.pag", {200, picture});
    EXPECT_EQ(fetch("page2.pag"), book::WebFetchResult::Fetched);
    EXPECT_EQ(readFileBytes((appFolder / "Book" / "page2.pag").string()), picture);
}

TEST_F(WebBookFetchTest, FailedFlashMovieIsQuietAndLeavesNoFile) {
    put("movie.SWF", "stale");
    EXPECT_EQ(fetch("movie.SWF"), book::WebFetchResult::Failed);
    EXPECT_TRUE(SWFNotFound);
    EXPECT_FALSE(bookHas("movie.SWF"));
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

TEST_F(WebBookFetchTest, AnOptionalFileTheServerLacksIsAskedForQuietly) {
    server.route("/book/chap9.qz2", {404, "not here"});
    server.route("/book/chap8.qz2", {500, "broken"});
    EXPECT_EQ(book::downloadWebFile(state, ModGlobal::PageLoc, "chap9.qz2",
                                    book::AbsentFileNotice::Quiet),
              book::WebFetchResult::Failed);
    EXPECT_EQ(HTTPTransferStatus, "404");
    EXPECT_FALSE(bookHas("chap9.qz2"));
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    // Only absence is quiet: a failing server is still reported.
    book::downloadWebFile(state, ModGlobal::PageLoc, "chap8.qz2", book::AbsentFileNotice::Quiet);
    EXPECT_EQ(HTTPTransferStatus, "HTTP 500");
    EXPECT_EQ(fakes->messageBoxes->shown.size(), 1u);
}

TEST_F(WebBookFetchTest, StallEndsOnTheTimeOutWithAMessage) {
    server.route("/book/slow.pag", HttpRoute::stall());
    const int saved = book::webFetchTimeoutMs;
    book::webFetchTimeoutMs = 300;
    EXPECT_EQ(fetch("slow.pag"), book::WebFetchResult::Failed);
    book::webFetchTimeoutMs = saved;
    EXPECT_EQ(HTTPTransferStatus, "Socket Error: 109");
    EXPECT_FALSE(bookHas("slow.pag"));
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text.rfind("Error during HTTP file transfer: Socket "
                                                       "Error: 109 (the server did not answer in "
                                                       "time)\n",
                                                       0),
              0u);
}

TEST_F(WebBookFetchTest, StopFlagEndsTheWaitQuietly) {
    server.route("/book/slow.pag", HttpRoute::stall());
    fw::defer([this] { StopWebDownload = true; }, 100);
    EXPECT_EQ(fetch("slow.pag"), book::WebFetchResult::Stopped);
    EXPECT_EQ(HTTPTransferStatus, "");
    EXPECT_FALSE(bookHas("slow.pag"));
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    EXPECT_FALSE(book::webFetchRunning());
}

TEST_F(WebBookFetchTest, SecondFetchWhileOneWaitsIsRefused) {
    const std::string one = png(3, 3);
    server.route("/book/page1.pag", {200, one});
    server.route("/book/page2.pag", {200, png(5, 5)});
    std::string inner;
    std::string nestedStatus = "untouched";
    bool nestedStop = false, nestedSwf = false;
    std::optional<fw::FolderItem> nestedCur;
    std::string nestedFile;
    book::WebFetchState other{nestedFile, nestedStatus, nestedStop, nestedSwf, nestedCur};
    fw::defer([&] {
        inner = book::downloadWebFile(other, ModGlobal::PageLoc, "page2.pag") ==
                        book::WebFetchResult::Refused
                    ? "refused"
                    : "ran";
    });
    EXPECT_EQ(fetch("page1.pag"), book::WebFetchResult::Fetched);
    EXPECT_EQ(inner, "refused");
    EXPECT_EQ(nestedStatus, "untouched");
    EXPECT_EQ(HTTPTransferStatus, "OK");
    EXPECT_EQ(readFileBytes((appFolder / "Book" / "page1.pag").string()), one);
    EXPECT_FALSE(bookHas("page2.pag"));
}

TEST_F(WebBookFetchTest, NothingHappensWithoutTemporaryRightsOrForAnUnsafeName) {
    ModGlobal::WriteOKTemporary = false;
    EXPECT_EQ(fetch("page1.pag"), book::WebFetchResult::NotAllowed);
    EXPECT_EQ(HTTPTransferStatus, "previous");
    ModGlobal::WriteOKTemporary = true;
    EXPECT_EQ(fetch("../escape.pag"), book::WebFetchResult::Failed);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
}

// A link planted in the book folder, where a reply was once received before it took the
// file's place (".NAME.download") or at the file's own name, leading to a file outside the book
// or to nothing. No fetch writes through it or makes a file outside the book: a reply is
// received into a file of its own and what it leaves is a regular file; a link at the file's
// own name is refused, before the server is asked, with its reason.
struct PlantedLinkCase {
    const char* name;
    const char* file;    // the book file fetched: a page or a chapter's question bank
    bool atReceiving;    // the link is at ".FILE.download", else at FILE
    bool toExisting;     // it leads to an existing file outside the book, else to nothing
    const char* refusal; // what the message says FILE is; "" when it is fetched
};

class WebFetchPlantedLink : public WebBookFetchTest,
                            public ::testing::WithParamInterface<PlantedLinkCase> {};

TEST_P(WebFetchPlantedLink, NothingOutsideTheBookIsWrittenOrShown) {
    const PlantedLinkCase& c = GetParam();
    ScratchFolder outside("outside");
    const std::string theirs = png(3, 3, fw::Color::rgb(0, 0, 0));
    const std::string leadsTo =
        c.toExisting ? outside.put("theirs", theirs) : outside.file("made-by-a-fetch");
    const std::string file = c.file;
    const std::filesystem::path book = appFolder / "Book";
    const std::filesystem::path link = book / (c.atReceiving ? "." + file + ".download" : file);
    std::filesystem::create_symlink(leadsTo, link);
    const std::string reply = file.ends_with(".pag") ? png(8, 8) : "U1c1bmRucHJlQ1k0\r\n1";
    server.route("/book/" + file, {200, reply});

    const auto result = fetch(file);

    // Outside the book: the existing file as it was, and no file made.
    std::vector<std::string> outsideNow;
    for (const auto& entry : std::filesystem::directory_iterator(outside.path()))
        outsideNow.push_back(entry.path().filename().string());
    EXPECT_EQ(outsideNow,
              c.toExisting ? std::vector<std::string>{"theirs"} : std::vector<std::string>{});
    if (c.toExisting) {
        EXPECT_TRUE(readFileBytes(leadsTo) == theirs);
    }
    // The planted link is left as it was.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), leadsTo);
    if (!*c.refusal) {
        EXPECT_EQ(result, book::WebFetchResult::Fetched);
        EXPECT_EQ(HTTPTransferStatus, "OK");
        EXPECT_EQ(std::filesystem::symlink_status(book / file).type(),
                  std::filesystem::file_type::regular);
        EXPECT_TRUE(readFileBytes(book / file) == reply);
        EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    } else {
        EXPECT_EQ(result, book::WebFetchResult::Failed);
        EXPECT_EQ(HTTPTransferStatus, "Socket Error: 108");
        EXPECT_EQ(server.requestsFor("/book/" + file), 0);
        ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
        EXPECT_EQ(fakes->messageBoxes->shown[0].text,
                  "Error during HTTP file transfer: Socket Error: 108 (" + (book / file).string() +
                      " " + c.refusal +
                      ": it was not written)\nFile: " + server.url("/book/" + file));
    }
    // Nothing else is left in the book folder: the file or the link, and a link planted beside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(book), {}), c.atReceiving ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Links, WebFetchPlantedLink,
    ::testing::Values(
        PlantedLinkCase{"PageReceivedWhereALinkToAFileOutsideWas", "page2.pag", true, true, ""},
        PlantedLinkCase{"PageReceivedWhereALinkToNothingWas", "page2.pag", true, false, ""},
        PlantedLinkCase{"PageThatIsALinkToAFileOutside", "page2.pag", false, true,
                        "is a link that leads out of its folder"},
        PlantedLinkCase{"PageThatIsALinkToNothing", "page2.pag", false, false,
                        "is a link to a missing file"},
        PlantedLinkCase{"BankReceivedWhereALinkToAFileOutsideWas", "chap2.qz2", true, true, ""},
        PlantedLinkCase{"BankReceivedWhereALinkToNothingWas", "chap2.qz2", true, false, ""},
        PlantedLinkCase{"BankThatIsALinkToAFileOutside", "chap2.qz2", false, true,
                        "is a link that leads out of its folder"},
        PlantedLinkCase{"BankThatIsALinkToNothing", "chap2.qz2", false, false,
                        "is a link to a missing file"}),
    [](const auto& info) { return std::string(info.param.name); });

// The results service's files go the same way: a link where the file goes is refused.
TEST_F(WebBookFetchTest, AServiceFileIsNeverWrittenThroughALinkOut) {
    ScratchFolder outside("outside");
    const std::string theirs = outside.put("report.htm", "someone else's");
    ScratchFolder service("service");
    std::filesystem::create_symlink(theirs, service.file("report.htm"));
    server.route("/data/report.htm", {200, "<html>the report</html>"});
    const auto target = fw::FolderItem::fromAbsolutePath(service.file("report.htm"));
    EXPECT_EQ(book::fetchWebFileInto(state, server.url("/data/report.htm"), *target),
              book::WebFetchResult::Failed);
    EXPECT_EQ(HTTPTransferStatus, "Socket Error: 108");
    EXPECT_EQ(readFileBytes(theirs), "someone else's");
    EXPECT_TRUE(server.requests().empty());
    // Into a plain place it is fetched, as a regular file.
    const auto plain = fw::FolderItem::fromAbsolutePath(service.file("report2.htm"));
    server.route("/data/report2.htm", {200, "<html>the report</html>"});
    EXPECT_EQ(book::fetchWebFileInto(state, server.url("/data/report2.htm"), *plain),
              book::WebFetchResult::Fetched);
    EXPECT_EQ(readFileBytes(service.file("report2.htm")), "<html>the report</html>");
}

// The book folder reached through a link: every download is confined to the application folder
// that holds it. A book folder that is a link out of it (directly, or to a folder under a link
// out) or to nothing gets nothing, the server is not asked, and the message names the link; a
// link that stays inside the application folder is fetched through.
struct BookFolderLinkCase {
    const char* name;
    // Puts a link at the book folder's place (the folder the fixture made is gone): the
    // application folder and a folder outside it are given.
    std::function<void(const std::filesystem::path& app, const ScratchFolder& outside)> plant;
    const char* refusal; // what the message says of the book folder; "" when fetched
    const char* landsIn; // where the page lands, relative to the application folder
};

void PrintTo(const BookFolderLinkCase& c, std::ostream* out) {
    *out << c.name;
}

class WebFetchBookFolderLink : public WebBookFetchTest,
                               public ::testing::WithParamInterface<BookFolderLinkCase> {};

TEST_P(WebFetchBookFolderLink, NothingIsWrittenThroughALinkOutOfTheApplicationFolder) {
    const BookFolderLinkCase& c = GetParam();
    ScratchFolder outside("outside");
    outside.put("Book/page1.pag", "theirs");
    std::filesystem::remove(appFolder / "Book");
    c.plant(appFolder, outside);
    const auto outsideBefore = filesBelow(outside.path());
    const std::string picture = png(8, 8);
    server.route("/book/page2.pag", {200, picture});

    const auto result = fetch("page2.pag");

    EXPECT_EQ(changedFiles(outsideBefore, filesBelow(outside.path())), "");
    const std::string page = (appFolder / "Book" / "page2.pag").string();
    if (!*c.refusal) {
        EXPECT_EQ(result, book::WebFetchResult::Fetched);
        EXPECT_TRUE(readFileBytes(appFolder / c.landsIn) == picture);
        EXPECT_TRUE(fakes->messageBoxes->shown.empty());
        return;
    }
    EXPECT_EQ(result, book::WebFetchResult::Failed);
    EXPECT_EQ(HTTPTransferStatus, "Socket Error: 108");
    EXPECT_EQ(server.requestsFor("/book/page2.pag"), 0);
    // A link out names the folder it leads out of.
    std::string link = c.refusal;
    if (link.ends_with(" of "))
        link += appFolder.string();
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Error during HTTP file transfer: Socket Error: 108 (" + page +
                              " lies under " + (appFolder / "Book").string() + ", " + link +
                              ": it was not written)\nFile: " + server.url("/book/page2.pag")});
    // A failed Flash movie is removed only where the download would write it.
    outside.put("Book/movie.swf", "theirs");
    EXPECT_EQ(fetch("movie.swf"), book::WebFetchResult::Failed);
    EXPECT_TRUE(SWFNotFound);
    if (std::filesystem::exists(outside.file("Book"))) {
        EXPECT_EQ(readFileBytes(outside.file("Book/movie.swf")), "theirs");
        // Nor are an unreadable page copy, which a turn to the page fetches again, or an empty
        // file, which the sweep of empty copies removes, removed through the link.
        outside.put("Book/page3.pag", "not a picture");
        outside.put("Book/empty.dat", "");
        const auto source = book::choosePageSource({}, 8, 8, state);
        EXPECT_FALSE(source->picture(3).picture);
        book::deleteZeroByteFiles();
        EXPECT_EQ(readFileBytes(outside.file("Book/page3.pag")), "not a picture");
        EXPECT_TRUE(std::filesystem::exists(outside.file("Book/empty.dat")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, WebFetchBookFolderLink,
    ::testing::Values(
        BookFolderLinkCase{"BookFolderThatIsALinkOut",
                           [](const auto& app, const ScratchFolder& outside) {
                               std::filesystem::create_symlink(outside.file("Book"), app / "Book");
                           },
                           "a link that leads out of ", ""},
        BookFolderLinkCase{"BookFolderThatIsALinkToAFolderUnderALinkOut",
                           [](const auto& app, const ScratchFolder& outside) {
                               std::filesystem::create_symlink(outside.path(), app / "shelf");
                               std::filesystem::create_symlink(app / "shelf" / "Book",
                                                               app / "Book");
                           },
                           "a link that leads out of ", ""},
        BookFolderLinkCase{"BookFolderThatIsALinkToNothing",
                           [](const auto& app, const ScratchFolder& outside) {
                               std::filesystem::create_symlink(outside.file("gone"), app / "Book");
                           },
                           "a link to nothing", ""},
        BookFolderLinkCase{"BookFolderThatIsALinkInside",
                           [](const auto& app, const ScratchFolder&) {
                               std::filesystem::create_directories(app / "shelf" / "Book");
                               std::filesystem::create_symlink("shelf/Book", app / "Book");
                           },
                           "", "shelf/Book/page2.pag"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply past the file-size limit fails as a full disk does: the message says why, and nothing
// is left in the book folder.
TEST_F(WebBookFetchTest, AReplyPastTheFileSizeLimitIsToldAndLeavesNothing) {
    const std::string page = png(8, 8) + std::string(20 * 1024, '\0');
    server.route("/book/page2.pag", {200, page});
    book::WebFetchResult result = book::WebFetchResult::Fetched;
    {
        const FileSizeLimit limit(16 * 1024);
        result = fetch("page2.pag");
    }
    EXPECT_EQ(result, book::WebFetchResult::Failed);
    EXPECT_EQ(HTTPTransferStatus, "Socket Error: 108");
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Error during HTTP file transfer: Socket Error: 108 (" +
                                       (appFolder / "Book" / "page2.pag").string() +
                                       " could not be written: File too large)\nFile: " +
                                       server.url("/book/page2.pag")});
    EXPECT_TRUE(filesBelow(appFolder).empty()) << "something was left in the book folder";
}

TEST_F(WebBookFetchTest, BaseWithoutSeparatorRunsOnIntoTheName) {
    server.route("/bookpage1.pag", {200, png(2, 2)});
    EXPECT_EQ(book::downloadWebFile(state, server.url("/book"), "page1.pag"),
              book::WebFetchResult::Fetched);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/bookpage1.pag"});
}

} // namespace
