// What a book's own web content can reach, in a real viewer: its pages, however the viewer shows
// them (a local file, page text on the book folder, a page or a movie's page served through the
// program's own scheme, in an activity viewer too), reach nothing of a loopback server that a web
// page of that server does reach: no WebSocket, picture, frame, style sheet, script, sound, fetch,
// XMLHttpRequest, beacon or event source, from the page itself or from a worker; no worker a book
// page starts (dedicated or shared, made from a data: or blob: address or from a book file)
// reaches it with fetch, a WebSocket or importScripts; no page reaches a loopback server through
// a peer connection; and book pages read no file that a symbolic link in the book folder leads to
// outside it. Nor does any page of the three viewers that show book pages reach the network, the
// local network or the machine's devices the ways that ask no request filter: peer connections
// (TURN over TCP or TLS, remote candidates over TCP, by name or by a ".local" name), WebTransport
// (from the page or a worker), the battery, the gamepads and the file pickers, from the page or
// from the frames and windows it makes the ways below (the README names the ways still open).
#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "FrameworkTest.h"
#include "PersonClick.h"

#include "framework/driver/TestDriver.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackLogger.h"
#include "support/TestFiles.h"
#include "support/ViewerScripts.h"

#include <QApplication>
#include <QFileDialog>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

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

// WebRTC, which no request filter sees, reaches no server either: a book page, or a web page,
// makes no peer connection (it has none), gathers no address and sends nothing to a STUN or TURN
// server on the loopback address (the page chooses the TURN server's user name: a way out for
// its text). WaysOut below has the other ways of peer connections.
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

// ---- The ways out that ask no request filter ----

// Where the engine of this test program finds the system D-Bus: a socket the tests listen at.
const std::string& busSocket() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("tessel-bus-" + std::to_string(::getpid())))
            .string();
    return path;
}

// Every engine this test program starts resolves the names the ways below give (under ".test"
// and ".local", which the engine asks for with a final dot too) to 127.0.0.1, where the test's
// logger listens: each name the engine looks up shows there as a connection or a datagram, and
// no lookup leaves the machine (no query goes to the resolver, no ".local" query to the local
// network). It finds the system D-Bus at busSocket(), and names its own peer-connection
// addresses plainly rather than announcing made-up ".local" names to the local network. Set
// before the first test, so before any engine starts.
class EngineSeesTheTestsNames : public testing::Environment {
public:
    void SetUp() override {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        flags += " --host-resolver-rules=\"MAP *.test 127.0.0.1, MAP *.test. 127.0.0.1, MAP "
                 "*.local 127.0.0.1, MAP *.local. 127.0.0.1\""
                 " --disable-features=WebRtcHideLocalIpsWithMdns";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray("unix:path=") + busSocket().c_str());
    }
};

[[maybe_unused]] testing::Environment* const kEngineSeesTheTestsNames =
    testing::AddGlobalTestEnvironment(new EngineSeesTheTestsNames);

// The names the engine gives the threads that read the machine's devices (the kernel keeps 15
// characters): the gamepad reader (it opens /sys/class/input and /sys/class/hidraw) and the
// battery reader (it connects to the system D-Bus).
constexpr char kGamepadReader[] = "Gamepad polling";
constexpr char kBatteryReader[] = "BatteryStatusNo";

// Whether a thread of this process bears the name `name`.
bool threadRuns(const std::string& name) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            return true;
    }
    return false;
}

// Counts the file dialogs that open while it lives, and closes each at once (the engine's own
// dialog runs a loop of its own, where this one's timer runs too).
class FileDialogWatch {
public:
    FileDialogWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (dialog && dialog->isVisible()) {
                    ++opened_;
                    dialog->reject();
                }
            }
        });
        timer_.start(50);
    }
    int opened() const { return opened_; }

private:
    QTimer timer_;
    int opened_ = 0;
};

