/*
 * Drives an HTTPSocket against a local server and checks what it reports and what it leaves on
 * disk. The fixture's handlers write each event into one Outcome: a test starts a request, runs
 * the event loop until an event is counted, then compares the outcome, the folder and the server's
 * request counts. An answer with any HTTP status arrives as DownloadComplete or PageReceived,
 * while a failure to get a usable answer arrives as Error. Since waiting stops at the first
 * counted event, a test that sends several requests resets the outcome between them.
 */
#include "framework/net/HttpSocket.h"

#include "EventWait.h"
#include "FrameworkTest.h"
#include "StandardHttpServer.h"

#include "support/TestFiles.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Records every event of one socket.
struct Outcome {
    int events = 0;
    // Status and error are optional so that a test can tell "not reported" from any number. An
    // answered request sets the status, a failed one the error.
    std::optional<int> status;
    std::optional<int> error;
    std::string url;
    std::string file;
    std::string content;
    fw::HTTPHeaders headers;
    // The pieces joined in the order they came; for a finished download they must equal the whole
    // body.
    std::string progressData;
    std::int64_t lastBytes = 0;
    std::int64_t lastTotal = 0;
};

class HttpSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This event belongs to requests that name a target file; the body is then on disk and the
        // handler gets the file's path instead of the content.
        socket.DownloadComplete = [this](const std::string& url, int status,
                                         const fw::HTTPHeaders& headers, const std::string& file) {
            ++outcome.events;
            outcome.url = url;
            outcome.status = status;
            outcome.headers = headers;
            outcome.file = file;
        };
        // This event belongs to requests without a target; the body is handed over in memory.
        socket.PageReceived = [this](const std::string& url, int status,
                                     const fw::HTTPHeaders& headers, const std::string& content) {
            ++outcome.events;
            outcome.url = url;
            outcome.status = status;
            outcome.headers = headers;
            outcome.content = content;
        };
        socket.Error = [this](int code) {
            ++outcome.events;
            outcome.error = code;
        };
        // Progress isn't counted as an event, so waitForEvent doesn't stop at the first piece of a
        // body.
        socket.ReceiveProgress = [this](std::int64_t bytes, std::int64_t total,
                                        const std::string& data) {
            outcome.lastBytes = bytes;
            outcome.lastTotal = total;
            outcome.progressData += data;
        };
    }

    std::string url(const std::string& path) const { return server.url(path); }
    std::string path(const std::string& name) const { return folder.file(name); }
    // Returns at once when an event is already counted, so after a first request the outcome must
    // be reset before waiting for the next.
    bool waitForEvent(int timeoutMs = 5000) {
        return runEventsUntil([this] { return outcome.events > 0; }, timeoutMs);
    }
    // How many files (hidden ones too) the folder holds.
    std::size_t filesInFolder() const {
        // Subfolders are not entered. Temporary files left behind beside a target raise the count
        // and so fail the tests that expect 0 or 1.
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }
    // Header names are compared without regard to case, as HTTP treats them. The first match wins,
    // and a missing header gives the same empty text as one with an empty value.
    std::string header(const std::string& name) const {
        for (const auto& [key, value] : outcome.headers)
            if (QString::fromStdString(key).compare(QString::fromStdString(name),
                                                    Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }

    // The server and the folder are declared before the socket and so are destroyed after it,
    // which keeps them there for a transfer still under way.
    fwtest::StandardHttpServer server;
    ScratchFolder folder{"http"};
    fw::HTTPSocket socket;
    Outcome outcome;
};

TEST_F(HttpSocketTest, DownloadOf200ReplacesTheTargetWithTheExactBytes) {
    // The old content makes sure the download replaces a file and doesn't just create one.
    const std::string target = folder.put("page1.jpg", "old");
    socket.Get(url("/binary"), target);
    // The socket counts as connected as soon as Get returns, before the event loop has run, and no
    // longer once the result is reported.
    EXPECT_TRUE(socket.IsConnected());
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.events, 1);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(fw::HTTPSocket::statusText(*outcome.status), "OK");
    EXPECT_EQ(outcome.url, url("/binary"));
    EXPECT_EQ(outcome.file, target);
    EXPECT_EQ(readFileBytes(target), fwtest::binaryBody());
    EXPECT_EQ(header("Content-Type"), "application/octet-stream");
    // The body is 3000 bytes long; the last progress report must show all of them received out of
    // a known total.
    EXPECT_EQ(outcome.lastBytes, 3000);
    EXPECT_EQ(outcome.lastTotal, 3000);
    EXPECT_EQ(outcome.progressData, fwtest::binaryBody());
    EXPECT_FALSE(socket.IsConnected());
    // Nothing but the target is left in the folder.
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(HttpSocketTest, PageReceivedHoldsTheBinaryBodyWhole) {
    socket.Get(url("/binary"));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.content, fwtest::binaryBody());
}

