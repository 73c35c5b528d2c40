// What a book's own web content can reach, in a real viewer: its pages, however the viewer shows
// them (a local file, page text on the book folder, a page or a movie's page served through the
// program's own scheme, in an activity viewer too), reach nothing of a loopback server that a web
// page of that server does reach: no WebSocket, picture, frame, style sheet, script, sound, fetch,
// XMLHttpRequest, beacon or event source, from the page itself or from a worker; no page reaches a
// loopback server through a peer connection; and book pages read no file that a symbolic link in
// the book folder leads to outside it.
#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "FrameworkTest.h"
#include "ViewerScript.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A script that opens a WebSocket to `address` and keeps what became of it in window.socketState:
// "trying", then "open", "failed" or "refused"; and in window.violated a line for each address
// the page's content policy refused: the directive, then the address.
std::string socketScript(const std::string& address) {
    return "window.violated = '';"
           "document.addEventListener('securitypolicyviolation', function (e) {"
           "  window.violated += e.effectiveDirective + ' ' + e.blockedURI + '\\n'; });"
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

// How the viewer is given the book's page.
enum class Shown {
    LocalFile,      // LoadPage(file): a file: address
    PageText,       // LoadPage(text, base file): page text on the book folder
    LongPageText,   // the same, too long to pass inline
    ServedPage,     // a page file that embeds a movie: served through the program's scheme
    ServedPageText, // page text that embeds a movie: served the same way
};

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
        viewer.DocumentComplete = [this](const std::string&, bool) { ++loads; };
    }

    bool waitForLoad() {
        return runEventsUntil([&] { return loads >= 1; }, 60000);
    }
    std::string script(const std::string& code) { return runScript(viewer, code); }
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
    const std::string movieMention =
        c.shown == Shown::ServedPage || c.shown == Shown::ServedPageText ? "<!-- lab.swf -->" : "";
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
    if ((c.shown == Shown::ServedPage || c.shown == Shown::ServedPageText) && !c.worker) {
        EXPECT_NE(script("window.violated").find("connect-src " + socketAddress()),
                  std::string::npos)
            << script("window.violated");
    }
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
    script(kDefineReadText);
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

} // namespace