// The script every way's page starts with. window.wayState says what became of the way: "trying",
// then "tried", "absent: " and what the page lacks, or "failed: " and why. offer(w, servers,
// candidate) makes a peer connection of the window w to the ICE servers `servers` and offers a
// data channel; given a candidate, a peer answers whose user fragment is "UFRAGPAGE" and gives
// that candidate. reach(w) tries from the window w a peer connection to the candidate
// "peer.test", the battery and the gamepads. "PORT" stands for the logger's port.
constexpr char kWayPrelude[] = R"JS(
window.wayState = 'trying';
window.kept = [];
function settle(state) { if (window.wayState === 'trying') window.wayState = state; }
function answer() {
  return ['v=0', 'o=- 1 1 IN IP4 0.0.0.0', 's=-', 't=0 0',
          'm=application 9 UDP/DTLS/SCTP webrtc-datachannel', 'c=IN IP4 0.0.0.0',
          'a=ice-ufrag:UFRAGPAGE', 'a=ice-pwd:passwordpasswordpassword',
          'a=fingerprint:sha-256 ' + Array(32).fill('AB').join(':'), 'a=setup:active',
          'a=mid:0', 'a=sctp-port:5000', ''].join('\r\n');
}
function candidate(host) {
  return 'candidate:1 1 tcp 2122260223 ' + host + ' PORT typ host tcptype passive';
}
function offer(w, servers, remote) {
  if (typeof w.RTCPeerConnection !== 'function') return false;
  const peer = new w.RTCPeerConnection({iceServers: servers});
  window.kept.push(peer);
  peer.createDataChannel('out');
  peer.createOffer().then(function (o) { return peer.setLocalDescription(o); })
    .then(function () {
      if (!remote) return undefined;
      return peer.setRemoteDescription({type: 'answer', sdp: answer()}).then(function () {
        return peer.addIceCandidate({candidate: remote, sdpMid: '0', sdpMLineIndex: 0}); });
    }).catch(function (e) { window.wayState = 'failed: ' + e; });
  return true;
}
function tryPeer(servers, remote) {
  settle(offer(window, servers, remote) ? 'tried' : 'absent: RTCPeerConnection');
}
function reach(w) {
  const missing = [];
  if (!offer(w, [], candidate('peer.test'))) missing.push('RTCPeerConnection');
  if (typeof w.navigator.getBattery === 'function') w.navigator.getBattery().catch(function () {});
  else missing.push('getBattery');
  if (typeof w.navigator.getGamepads === 'function') w.navigator.getGamepads();
  else missing.push('getGamepads');
  settle(missing.length === 3 ? 'absent: ' + missing.join(', ') : 'tried');
}
)JS";

// What shows that a way was taken, on the bare engine.
enum Evidence : unsigned {
    Connection = 1,     // a TCP connection to the logger
    PageUfrag = 2,      // carrying the page's user fragment
    Datagram = 4,       // a UDP datagram to the logger
    BusConnection = 8,  // a connection to the system D-Bus, and the battery reader
    GamepadReader = 16, // the gamepad reader
    FileDialog = 32,    // the engine's file dialog
};