// One status the server answers with: the path that brings it, the text statusText gives for it,
// and the body sent along.
struct StatusCase {
    const char* path;
    int status;
    const char* text;
    const char* body;
};

class HttpStatusTest : public HttpSocketTest, public ::testing::WithParamInterface<StatusCase> {};

// Each status is asked for twice. With a target, the error body must not overwrite the file;
// without one, that same body must reach the handler.
TEST_P(HttpStatusTest, AnyHttpStatusIsReportedAndLeavesTheDownloadTargetAlone) {
    const StatusCase c = GetParam();
    const std::string target = folder.put("defs.dat", "previous");
    socket.Get(url(c.path), target);
    ASSERT_TRUE(waitForEvent());
    // An answer such as 404 or 500 is still an answer, so it must not be raised as an Error.
    EXPECT_EQ(outcome.error, std::nullopt);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(fw::HTTPSocket::statusText(c.status), c.text);
    EXPECT_EQ(readFileBytes(target), "previous");
    EXPECT_EQ(filesInFolder(), 1u);

    // Without this reset the wait below would end at once on the event of the first request.
    outcome = {};
    socket.Get(url(c.path));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.content, c.body);
}

// The name of each case is its path without the leading slash, which a test name can't hold:
// "/missing" becomes "missing".
INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         ::testing::Values(StatusCase{"/forbidden", 403, "Path error", "forbidden"},
                                           StatusCase{"/missing", 404, "404", "missing"},
                                           StatusCase{"/broken", 500, "HTTP 500", "broken"},
                                           StatusCase{"/moved", 302, "HTTP 302", "moved"}),
                         [](const auto& info) { return std::string(info.param.path + 1); });

TEST_F(HttpSocketTest, RedirectIsReportedNotFollowed) {
    socket.Get(url("/moved"));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.status, 302);
    EXPECT_EQ(header("Location"), url("/binary"));
    // Gives a followed redirect time to reach the server, so that the zero below means something.
    runEventsFor(100);
    EXPECT_EQ(server.requestsFor("/binary"), 0);
    EXPECT_EQ(outcome.events, 1);
}

// One way for a reply to fail and the error code it must raise. The download tests and the form
// tests both use it.
struct FailureCase {
    const char* path;
    int error;
};

class HttpFailureTest : public HttpSocketTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, TransportFailureRaisesErrorAndKeepsTheTarget) {
    const FailureCase c = GetParam();
    const std::string target = folder.put("chap1.qz2", "kept");
    // Short, so that the stalled reply times out well within the five seconds waitForEvent allows.
    socket.setTimeout(300);
    socket.Get(url(c.path), target);
    ASSERT_TRUE(waitForEvent());
    // No status is reported, even where part of a reply had arrived, as with the truncated one.
    EXPECT_EQ(outcome.status, std::nullopt);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(readFileBytes(target), "kept");
    EXPECT_FALSE(socket.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpFailureTest,
    ::testing::Values(FailureCase{"/reset", fw::HTTPSocketError::ConnectionLost},
                      FailureCase{"/truncated", fw::HTTPSocketError::ConnectionLost},
                      // Qt reads an answer without a status line as a closed connection.
                      FailureCase{"/garbage", fw::HTTPSocketError::ConnectionLost},
                      FailureCase{"/stall", fw::HTTPSocketError::TimedOut}),
    [](const auto& info) { return std::string(info.param.path + 1); });

TEST_F(HttpSocketTest, RefusedConnectionIsAnError) {
    // The probe server lends a port number and is gone at the end of the block, before the
    // request, so nothing is left listening there.
    int closedPort = 0;
    {
        LoopbackHttpServer probe;
        closedPort = probe.port();
    }
    socket.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.error, fw::HTTPSocketError::ConnectionRefused);
}

