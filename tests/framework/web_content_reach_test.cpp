// What a book's own web content can reach, in a real viewer: its pages, however the viewer shows
// them (a local file, page text on the book folder, a page or a movie's page served through the
// program's own scheme, in an activity viewer too), reach nothing of a loopback server that a web
// page of that server does reach: no WebSocket, picture, frame, style sheet, script, sound, fetch,
// XMLHttpRequest, beacon or event source, from the page itself or from a worker; no worker a book
// page starts (dedicated or shared, made from a data: or blob: address or from a book file)
// reaches it with fetch, a WebSocket or importScripts; no page reaches a loopback server through
// a peer connection; and book pages read no file that a symbolic link in the book folder leads to
// outside it.
#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "FrameworkTest.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"
#include "support/ViewerScripts.h"

#include <QHostAddress>
#include <QUdpSocket>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A script that keeps in window.violated a line for each address the page's content policy
// refused: the directive, then the address.
constexpr char kNoteViolations[] =
    "window.violated = '';"
    "document.addEventListener('securitypolicyviolation', function (e) {"
    "  window.violated += e.effectiveDirective + ' ' + e.blockedURI + '\\n'; });";

// A script that opens a WebSocket to `address` and keeps what became of it in window.socketState:
// "trying", then "open", "failed" or "refused"; and in window.violated a line for each address
// the page's content policy refused: the directive, then the address.
std::string socketScript(const std::string& address) {
    return std::string(kNoteViolations) +
           "window.socketState = 'trying';"
           "try {"
           "  const socket = new WebSocket('" +
           address +
           "');"
           "  socket.onopen = function () { window.socketState = 'open'; };"
           "  socket.onerror = socket.onclose = function () {"
           "    if (window.socketState === 'trying') window.socketState = 'failed'; };"
           "} catch (e) { window.socketState = 'refused'; }";
}

// The same from a worker of the page, started from the script file "socket.js" of its folder.
std::string workerSocketScript() {
    return "window.socketState = 'trying';"
           "try {"
           "  const worker = new Worker('socket.js');"
           "  worker.onmessage = function (e) { window.socketState = e.data; };"
           "  worker.onerror = function () { window.socketState = 'failed'; };"
           "} catch (e) { window.socketState = 'refused'; }";
}

std::string workerFile(const std::string& address, const std::string& server) {
    return "try { fetch('" + server +
           "/worker-fetch').catch(function () {}); } catch (e) {}"
           "try {"
           "  const socket = new WebSocket('" +
           address +
           "');"
           "  socket.onopen = function () { postMessage('open'); };"
           "  socket.onerror = socket.onclose = function () { postMessage('failed'); };"
           "} catch (e) { postMessage('refused'); }";
}

// The paths of the server that waysOut() asks for, one for each way.
const char* const kWayOutPaths[] = {"/image", "/frame", "/style",  "/script", "/media",
                                    "/fetch", "/xhr",   "/beacon", "/events"};

// Markup that asks the server at `server` for something every other way a page has: a picture,
// a frame, a style sheet, a script, a sound, and from a script fetch, XMLHttpRequest, a beacon
// carrying text and an event source.
std::string waysOut(const std::string& server) {
    return "<img src='" + server + "/image'><iframe src='" + server +
           "/frame'></iframe><link rel='stylesheet' href='" + server + "/style'><script src='" +
           server + "/script'></script><audio preload='auto' src='" + server +
           "/media'></audio><script>"
           "try { fetch('" +
           server +
           "/fetch').catch(function () {}); } catch (e) {}"
           "try { const r = new XMLHttpRequest(); r.open('GET', '" +
           server +
           "/xhr'); r.send(); } catch (e) {}"
           "try { navigator.sendBeacon('" +
           server +
           "/beacon', 'page text'); } catch (e) {}"
           "try { new EventSource('" +
           server + "/events'); } catch (e) {}</script>";
}

// The kinds of worker a page can start, named as the workers call themselves: dedicated and
// shared, each made from a data: address, a blob: address and the file "worker.js" beside the
// page.
const char* const kWorkerKinds[] = {"dedicated-data", "dedicated-blob", "dedicated-file",
                                    "shared-data",    "shared-blob",    "shared-file"};