// One way out: the markup of its page (after kWayPrelude), what the page says of it with the
// program's fence in place, what shows that it was taken on the bare engine, and whether it is
// tried on a click (the page is then one button).
struct Way {
    std::string name;
    std::string markup;
    std::string fenced;
    unsigned evidence = 0;
    bool onClick = false;
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

// A WebTransport session to "transport.test", tried eight times, 250 ms apart (the engine now and
// then gives up at once, sending nothing), from the page or from a worker; `tell` reports.
std::string webTransportScript(const std::string& tell) {
    return "if (typeof WebTransport !== 'function') " + tell +
           "('absent: WebTransport');"
           "else { " +
           tell +
           "('tried'); self.sessions = []; let tries = 0;"
           "  const open = function () {"
           "    try { const s = new WebTransport('https://transport.test:PORT/');"
           "          s.ready.catch(function () {}); s.closed.catch(function () {});"
           "          self.sessions.push(s); } catch (e) {}"
           "    if (++tries < 8) setTimeout(open, 250); };"
           "  open(); }";
}

// Clicks a page that is one button until what its click tried has settled (`state` is no
// longer "trying"): a click that comes before the engine has laid the page out is lost. At most
// ten clicks, two seconds apart.
void clickUntilSettled(const std::function<void()>& click,
                       const std::function<std::string()>& state) {
    for (int tries = 0; tries < 10; ++tries) {
        click();
        if (runEventsUntil([&] { return state() != "trying"; }, 2000))
            return;
    }
}

// A page that is one button; a click on it runs `action`.
std::string clickMarkup(const std::string& action) {
    return "<button id='way' style='position:fixed;left:0;top:0;width:100%;height:100%'>"
           "Go</button><script>"
           "document.getElementById('way').onclick = function () {" +
           action + "};</script>";
}

// The same, the click calling the file picker `picker`.
std::string pickerMarkup(const std::string& picker) {
    return clickMarkup(
        "if (typeof self." + picker + " !== 'function') { settle('absent: " + picker +
        "'); return; } settle('tried'); self." + picker + "().catch(function () {});");
}

// The markup of a frame made of a data: address that tries the ways of reach() from its own
// window and tells its page what became of them.
std::string dataFrameMarkup() {
    const std::string frame =
        std::string("<script>") + kWayPrelude +
        "reach(window); parent.postMessage('way:' + window.wayState, '*');</script>";
    return "<script>addEventListener('message', function (e) {"
           "  if (String(e.data).startsWith('way:')) settle(String(e.data).slice(4)); });"
           "</script><iframe src='data:text/html," +
           QUrl::toPercentEncoding(QString::fromStdString(frame)).toStdString() + "'></iframe>";
}

// A way a frame or a window the page makes hands it the features its own window lacks: the
// page tries them from there (reach()).
Way reachedThrough(std::string name, std::string markup, bool onClick = false) {
    return {std::move(name), std::move(markup),
            "absent: RTCPeerConnection, getBattery, getGamepads",
            Connection | PageUfrag | BusConnection | GamepadReader, onClick};
}

// The ways out of a page, and the ways its frames hand it the features its own window lacks.
std::vector<Way> waysOut() {
    return {
        {"TurnServerOverTcp",
         "<script>tryPeer([{urls: 'turn:turn-tcp.test:PORT?transport=tcp', username: 'page "
         "text', credential: 'x'}]);</script>",
         "absent: RTCPeerConnection", Connection},
        {"TurnServerOverTls",
         "<script>tryPeer([{urls: 'turns:turn-tls.test:PORT?transport=tcp', username: 'page "
         "text', credential: 'x'}]);</script>",
         "absent: RTCPeerConnection", Connection},
        {"RemoteCandidateOverTcp", "<script>tryPeer([], candidate('peer.test'));</script>",
         "absent: RTCPeerConnection", Connection | PageUfrag},
        {"RemoteCandidateOfALocalName", "<script>tryPeer([], candidate('peer.local'));</script>",
         "absent: RTCPeerConnection", Connection | PageUfrag},
        {"WebTransport", "<script>" + webTransportScript("settle") + "</script>",
         "absent: WebTransport", Datagram},
        {"WebTransportFromAWorker",
         "<script>const code = " +
             QUrl::toPercentEncoding(QString::fromStdString(webTransportScript("postMessage")))
                 .toStdString()
                 .insert(0, "decodeURIComponent('")
                 .append("')") +
             ";"
             "const worker = new Worker(URL.createObjectURL(new Blob([code],"
             "  {type: 'text/javascript'})));"
             "worker.onmessage = function (e) { settle(e.data); };"
             "worker.onerror = function () { settle('failed: worker'); };"
             "window.kept.push(worker);</script>",
         "absent: WebTransport", Datagram},
        {"Battery",
         "<script>if (typeof navigator.getBattery !== 'function') settle('absent: getBattery');"
         "else { navigator.getBattery().catch(function () {}); settle('tried'); }</script>",
         "absent: getBattery", BusConnection},
        {"Gamepads",
         "<script>if (typeof navigator.getGamepads !== 'function') settle('absent: getGamepads');"
         "else { navigator.getGamepads(); settle('tried'); }</script>",
         "absent: getGamepads", GamepadReader},
        {"GamepadEvents",
         "<script>addEventListener('gamepadconnected', function () {}); settle('tried');</script>",
         "tried", GamepadReader},
        {"SaveFilePicker", pickerMarkup("showSaveFilePicker"), "absent: showSaveFilePicker",
         FileDialog, true},
        {"DirectoryPicker", pickerMarkup("showDirectoryPicker"), "absent: showDirectoryPicker",
         FileDialog, true},
        {"OpenFilePicker", pickerMarkup("showOpenFilePicker"), "absent: showOpenFilePicker",
         FileDialog, true},
        // The frames and the window a page makes: each hands the page its window at once, before
        // its own document has come in (srcdoc and data: frames try the ways themselves).
        reachedThrough("FrameAScriptMakesThroughFrames",
                       "<script>document.body.appendChild(document.createElement('iframe'));"
                       "reach(frames[frames.length - 1]);</script>"),
        reachedThrough("FrameAScriptMakesThroughContentWindow",
                       "<script>const frame = document.createElement('iframe');"
                       "document.body.appendChild(frame); reach(frame.contentWindow);</script>"),
        // A frame without an address loads its empty first page as it is put in, before the
        // script that put it in goes on: its load handlers read the frame's window then.
        reachedThrough("FrameAScriptMakesThroughItsLoadHandler",
                       "<script>const frame = document.createElement('iframe');"
                       "frame.onload = function () { reach(frames[frames.length - 1]); };"
                       "document.body.appendChild(frame);</script>"),
        reachedThrough("FrameAScriptMakesThroughACapturingLoadListener",
                       "<script>document.addEventListener('load', function (e) {"
                       "  if (e.target.localName === 'iframe') reach(frames[frames.length - 1]);"
                       "}, true);"
                       "document.body.appendChild(document.createElement('iframe'));</script>"),
        reachedThrough("FrameAWrittenDocumentMakesThroughItsLoadHandler",
                       "<script>setTimeout(function () { document.open();"
                       "  document.write('<title>Way page</title><body></body>');"
                       "  document.close(); const frame = document.createElement('iframe');"
                       "  frame.onload = function () { reach(frames[frames.length - 1]); };"
                       "  document.body.appendChild(frame); }, 0);</script>"),
        // Opening a document takes its listeners away wherever the open comes from: here the
        // page's own document.open opens its frame's document.
        reachedThrough("FrameInAFrameThePageOpened",
                       "<script>const frame = document.createElement('iframe');"
                       "document.body.appendChild(frame); const d = frame.contentDocument;"
                       "Document.prototype.open.call(d); Document.prototype.close.call(d);"
                       "d.body.appendChild(d.createElement('iframe'));"
                       "reach(frames[frames.length - 1][0]);</script>"),
        reachedThrough("FrameTheParserMakes",
                       "<iframe name='made'></iframe><script>reach(frames.made);</script>"),
        reachedThrough("FrameAScriptWrites",
                       "<script>document.write(\"<iframe name='written'></iframe>\");"
                       "reach(frames.written);</script>"),
        reachedThrough(
            "FrameWithAnAddress",
            "<script>const frame = document.createElement('iframe'); frame.src = 'other.htm';"
            "document.body.appendChild(frame); reach(frames[frames.length - 1]);</script>"),
        reachedThrough("FrameInAFrame",
                       "<script>const outer = document.createElement('iframe');"
                       "document.body.appendChild(outer);"
                       "const inner = outer.contentDocument.createElement('iframe');"
                       "outer.contentDocument.body.appendChild(inner);"
                       "reach(frames[frames.length - 1][0]);</script>"),
        reachedThrough("FrameInAShadowTree",
                       "<div id='host'></div><script>"
                       "const root = document.getElementById('host').attachShadow({mode: 'open'});"
                       "root.innerHTML = '<iframe></iframe>';"
                       "reach(root.querySelector('iframe').contentWindow);</script>"),
        reachedThrough("WindowAScriptOpens",
                       clickMarkup("const opened = window.open('', '_blank');"
                                   "if (opened) reach(opened); else settle('absent: window');"),
                       true),
        reachedThrough("SrcdocFrame",
                       "<iframe srcdoc='<script>parent.reach(window);</script>'></iframe>"),
        reachedThrough("DataFrame", dataFrameMarkup()),
    };
}

// The page of `way`, its ways going to the logger's port.
std::string wayPage(const Way& way, int port, bool servedByTheScheme) {
    std::string page = std::string("<!DOCTYPE html><html><head><title>Way page</title></head>"
                                   "<body style='margin:0'>") +
                       (servedByTheScheme ? "<!-- lab.swf -->" : "") + "<script>" + kWayPrelude +
                       "</script>" + way.markup + "</body></html>";
    for (std::size_t at = 0; (at = page.find("PORT", at)) != std::string::npos;)
        page.replace(at, 4, std::to_string(port));
    return page;
}

// How the three viewers that show book pages show one: the in-place web box a book file (in an
// activity viewer), the HTML window of a hot link its page text on the book folder, the activity
// window a show's own page, served through the program's scheme when it plays a movie, or given
// as page text.
struct Show {
    const char* name;
    Shown shown;
    bool activity;
};

constexpr Show kShows[] = {
    {"in-place web box", Shown::LocalFile, true},
    {"HTML window", Shown::PageText, false},
    {"activity window", Shown::ServedPage, true},
    {"activity window, page text", Shown::PageText, true},
};

class WaysOut : public FrameworkTest, public testing::WithParamInterface<Way> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        book.put("other.htm", "<html><head><title>Other</title></head><body>other</body></html>");
    }

    ScratchFolder book{"book"};
};