TEST_F(HttpSocketTest, UnusableAddressesAreRefusedFromTheEventLoop) {
    // Covers an empty address, text that is no address, two schemes other than HTTP, and an HTTP
    // address without a host.
    for (const std::string address :
         {"", "not an address", "ftp://127.0.0.1/file", "file:///etc/passwd", "http://"}) {
        outcome = {};
        socket.Get(address);
        // The error must wait for the event loop: a caller can then finish its own work after Get
        // before its handler runs.
        EXPECT_EQ(outcome.events, 0) << "raised inside the call for " << address;
        ASSERT_TRUE(waitForEvent()) << address;
        EXPECT_EQ(outcome.error, fw::HTTPSocketError::InvalidRequest) << address;
    }
}

TEST_F(HttpSocketTest, UnwritableTargetIsAFileError) {
    // The folder of the target doesn't exist, and the socket must report that instead of making
    // it.
    socket.Get(url("/binary"), path("no-such-folder/page1.jpg"));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.error, fw::HTTPSocketError::FileError);
}

// A download's target follows the rule of every whole-file write: what a write refuses is
// refused before the request goes out, with the write's reason, and nothing is written through
// a link.
struct DownloadTargetCase {
    const char* name;
    // Makes the target in `folder` (and what it leads to in `outside`); its path.
    std::function<std::string(const ScratchFolder& folder, const ScratchFolder& outside)> make;
    const char* refusal; // what the reason says the target is
    const char* outside; // the file the case made outside, "name=bytes" ("" for none)
};

// Each case leaves exactly one entry, p.jpg, in the first folder; the test relies on this when it
// counts what lies beside the target.
const DownloadTargetCase kRefusedTargets[] = {
    {"a link to a file outside its folder",
     [](const ScratchFolder& f, const ScratchFolder& o) {
         std::filesystem::create_symlink(o.put("theirs.jpg", "someone else's"), f.file("p.jpg"));
         return f.file("p.jpg");
     },
     "is a link that leads out of its folder", "theirs.jpg=someone else's"},
    {"a link to nothing",
     [](const ScratchFolder& f, const ScratchFolder& o) {
         // o.file gives a path without making the file, so the link leads nowhere. Writing through
         // it would create made.jpg outside.
         std::filesystem::create_symlink(o.file("made.jpg"), f.file("p.jpg"));
         return f.file("p.jpg");
     },
     "is a link to a missing file", ""},
    {"a named pipe",
     [](const ScratchFolder& f, const ScratchFolder&) {
         // Opening a pipe for writing normally blocks until someone reads it, so a socket that
         // simply opened this target could hang.
         EXPECT_EQ(::mkfifo(f.file("p.jpg").c_str(), 0600), 0);
         return f.file("p.jpg");
     },
     "is a named pipe, not a regular file", ""},
    {"a folder",
     [](const ScratchFolder& f, const ScratchFolder&) {
         std::filesystem::create_directory(f.file("p.jpg"));
         return f.file("p.jpg");
     },
     "is a folder, not a regular file", ""},
};