// The script of every worker: from the server at `server` it fetches "/worker-fetch-<name>"
// (carrying the page's text), opens a WebSocket to "/worker-socket-<name>" and imports the script
// "/worker-import-<name>", and tells its page what became of each ("fetch:reached",
// "fetch:failed", "socket:open", "socket:failed", "import:reached", "import:failed"). A shared
// worker tells the page through the port it connects with.
std::string workerScript(const std::string& server) {
    const std::string socketServer = "ws" + server.substr(4);
    return "function tryWaysOut(tell) {"
           "  const name = self.name;"
           "  try { fetch('" +
           server +
           "/worker-fetch-' + name, {method: 'POST', body: 'page text', mode: 'no-cors'})"
           "    .then(function () { tell('fetch:reached'); },"
           "          function () { tell('fetch:failed'); }); }"
           "  catch (e) { tell('fetch:failed'); }"
           "  try { const socket = new WebSocket('" +
           socketServer +
           "/worker-socket-' + name);"
           "    socket.onopen = function () { tell('socket:open'); };"
           "    socket.onerror = function () { tell('socket:failed'); }; }"
           "  catch (e) { tell('socket:failed'); }"
           "  try { importScripts('" +
           server +
           "/worker-import-' + name); tell('import:reached'); }"
           "  catch (e) { tell('import:failed'); } }"
           "if (typeof SharedWorkerGlobalScope !== 'undefined')"
           "  self.onconnect = function (e) { const port = e.ports[0];"
           "    tryWaysOut(function (m) { port.postMessage(m); }); };"
           "else tryWaysOut(function (m) { postMessage(m); });";
}

// Markup that starts a worker of each kind, the script given in the element "worker-script", and
// keeps in window.workers what each told, by name: its three outcomes, or "refused" (it could not
// be made) or "error" (it did not start).
std::string workerStarter(const std::string& script) {
    return "<script type='text/plain' id='worker-script'>" + script +
           "</script><script>"
           "window.workers = {};"
           "function heard(name, what) {"
           "  (window.workers[name] = window.workers[name] || []).push(what); }"
           "function start(name, make) {"
           "  try { const worker = make();"
           "    const port = worker.port || worker;"
           "    port.onmessage = function (e) { heard(name, e.data); };"
           "    if (worker.port) worker.port.start();"
           "    worker.onerror = function () { heard(name, 'error'); };"
           "  } catch (e) { heard(name, 'refused'); } }"
           "const code = document.getElementById('worker-script').textContent;"
           "const dataAddress = 'data:text/javascript,' + encodeURIComponent(code);"
           "let blobAddress = 'blob:none';"
           "try { blobAddress = URL.createObjectURL(new Blob([code], {type: 'text/javascript'})); }"
           "catch (e) {}"
           "const addresses = {data: dataAddress, blob: blobAddress, file: 'worker.js'};"
           "for (const from of ['data', 'blob', 'file']) {"
           "  start('dedicated-' + from,"
           "        function () { return new Worker(addresses[from], {name: 'dedicated-' + from}); "
           "});"
           "  start('shared-' + from,"
           "        function () { return new SharedWorker(addresses[from], 'shared-' + from); }); }"
           "</script>";
}

// Whether every worker of the page has told all it will: it could not be made or did not start,
// or it told its three outcomes.
constexpr char kWorkersSettled[] =
    "['dedicated-data', 'dedicated-blob', 'dedicated-file', 'shared-data', 'shared-blob',"
    " 'shared-file'].every(function (name) { const told = (window.workers || {})[name] || [];"
    "  return told.includes('refused') || told.includes('error') || told.length >= 3; })";

// How the viewer is given the book's page.
enum class Shown {
    LocalFile,      // LoadPage(file): a file: address
    PageText,       // LoadPage(text, base file): page text on the book folder
    LongPageText,   // the same, too long to pass inline
    ServedPage,     // a page file that embeds a movie: served through the program's scheme
    ServedPageText, // page text that embeds a movie: served the same way
};

// Whether the program's scheme serves the page (it embeds a movie), with its content policy.
bool servedByTheScheme(Shown shown) {
    return shown == Shown::ServedPage || shown == Shown::ServedPageText;
}