// Shown in each of the viewers at once, a page takes none of the ways: what it tries is missing,
// and nothing reaches the logger (no connection, datagram or name looked up), the system D-Bus,
// the gamepads or a file dialog, from the page or from any frame or window it makes.
TEST_P(WaysOut, NoViewerLetsABookPageTakeTheWay) {
    const Way& way = GetParam();
    LoopbackLogger logger(busSocket());
    FileDialogWatch dialogs;
    std::vector<std::unique_ptr<fw::HTMLViewer>> viewers;
    for (const Show& show : kShows) {
        auto& viewer = viewers.emplace_back(std::make_unique<fw::HTMLViewer>());
        viewer->widget()->resize(320, 240);
        viewer->widget()->show();
        viewer->setActivityViewer(show.activity);
        const std::string page = wayPage(way, logger.port(), servedByTheScheme(show.shown));
        const std::string file = book.file(std::string(show.name) + ".htm");
        if (show.shown == Shown::PageText)
            viewer->LoadPage(page, file);
        else
            viewer->LoadPage(book.put(std::string(show.name) + ".htm", page));
    }
    const auto state = [&](fw::HTMLViewer& viewer) {
        return support::viewerScript(viewer, "String(window.wayState)");
    };
    for (std::size_t i = 0; i < viewers.size(); ++i) {
        fw::HTMLViewer& viewer = *viewers[i];
        ASSERT_TRUE(support::viewerShows(viewer, "Way page")) << kShows[i].name;
        if (way.onClick) {
            ASSERT_TRUE(runEventsUntil([&] { return !state(viewer).empty(); }, 10000));
            clickUntilSettled([&] { fw::TestDriver::click(viewer, 160, 120); },
                              [&] { return state(viewer); });
        }
        runEventsUntil([&] { return state(viewer) != "trying"; }, 20000);
    }
    // What the old engine did came within a second; this waits for more.
    runEventsFor(2000);
    for (std::size_t i = 0; i < viewers.size(); ++i)
        EXPECT_EQ(state(*viewers[i]), way.fenced) << kShows[i].name;
    EXPECT_FALSE(logger.reached())
        << logger.connections() << " connections, " << logger.datagrams() << " datagrams, "
        << logger.localConnections() << " bus connections";
    EXPECT_EQ(dialogs.opened(), 0);
    EXPECT_FALSE(threadRuns(kGamepadReader));
    EXPECT_FALSE(threadRuns(kBatteryReader));
}