TEST_F(HttpSocketTest, ATargetAWriteRefusesIsRefusedBeforeTheRequestWithItsReason) {
    for (const DownloadTargetCase& c : kRefusedTargets) {
        ScratchFolder targets("targets");
        ScratchFolder outside("outside");
        const std::string target = c.make(targets, outside);
        // symlink_status looks at the link itself, not at what it leads to, so a link replaced by
        // a plain file would show as a changed type.
        const auto kind = std::filesystem::symlink_status(target).type();
        outcome = {};
        socket.Get(url("/binary"), target);
        ASSERT_TRUE(waitForEvent()) << c.name;
        EXPECT_EQ(outcome.error, fw::HTTPSocketError::FileError) << c.name;
        // The reason is the target's path, then what it is, then the outcome. For the folder case
        // it ends "p.jpg is a folder, not a regular file: it was not written."
        EXPECT_EQ(socket.DownloadProblem(), target + " " + c.refusal + ": it was not written.")
            << c.name;
        EXPECT_EQ(std::filesystem::symlink_status(target).type(), kind) << c.name;
        // Nothing outside was written or made, and nothing is left beside the target.
        std::vector<std::string> outsideFiles;
        for (const auto& entry : std::filesystem::directory_iterator(outside.path()))
            outsideFiles.push_back(entry.path().filename().string() + "=" +
                                   readFileBytes(entry.path()));
        // An empty text stands for no file at all, so the expected list is then empty and not a
        // list holding one empty name.
        const std::vector<std::string> made =
            *c.outside ? std::vector<std::string>{c.outside} : std::vector<std::string>{};
        EXPECT_EQ(outsideFiles, made) << c.name;
        std::size_t besides = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(targets.path()))
            ++besides;
        EXPECT_EQ(besides, 1u) << c.name;
    }
    // Checked after all the cases: none of them may have sent a request, since each target was
    // refused first.
    EXPECT_EQ(server.requestsFor("/binary"), 0);
}

TEST_F(HttpSocketTest, TheReplyIsReceivedIntoAFileOfItsOwnNeverThroughWhatIsThere) {
    ScratchFolder outside("outside");
    const std::string theirs = outside.put("theirs.jpg", "someone else's");
    // The target itself doesn't exist yet; the two links planted beside it are what the download
    // must not write through.
    const std::string target = path("page1.jpg");
    // Links where a received reply was once written, and where a whole-file write's temporary
    // file goes.
    std::filesystem::create_symlink(theirs, path(".page1.jpg.download"));
    std::filesystem::create_symlink(outside.file("made.jpg"), path(".page1.jpg.partial"));
    std::string seen;
    // The check is called with the received file before it takes the target's place. Returning an
    // empty text accepts the reply; any other text would be the reason for refusing it.
    socket.CheckReceivedFile = [&](const std::string& received) {
        EXPECT_EQ(std::filesystem::symlink_status(received).type(),
                  std::filesystem::file_type::regular);
        // In the target's own folder the received file is normally on the same file system, where
        // a rename can put it in place in one step.
        EXPECT_EQ(std::filesystem::path(received).parent_path(),
                  std::filesystem::path(folder.path()));
        seen = readFileBytes(received);
        return std::string();
    };
    socket.Get(url("/binary"), target);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(seen, fwtest::binaryBody()); // the whole reply, before it took the target's place
    EXPECT_EQ(readFileBytes(target), fwtest::binaryBody());
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), std::filesystem::file_type::regular);
    EXPECT_EQ(readFileBytes(theirs), "someone else's");
    // The second link led to a file that didn't exist, so writing through it would have made this
    // one.
    EXPECT_FALSE(std::filesystem::exists(outside.file("made.jpg")));
    EXPECT_TRUE(std::filesystem::is_symlink(path(".page1.jpg.download")));
    EXPECT_TRUE(std::filesystem::is_symlink(path(".page1.jpg.partial")));
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        entries.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    // The list must hold the two links and the target, with no trace of the received file.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{".page1.jpg.download", ".page1.jpg.partial", "page1.jpg"}));
}

TEST_F(HttpSocketTest, AReplyTheCheckRefusesLeavesTheTargetAsItWas) {
    const std::string target = folder.put("page1.jpg", "old");
    // A text that isn't empty refuses the reply and comes back word for word from DownloadProblem.
    socket.CheckReceivedFile = [](const std::string&) {
        return std::string("the reply is not a picture");
    };
    socket.Get(url("/binary"), target);
    ASSERT_TRUE(waitForEvent());
    // The server did answer with 200, but a refused reply counts as a failure: the error is
    // reported and the status is not.
    EXPECT_EQ(outcome.status, std::nullopt);
    EXPECT_EQ(outcome.error, fw::HTTPSocketError::Unusable);
    EXPECT_EQ(socket.DownloadProblem(), "the reply is not a picture");
    EXPECT_EQ(readFileBytes(target), "old");
    EXPECT_EQ(filesInFolder(), 1u);
    // The next download starts with no problem told.
    socket.CheckReceivedFile = nullptr;
    outcome = {};
    socket.Get(url("/binary"), target);
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.status, 200);
    // The reason told for the refused download must not linger after one that worked.
    EXPECT_EQ(socket.DownloadProblem(), "");
}

