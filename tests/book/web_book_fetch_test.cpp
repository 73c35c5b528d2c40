// Fetching a web-hosted book's files from a server on the loopback interface.
#include "support/PageFixture.h"

#include "support/LoopbackHttpServer.h"

#include "book/WebBookFetch.h"
#include "framework/EventLoop.h"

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
};

class WebFetchStatus : public WebBookFetchTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WebFetchStatus, ReplyStatusBecomesTheStatusTextAndOnly200IsKept) {
    const StatusCase& c = GetParam();
    server.route("/book/page3.pag", {c.status, "body-bytes"});
    const auto result = fetch("page3.pag");
    EXPECT_EQ(HTTPTransferStatus, c.text);
    EXPECT_EQ(WebFile, server.url("/book/page3.pag"));
    EXPECT_FALSE(CurDownLoadFile.has_value());
    if (c.status == 200) {
        EXPECT_EQ(result, book::WebFetchResult::Fetched);
        EXPECT_EQ(readFileBytes((appFolder / "Book" / "page3.pag").string()), "body-bytes");
        EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    } else {
        EXPECT_EQ(result, book::WebFetchResult::Failed);
        EXPECT_FALSE(bookHas("page3.pag")); // an error page is never cached
        ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
        EXPECT_EQ(fakes->messageBoxes->shown[0].text,
                  "Error during HTTP file transfer: " + std::string(c.text) +
                      "\nFile: " + server.url("/book/page3.pag"));
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, WebFetchStatus,
                         ::testing::Values(StatusCase{200, "OK"}, StatusCase{403, "Path error"},
                                           StatusCase{404, "404"}, StatusCase{500, "HTTP 500"}));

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
    EXPECT_EQ(fakes->messageBoxes->shown.size(), 1u);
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
    server.route("/book/page1.pag", {200, "one"});
    server.route("/book/page2.pag", {200, "two"});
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
    EXPECT_EQ(readFileBytes((appFolder / "Book" / "page1.pag").string()), "one");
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

TEST_F(WebBookFetchTest, BaseWithoutSeparatorRunsOnIntoTheName) {
    server.route("/bookpage1.pag", {200, "x"});
    EXPECT_EQ(book::downloadWebFile(state, server.url("/book"), "page1.pag"),
              book::WebFetchResult::Fetched);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/bookpage1.pag"});
}

} // namespace