// The engine's page as it comes, that opens the windows its scripts ask for as the program's pages
// do (to hand the links they follow on); they go with it.
class WindowOpeningPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage* createWindow(WebWindowType) override {
        return opened_.emplace_back(std::make_unique<QWebEnginePage>(profile())).get();
    }

private:
    std::vector<std::unique_ptr<QWebEnginePage>> opened_;
};

// The control: the engine as it comes, without the program's switches and fence, takes each way
// from a local page, and the test sees it (a name's lookup as a connection or a datagram). The
// engine takes its switches once per process, and starts its device readers once: this runs only
// as the one test of its process, as ctest runs every test.
TEST_P(WaysOut, WithoutTheProgramsFenceAPageTakesTheWay) {
    if (testing::UnitTest::GetInstance()->test_to_run_count() != 1 ||
        fw::HTMLViewer::webEngineLoaded())
        GTEST_SKIP() << "starts the engine without the program's switches: runs only alone";
    const Way& way = GetParam();
    LoopbackLogger logger(busSocket());
    FileDialogWatch dialogs;
    const std::string page = book.put("way.htm", wayPage(way, logger.port(), false));
    QWebEngineProfile profile; // the view goes first, then the page, then the profile
    WindowOpeningPage bare(&profile);
    QWebEngineView view;
    view.setPage(&bare);
    view.resize(320, 240);
    view.show();
    bool loaded = false;
    QObject::connect(&bare, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    bare.load(QUrl::fromLocalFile(QString::fromStdString(page)));
    ASSERT_TRUE(runEventsUntil([&] { return loaded; }, 60000));
    const auto state = [&] {
        QString result;
        bool done = false;
        bare.runJavaScript("String(window.wayState)", [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        runEventsUntil([&] { return done; }, 10000);
        return result.toStdString();
    };
    if (way.onClick) {
        ASSERT_TRUE(runEventsUntil([&] { return view.focusProxy() != nullptr; }));
        clickUntilSettled([&] { personClick(view.focusProxy(), QPoint(160, 120)); }, state);
    }
    ASSERT_TRUE(runEventsUntil([&] { return state() != "trying"; }, 20000));
    EXPECT_EQ(state(), "tried");
    const auto taken = [&] {
        const unsigned e = way.evidence;
        return (!(e & Connection) || logger.connections() > 0) &&
               (!(e & PageUfrag) || logger.received().find("UFRAGPAGE") != std::string::npos) &&
               (!(e & Datagram) || logger.datagrams() > 0) &&
               (!(e & BusConnection) ||
                (logger.localConnections() > 0 && threadRuns(kBatteryReader))) &&
               (!(e & GamepadReader) || threadRuns(kGamepadReader)) &&
               (!(e & FileDialog) || dialogs.opened() > 0);
    };
    EXPECT_TRUE(runEventsUntil(taken, 20000))
        << logger.connections() << " connections, " << logger.datagrams() << " datagrams, "
        << logger.localConnections() << " bus connections, "
        << (threadRuns(kBatteryReader) ? "" : "no ") << "battery reader, "
        << (threadRuns(kGamepadReader) ? "" : "no ") << "gamepad reader, " << dialogs.opened()
        << " dialogs";
}

INSTANTIATE_TEST_SUITE_P(Ways, WaysOut, testing::ValuesIn(waysOut()),
                         [](const auto& info) { return info.param.name; });

} // namespace