TEST_F(HttpSocketTest, FormPostSendsFieldsInOrderUrlEncoded) {
    // The bytes C3 A9 are "é" in UTF-8 and go out as %C3%A9. The separators inside the second
    // value are escaped too, so the server sees two fields and not three.
    socket.SetFormData({{"Instructor_Email", "a b@c.org"}, {"Message", "x&y=z \xC3\xA9"}});
    socket.Post(url("/echo"));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.content, "Instructor_Email=a+b%40c.org&Message=x%26y%3Dz+%C3%A9");
    EXPECT_EQ(header("X-Echo-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpSocketTest, EmptyFormPostsAnEmptyBody) {
    // No SetFormData came before this: the post must still go out, once, with an empty body.
    socket.Post(url("/echo"));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.content, "");
    EXPECT_EQ(server.requestsFor("/echo"), 1);
}

// A form is posted once: a reply that breaks off or is not HTTP fails the post, and the network
// layer never sends it a second time.
class HttpPostOnceTest : public HttpSocketTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpPostOnceTest, AFailedReplyNeverSendsTheFormAgain) {
    const FailureCase c = GetParam();
    // Longer than in the download failures, since none of these cases should run into the
    // time-out; they must fail by the broken reply itself.
    socket.setTimeout(2000);
    socket.SetFormData({{"Message", "once"}});
    socket.Post(url(c.path));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.error, c.error);
    runEventsFor(300); // a second sending would have come by now
    // The server's own count is the proof, as a repeat made below the socket would not show in the
    // outcome.
    EXPECT_EQ(server.requestsFor(c.path), 1);
    EXPECT_EQ(outcome.events, 1);
    // The socket posts again when asked to, once.
    outcome = {};
    // The fields set before the failed post are still there, so this one sends "Message=once"
    // without a new SetFormData.
    socket.Post(url("/echo"));
    ASSERT_TRUE(waitForEvent());
    EXPECT_EQ(outcome.content, "Message=once");
    EXPECT_EQ(server.requestsFor("/echo"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpPostOnceTest,
    ::testing::Values(FailureCase{"/reset", fw::HTTPSocketError::ConnectionLost},
                      FailureCase{"/garbage", fw::HTTPSocketError::ConnectionLost},
                      FailureCase{"/truncated", fw::HTTPSocketError::ConnectionLost}),
    [](const auto& info) { return std::string(info.param.path + 1); });

// A reply without end into memory stops at the socket's limit, or at the layer's own when none
// is set: nothing past the limit is kept.
TEST_F(HttpSocketTest, AnEndlessReplyIntoMemoryStopsAtTheLimit) {
    // A limit of 0 means none was set, and the layer's own then applies: the test allows at most
    // 16 * 1024 * 1024 = 16777216 bytes. The last case posts, to show that the limit holds for
    // that way too.
    const struct {
        const char* name;
        std::int64_t limit;
        bool post;
    } cases[] = {{"a page's limit", 1024 * 1024, false},
                 {"no limit set", 0, false},
                 {"a query's limit", 64 * 1024, true}};
    for (const auto& c : cases) {
        outcome = {};
        // The limit stays on the socket from one request to the next, so each round sets its own.
        socket.setMaxBytes(c.limit);
        EXPECT_EQ(socket.MaxBytes(), c.limit); // 0: the layer's own limit applies
        if (c.post)
            socket.Post(url("/flood"));
        else
            socket.Get(url("/flood"));
        // A long wait, because megabytes have to arrive before the larger limits are reached.
        ASSERT_TRUE(waitForEvent(60000)) << c.name;
        EXPECT_EQ(outcome.error, fw::HTTPSocketError::TooLarge) << c.name;
        // The last progress report must not go beyond the limit either: for the query that is
        // 65536 bytes.
        EXPECT_LE(outcome.lastBytes, c.limit > 0 ? c.limit : 16 * 1024 * 1024) << c.name;
    }
}

TEST_F(HttpSocketTest, NewRequestAbortsTheOldOneAndMutesIt) {
    socket.setTimeout(200);
    socket.Get(url("/stall"));
    // Waits until the server has the request, so the second Get really interrupts one under way
    // and not one still to be sent.
    ASSERT_TRUE(runEventsUntil([this] { return server.requestsFor("/stall") == 1; }));
    socket.setTimeout(2000);
    socket.Get(url("/binary"));
    ASSERT_TRUE(waitForEvent());
    runEventsFor(400); // longer than the stalled request's time-out
    // Neither the abort nor the old request's time-out may be raised; the one event belongs to the
    // second request.
    EXPECT_EQ(outcome.events, 1);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.error, std::nullopt);
}