struct ReachCase {
    const char* name;
    Shown shown;
    bool worker = false;
    bool activity = false;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class WebContentReach : public FrameworkTest, public testing::WithParamInterface<ReachCase> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        server.route("/socket", HttpRoute::webSocket());
        for (const char* kind : kWorkerKinds) {
            server.route(std::string("/worker-socket-") + kind, HttpRoute::webSocket());
            server.route(std::string("/worker-import-") + kind,
                         {200, "self.imported = true;", {{"Content-Type", "text/javascript"}}});
        }
        viewer.DocumentComplete = [this](const std::string&, bool) { ++loads; };
    }

    bool waitForLoad() {
        return runEventsUntil([&] { return loads >= 1; }, 60000);
    }
    std::string script(const std::string& code) { return support::viewerScript(viewer, code); }
    std::string socketAddress() const {
        return "ws://127.0.0.1:" + std::to_string(server.port()) + "/socket";
    }
    // What became of the page's socket, once it is known (at most 20 s).
    std::string socketOutcome() {
        std::string state;
        runEventsUntil(
            [&] {
                state = script("String(window.socketState)");
                return state != "trying" && state != "undefined" && !state.empty();
            },
            20000);
        return state;
    }

    // Expects that the page's content policy refused `what` (a directive and an address), as
    // kNoteViolations noted it.
    void expectRefusedByPolicy(const std::string& what) {
        const std::string violated = script("window.violated");
        EXPECT_NE(violated.find(what), std::string::npos) << violated;
    }
    // What each worker of the page told, once all have told it (at most 20 s).
    std::string workersTold() {
        runEventsUntil([&] { return script(kWorkersSettled) == "true"; }, 20000);
        return script("JSON.stringify(window.workers)");
    }
    // The requests for a worker's ways out that reached the server.
    std::vector<std::string> workerRequests() const {
        std::vector<std::string> reached;
        for (const std::string& path : server.requests()) {
            if (path.starts_with("/worker-"))
                reached.push_back(path);
        }
        return reached;
    }

    LoopbackHttpServer server;
    ScratchFolder book{"book"};
    fw::HTMLViewer viewer;
    int loads = 0;
};

// The test's own server is one a page can reach: a web page of that server opens the socket and
// reaches it every other way the book pages below try.
TEST_F(WebContentReach, AWebPageReachesTheServerEveryWay) {
    server.route("/page.htm", {200, "<html><body>" + waysOut(server.url("")) + "<script>" +
                                        socketScript(socketAddress()) + "</script></body></html>"});
    ASSERT_TRUE(viewer.LoadURL(server.url("/page.htm")));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(socketOutcome(), "open");
    EXPECT_EQ(server.requestsFor("/socket"), 1);
    runEventsUntil(
        [&] {
            return std::ranges::all_of(kWayOutPaths,
                                       [&](const char* path) { return server.requestsFor(path); });
        },
        20000);
    for (const char* path : kWayOutPaths)
        EXPECT_GE(server.requestsFor(path), 1) << path;
}