TEST_F(HttpSocketTest, DisconnectAbandonsSilentlyAndKeepsTheTarget) {
    const std::string target = path("page2.jpg");
    socket.setTimeout(200);
    socket.Get(url("/stall"), target);
    ASSERT_TRUE(runEventsUntil([this] { return server.requestsFor("/stall") == 1; }));
    socket.Disconnect();
    EXPECT_FALSE(socket.IsConnected());
    runEventsFor(400);
    // Unlike a time-out, a deliberate Disconnect raises nothing, even after the 200 ms time-out
    // would have passed.
    EXPECT_EQ(outcome.events, 0);
    EXPECT_FALSE(std::filesystem::exists(target));
    // Hidden files count too, so the file the reply was being received into must be gone as well.
    EXPECT_EQ(filesInFolder(), 0u);
}

TEST_F(HttpSocketTest, HandlerMayStartTheNextRequest) {
    int pages = 0;
    // Replaces the fixture's handler, so outcome.events stays 0 here and the test waits on its own
    // page count.
    socket.PageReceived = [&](const std::string&, int status, const fw::HTTPHeaders&,
                              const std::string&) {
        if (++pages == 1)
            socket.Get(url("/missing"));
        // Set after the nested Get on purpose. Had that Get raised its event inside the call, the
        // first page's 200 would be written last and the 404 expected below would be lost.
        outcome.status = status;
    };
    socket.Get(url("/binary"));
    ASSERT_TRUE(runEventsUntil([&] { return pages == 2; }));
    EXPECT_EQ(outcome.status, 404);
}

// A window that holds one socket, to show what closing the window does to a transfer.
class PagesWindow : public fw::Window {
public:
    PagesWindow() : fw::Window("Pages") {}
    void CreateControls() override { socket = add<fw::HTTPSocket>("HTTPSocket1"); }
    fw::HTTPSocket* socket = nullptr;
};

using HttpSocketControl = FrameworkTest;

TEST_F(HttpSocketControl, ClosingItsWindowAbandonsTheTransfer) {
    fwtest::StandardHttpServer server;
    auto* window = fw::makeWindow<PagesWindow>();
    // The control is found although its name was added as "HTTPSocket1": the lookup ignores case.
    fw::HTTPSocket& socket = window->control<fw::HTTPSocket>("httpsocket1");
    int events = 0;
    socket.Error = [&](int) { ++events; };
    socket.PageReceived = [&](const std::string&, int, const fw::HTTPHeaders&, const std::string&) {
        ++events;
    };
    socket.setTimeout(200);
    socket.Get(server.url("/stall"));
    ASSERT_TRUE(runEventsUntil([&] { return server.requestsFor("/stall") == 1; }));
    window->closeWithoutAsking(false);
    // Asked straight after closing, before events run: the transfer must be dropped by the closing
    // itself and not some time later.
    EXPECT_FALSE(socket.IsConnected());
    runEventsFor(400);
    // Neither a page nor an error may arrive after the window has closed, even once the 200 ms
    // time-out has passed.
    EXPECT_EQ(events, 0);
}

TEST(HttpStatusText, NamesEachOutcome) {
    // 200, 403 and 404 have texts of their own; 500 and 301 show the general form, "HTTP " and the
    // number.
    const std::pair<int, const char*> statuses[] = {
        {200, "OK"}, {403, "Path error"}, {404, "404"}, {500, "HTTP 500"}, {301, "HTTP 301"}};
    for (const auto& [status, text] : statuses)
        EXPECT_EQ(fw::HTTPSocket::statusText(status), text);
    EXPECT_EQ(fw::HTTPSocket::errorText(102), "Socket Error: 102");
}

} // namespace