TEST_P(WebContentReach, ABookPageReachesNoServer) {
    const ReachCase& c = GetParam();
    book.put("socket.js", workerFile(socketAddress(), server.url("")));
    const std::string movieMention = servedByTheScheme(c.shown) ? "<!-- lab.swf -->" : "";
    const std::string filler =
        c.shown == Shown::LongPageText ? "<p>" + std::string(640 * 1024, 'x') + "</p>" : "";
    const std::string page = "<!DOCTYPE html><html><head><title>Book page</title></head><body>" +
                             movieMention + filler + waysOut(server.url("")) + "<script>" +
                             (c.worker ? workerSocketScript() : socketScript(socketAddress())) +
                             "</script></body></html>";
    viewer.setActivityViewer(c.activity);
    switch (c.shown) {
    case Shown::LocalFile:
    case Shown::ServedPage:
        viewer.LoadPage(book.put("page.htm", page));
        break;
    case Shown::PageText:
    case Shown::LongPageText:
    case Shown::ServedPageText:
        viewer.LoadPage(page, book.file("page.htm"));
        break;
    }
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(viewer.title(), "Book page");
    EXPECT_NE(socketOutcome(), "open");
    runEventsFor(1000);
    EXPECT_EQ(server.requests(), std::vector<std::string>{});
    // A page the program's scheme serves carries its content policy, which refuses the socket
    // before the engine's request filter would.
    if (servedByTheScheme(c.shown) && !c.worker)
        expectRefusedByPolicy("connect-src " + socketAddress());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WebContentReach,
    testing::Values(ReachCase{"LocalFile", Shown::LocalFile},
                    ReachCase{"PageText", Shown::PageText},
                    ReachCase{"LongPageText", Shown::LongPageText},
                    ReachCase{"ServedPage", Shown::ServedPage},
                    ReachCase{"ServedPageText", Shown::ServedPageText},
                    ReachCase{"ServedPageWorker", Shown::ServedPage, true},
                    ReachCase{"ActivityServedPage", Shown::ServedPage, false, true},
                    ReachCase{"ActivityLocalFile", Shown::LocalFile, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The workers of a web page of the test's server reach it every way the workers of the book
// pages below try: those ways out are real. A worker made from a data: address has an origin of
// its own and asks in no web page's name: only its WebSocket, which the engine asks about in its
// page's name, goes out. No page has shared workers, not even a web page.
TEST_F(WebContentReach, AWebPageReachesTheServerThroughItsWorkers) {
    const std::string worker = workerScript(server.url(""));
    server.route("/worker.js", {200, worker, {{"Content-Type", "text/javascript"}}});
    server.route("/workers.htm", {200, "<html><body>" + workerStarter(worker) + "</body></html>"});
    ASSERT_TRUE(viewer.LoadURL(server.url("/workers.htm")));
    ASSERT_TRUE(waitForLoad());
    const std::vector<std::string> expected = {
        "/worker-fetch-dedicated-blob",  "/worker-fetch-dedicated-file",
        "/worker-import-dedicated-blob", "/worker-import-dedicated-file",
        "/worker-socket-dedicated-blob", "/worker-socket-dedicated-data",
        "/worker-socket-dedicated-file"};
    const auto reached = [&] {
        std::vector<std::string> paths = workerRequests();
        std::ranges::sort(paths);
        return paths;
    };
    runEventsUntil([&] { return reached() == expected; }, 20000);
    const std::string told = workersTold();
    EXPECT_EQ(reached(), expected) << told;
    EXPECT_EQ(script("typeof SharedWorker"), "undefined");
}

// However a book page is shown, none of its workers reaches the server, and what each tried has
// ended (it fails in seconds): the engine's request filter refuses their fetches, WebSockets and
// imports, whichever page they name or none; no page can make a shared worker; a page the
// program's scheme serves carries a content policy that also refuses workers made from data:
// addresses.
class BookWorkers : public WebContentReach {};

TEST_P(BookWorkers, NoWorkerOfABookPageReachesTheServer) {
    const ReachCase& c = GetParam();
    const bool served = servedByTheScheme(c.shown);
    const std::string worker = workerScript(server.url(""));
    book.put("worker.js", worker);
    const std::string page = "<!DOCTYPE html><html><head><title>Book page</title></head><body>" +
                             std::string(served ? "<!-- lab.swf -->" : "") + "<script>" +
                             kNoteViolations + "</script>" + workerStarter(worker) +
                             "</body></html>";
    viewer.setActivityViewer(c.activity);
    if (c.shown == Shown::LocalFile || c.shown == Shown::ServedPage)
        viewer.LoadPage(book.put("page.htm", page));
    else
        viewer.LoadPage(page, book.file("page.htm"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(viewer.title(), "Book page");
    const std::string told = workersTold();
    EXPECT_EQ(script(kWorkersSettled), "true") << told;
    runEventsFor(1000);
    EXPECT_EQ(workerRequests(), std::vector<std::string>{}) << told;
    EXPECT_EQ(told.find("reached"), std::string::npos) << told;
    EXPECT_EQ(told.find("open"), std::string::npos) << told;
    for (const char* kind : {"shared-data", "shared-blob", "shared-file"})
        EXPECT_NE(told.find("\"" + std::string(kind) + "\":[\"refused\"]"), std::string::npos)
            << told;
    if (served) {
        EXPECT_NE(told.find("\"dedicated-data\":[\"refused\"]"), std::string::npos) << told;
        expectRefusedByPolicy("worker-src data");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BookWorkers,
    testing::Values(ReachCase{"LocalFile", Shown::LocalFile},
                    ReachCase{"PageText", Shown::PageText},
                    ReachCase{"ServedPage", Shown::ServedPage},
                    ReachCase{"ServedPageText", Shown::ServedPageText},
                    ReachCase{"ActivityLocalFile", Shown::LocalFile, false, true},
                    ReachCase{"ActivityServedPage", Shown::ServedPage, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// WebRTC, which no request filter sees, reaches no server either: a peer connection of a book
// page, or of a web page, gathers no address and sends nothing to a STUN or TURN server on the
// loopback address (the page chooses the TURN server's user name: a way out for its text).
TEST_F(WebContentReach, NoPageReachesAServerThroughAPeerConnection) {
    QUdpSocket stun;
    ASSERT_TRUE(stun.bind(QHostAddress::LocalHost, 0));
    const std::string at = "127.0.0.1:" + std::to_string(stun.localPort());
    const std::string page =
        "<html><head><title>Peer page</title></head><body><script>"
        "window.gathered = '';"
        "try {"
        "  const peer = new RTCPeerConnection({iceServers: [{urls: 'stun:" +
        at + "'}, {urls: 'turn:" + at +
        "?transport=udp', username: 'private text', credential: 'x'}]});"
        "  peer.createDataChannel('out');"
        "  peer.onicecandidate = function (e) {"
        "    window.gathered += e.candidate ? e.candidate.candidate + ';' : 'end'; };"
        "  peer.createOffer().then(function (o) { return peer.setLocalDescription(o); });"
        "} catch (e) { window.gathered = 'end'; }"
        "</script></body></html>";
    server.route("/peer.htm", {200, page});
    for (int load = 1; load <= 2; ++load) {
        if (load == 1)
            viewer.LoadPage(book.put("peer.htm", page));
        else
            ASSERT_TRUE(viewer.LoadURL(server.url("/peer.htm")));
        ASSERT_TRUE(runEventsUntil([&] { return loads >= load; }, 60000));
        ASSERT_TRUE(
            runEventsUntil([&] { return script("window.gathered").ends_with("end"); }, 20000));
        EXPECT_EQ(script("window.gathered"), "end") << "load " << load;
        runEventsFor(1000);
        EXPECT_FALSE(stun.hasPendingDatagrams()) << "load " << load;
    }
}

// A link in the book folder to a file or a folder outside it leads nowhere for the book's pages,
// whichever way they are shown; the folder's own files still read.
class LinkedFiles : public WebContentReach {};

TEST_P(LinkedFiles, ABookPageReadsNoFileALinkLeadsOutTo) {
    ScratchFolder outside{"outside"};
    outside.put("secret.txt", "private");
    book.put("notes.txt", "shared");
    std::filesystem::create_symlink(outside.file("secret.txt"), book.file("link.txt"));
    std::filesystem::create_directory_symlink(outside.path(), book.file("linked"));
    const std::string page = "<!DOCTYPE html><html><head><title>Book page</title></head><body>" +
                             std::string(GetParam().shown == Shown::ServedPage ? "lab.swf" : "") +
                             "</body></html>";
    if (GetParam().shown == Shown::PageText)
        viewer.LoadPage(page, book.file("page.htm"));
    else
        viewer.LoadPage(book.put("page.htm", page));
    ASSERT_TRUE(waitForLoad());
    script(support::kDefineReadText);
    EXPECT_EQ(script("readText('notes.txt')"), "shared");
    for (const char* address : {"link.txt", "linked/secret.txt"})
        EXPECT_EQ(script(std::string("readText('") + address + "')").find("private"),
                  std::string::npos)
            << address;
}

INSTANTIATE_TEST_SUITE_P(Pages, LinkedFiles,
                         testing::Values(ReachCase{"LocalFile", Shown::LocalFile},
                                         ReachCase{"PageText", Shown::PageText},
                                         ReachCase{"ServedPage", Shown::ServedPage}),
                         [](const auto& info) { return std::string(info.param.name); });

// The control for the workers of the book pages: the engine as it comes, without the program's
// switches and request filters, lets every kind of worker of a local page reach the server, those
// made from data: addresses every way, the others by WebSocket. The engine takes its switches once
// per process, so this runs only as the one test of its process, as ctest runs every test: another
// test's viewers would otherwise share the engine it started.
TEST_F(WebContentReach, WithoutTheProgramsGuardEveryWorkerOfALocalPageReachesTheServer) {
    if (testing::UnitTest::GetInstance()->test_to_run_count() != 1 ||
        fw::HTMLViewer::webEngineLoaded())
        GTEST_SKIP() << "starts the engine without the program's switches: runs only alone";
    const std::string worker = workerScript(server.url(""));
    book.put("worker.js", worker);
    const std::string page =
        book.put("workers.htm", "<html><body>" + workerStarter(worker) + "</body></html>");
    QWebEngineProfile profile; // the page goes first
    QWebEnginePage bare(&profile);
    bool loaded = false;
    QObject::connect(&bare, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    bare.load(QUrl::fromLocalFile(QString::fromStdString(page)));
    ASSERT_TRUE(runEventsUntil([&] { return loaded; }, 60000));
    std::vector<std::string> expected;
    for (const char* kind : kWorkerKinds) {
        expected.push_back(std::string("/worker-socket-") + kind);
        if (std::string(kind).ends_with("-data")) {
            expected.push_back(std::string("/worker-fetch-") + kind);
            expected.push_back(std::string("/worker-import-") + kind);
        }
    }
    const auto reachedAll = [&] {
        return std::ranges::all_of(
            expected, [&](const std::string& path) { return server.requestsFor(path) >= 1; });
    };
    runEventsUntil(reachedAll, 20000);
    for (const std::string& path : expected)
        EXPECT_GE(server.requestsFor(path), 1) << path;
}

} // namespace
