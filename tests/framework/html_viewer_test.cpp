/*
 * Loads pages into an HTMLViewer from text, bytes, files and web addresses, and checks what they
 * show, what they can reach and what they post. The fixture's handlers turn the viewer's events
 * into a count and last values; a test starts a load, runs the event loop until the count rises,
 * then asks the page itself by script. Loading is asynchronous, so a script run before that wait
 * may meet the previous document. Requests are judged at the local server, which counts them by
 * path and keeps the last form echoed.
 */
#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "FrameworkTest.h"
#include "PersonClick.h"
#include "StandardHttpServer.h"

#include "framework/text/Encodings.h"
#include "support/TestFiles.h"
#include "support/ViewerScripts.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string linkPage =
    "<html><body><a id='a' target='_blank' href='https://example.org/x'>x</a></body></html>";

// Clicks the link of linkPage as a person does: the engine opens no window for a click made by
// a script.
void clickLink(fw::HTMLViewer& viewer) {
    // An ASSERT in this helper returns from the helper alone, so the calling test goes on and
    // fails at its own wait for the link.
    QWidget* host = viewer.widget();
    if (!host->isVisible()) {
        host->resize(400, 300);
        host->show();
    }
    const auto* view = host->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    // The web view hands its input to an inner widget, its focus proxy, which may appear only
    // after some events have run. The click must go to that widget.
    ASSERT_TRUE(runEventsUntil([&] { return view->focusProxy() != nullptr; }));
    const QStringList box =
        QString::fromStdString(
            support::viewerScript(viewer, "var r = document.getElementById('a')"
                                          ".getBoundingClientRect(); r.left + ',' + r.top"))
            .split(',');
    // The script gives the link's corner as text; "8,8" becomes a click at (11, 11), three pixels
    // inside the link so that it doesn't fall on the edge.
    personClick(view->focusProxy(), QPoint(box.value(0).toInt() + 3, box.value(1).toInt() + 3));
}

class HtmlViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count tells that a load has ended, well or badly; lastOk tells which. Tests wait on
        // the count first, because lastOk and lastUrl keep the values of the load before.
        viewer.DocumentComplete = [this](const std::string& url, bool ok) {
            ++loads;
            lastUrl = url;
            lastOk = ok;
        };
        viewer.TitleChanged = [this](const std::string& title) { titles.push_back(title); };
    }

    std::string path(const char* name) const { return folder.file(name); }
    void writePicture(const char* name) {
        // The width of 7 is what the tests look for in naturalWidth: a picture that could not be
        // loaded gives 0 there.
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(QString::fromStdString(folder.file(name))));
    }
    // The count is the total since the fixture was made, not since the last wait: a second page in
    // the same test needs waitForLoad(2), since waitForLoad() would return at once.
    bool waitForLoad(int count = 1) {
        // Generous: the engine is slow on a loaded machine; a load normally takes a second or two.
        return runEventsUntil([&] { return loads >= count; }, 60000);
    }
    // Results come back as text, so a true value is compared with "true" and a width with "7".
    std::string script(const std::string& code) { return support::viewerScript(viewer, code); }

    // The folder and the server are declared before the viewer and so are destroyed after it: a
    // page still open keeps its files and its server.
    ScratchFolder folder{"html"};
    fwtest::StandardHttpServer server;
    fw::HTMLViewer viewer;
    int loads = 0;
    std::string lastUrl;
    bool lastOk = false;
    std::vector<std::string> titles;
};

TEST_F(HtmlViewerTest, PageTextLoadsLazilyWithItsTitleAndBase) {
    // The web view is made by the first load, not with the viewer.
    EXPECT_FALSE(viewer.viewCreated());
    writePicture("logo.png");
    // The second argument is the base for relative addresses. No page.htm is written to the
    // folder; the base just lets logo.png be found beside it.
    viewer.LoadPage("<html><head><title>Chapter 1</title></head>"
                    "<body><img src='logo.png'></body></html>",
                    path("page.htm"));
    EXPECT_TRUE(viewer.viewCreated());
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.title(), "Chapter 1");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "Chapter 1");
    // A picture counts as complete when it has failed too, so the width is checked as well.
    ASSERT_TRUE(runEventsUntil([&] { return script("document.images[0].complete") == "true"; }));
    EXPECT_EQ(script("String(document.images[0].naturalWidth)"), "7");
}

TEST_F(HtmlViewerTest, LocalFileShowsItsOwnPicturesButNoOtherFilesOrRemoteAddresses) {
    writePicture("pic.png");
    ScratchFolder elsewhere{"elsewhere"};
    // Three pixels wide, so a leak would show as naturalWidth 3 instead of 0.
    QImage(3, 3, QImage::Format_RGB32).save(QString::fromStdString(elsewhere.file("other.png")));
    folder.put("index.htm", "<html><head><title>Local</title></head><body><img src='pic.png'>"
                            "<img src='" +
                                server.url("/binary") + "'><img src='file://" +
                                elsewhere.file("other.png") + "'></body></html>");
    viewer.LoadPage(path("index.htm"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.title(), "Local");
    EXPECT_EQ(script("String(document.images[0].naturalWidth)"), "7");
    EXPECT_EQ(script("String(document.images[2].naturalWidth)"), "0");
    // A request that must not come can't be waited for; this gives it time to reach the server
    // before the count is read.
    runEventsFor(300);
    EXPECT_EQ(server.requestsFor("/binary"), 0);
}

TEST_F(HtmlViewerTest, LocalPageScriptsReadTheirFolderButNoOtherFile) {
    ScratchFolder elsewhere{"elsewhere"};
    const std::string secret = elsewhere.put("secret.txt", "private");
    folder.put("notes.txt", "shared");
    folder.put("index.htm", "<html><head><title>Local</title></head><body>page</body></html>");
    viewer.LoadPage(path("index.htm"));
    ASSERT_TRUE(waitForLoad());
    script(support::kDefineReadText);
    EXPECT_EQ(script("readText('notes.txt')"), "shared");
    // The file outside is tried by its full address and then by a relative path that climbs out of
    // the page's folder. What readText gives on a refusal doesn't matter, as long as the file's
    // text isn't in it.
    EXPECT_EQ(script("readText('file://" + secret + "')").find("private"), std::string::npos);
    EXPECT_EQ(script("readText('../" + std::filesystem::path(elsewhere.path()).filename().string() +
                     "/secret.txt')")
                  .find("private"),
              std::string::npos);
}

TEST_F(HtmlViewerTest, PostsAFormToTheServerInDocumentOrder) {
    viewer.LoadURL(server.url("/form"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(viewer.title(), "Form page");
    script("document.getElementById('f').submit()");
    ASSERT_TRUE(runEventsUntil([&] { return server.requestsFor("/echo") == 1; }, 60000));
    // Form encoding writes a space as "+", "@" as %40, "&" as %26 and "=" as %3D, so the
    // separators between fields stay distinct from the same signs inside a value.
    EXPECT_EQ(server.lastEcho(), "Instructor_Email=a+b%40c.org&Message=x%26y%3Dz");
}

TEST_F(HtmlViewerTest, PostsToOtherHostsAreBlockedWhenHostsAreNamed) {
    // Once hosts are named, a post to a host not among them is stopped. The local server isn't on
    // this list, while the test above posts to it with no list set.
    viewer.setPostHosts({"results.example.org"});
    viewer.LoadURL(server.url("/form"));
    ASSERT_TRUE(waitForLoad());
    script("document.getElementById('f').submit()");
    runEventsFor(1000);
    EXPECT_EQ(server.requestsFor("/echo"), 0);
}

TEST_F(HtmlViewerTest, LongPageTextIsShownWhole) {
    writePicture("logo.png");
    // Just past the length that still goes inline.
    const QByteArray filler(640 * 1024, 'x');
    const std::string html = "<html><head><title>Long</title></head><body><img src='logo.png'>"
                             "<p id='end'>" +
                             filler.toStdString() + "</p></body></html>";
    viewer.LoadPage(html, path("page.htm"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.title(), "Long");
    // The filler is 640 * 1024 = 655360 characters, and the page must hold them all; a shortened
    // text would give a smaller length.
    EXPECT_EQ(script("String(document.getElementById('end').textContent.length)"),
              std::to_string(filler.size()));
    ASSERT_TRUE(runEventsUntil([&] { return script("document.images[0].complete") == "true"; }));
    EXPECT_EQ(script("String(document.images[0].naturalWidth)"), "7");
}

// A page given as Windows-1252 bytes on a web base: it reads in that set, its relative addresses
// reach the web folder, and its form posts in that set too.
TEST_F(HtmlViewerTest, PageBytesInTheirCharacterSetOnAWebBase) {
    // The body needn't be a picture, since the test counts the request for it and doesn't look at
    // its size.
    server.route("/results/logo.png", {200, "not a picture"});
    // In Windows-1252 the byte E9 is "é" and 80 is the euro sign. Neither byte is valid UTF-8
    // where it stands here, so a wrong guess at the character set would show.
    const std::string bytes = "<html><head><title>Caf\xe9</title></head><body>"
                              "<img src='logo.png'><form id='f' method='post' action='/echo'>"
                              "<input name='Name' value='Jos\xe9 \x80'></form></body></html>";
    viewer.LoadPageBytes(bytes, "windows-1252", server.url("/results/page.htm"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    // The title comes out as UTF-8: the single byte E9 of the page has become C3 A9.
    EXPECT_EQ(viewer.title(), "Caf\xc3\xa9");
    EXPECT_EQ(viewer.pageText(), fw::decodeText(bytes, fw::Encoding::Windows1252));
    ASSERT_TRUE(runEventsUntil([&] { return server.requestsFor("/results/logo.png") == 1; }));
    script("document.getElementById('f').submit()");
    ASSERT_TRUE(runEventsUntil([&] { return server.requestsFor("/echo") == 1; }, 60000));
    // The post goes back in the page's own set, one byte for each sign: %E9 and %80. In UTF-8 they
    // would have been %C3%A9 and %E2%82%AC.
    EXPECT_EQ(server.lastEcho(), "Name=Jos%E9+%80");

    // A page past the limit is not shown, and says so.
    viewer.LoadPageBytes(std::string(fw::HTMLViewer::kMaxPageBytes + 1, 'x'), "windows-1252", "");
    ASSERT_TRUE(runEventsUntil(
        [&] { return script("document.body.textContent").find("too large") != std::string::npos; },
        60000));
    // The notice can be read by script before the load has ended, so lastOk is looked at after
    // loading has stopped.
    EXPECT_TRUE(runEventsUntil([&] { return !viewer.isLoading(); }, 10000));
    EXPECT_FALSE(lastOk);
}

TEST_F(HtmlViewerTest, FlashFileThatIsNoMovieShowsThatItCannotPlay) {
    // Just the three signature letters of a Flash file, with no movie behind them.
    // DocumentComplete must still come, with ok false, and the message names the file without its
    // folder.
    folder.put("lab.swf", "FWS");
    viewer.LoadPage(path("lab.swf"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_FALSE(lastOk);
    EXPECT_EQ(script("document.body.innerText"), "This activity could not be played: lab.swf");
}

TEST_F(HtmlViewerTest, StopMovieLeavesABlankSilentPage) {
    viewer.LoadPage("<html><head><title>Movie</title></head><body>playing</body></html>", "");
    ASSERT_TRUE(waitForLoad());
    viewer.stopMovie();
    // The result of this wait is left unused because the next line checks the same text and prints
    // it on failure. The script allows for a document that has no body yet.
    runEventsUntil([&] { return script("document.body ? document.body.innerText : ''") == ""; });
    EXPECT_EQ(script("document.body ? document.body.innerText : ''"), "");
    // Blanking the page must not count as a load, which is also why the next page is awaited as
    // number 2.
    EXPECT_EQ(loads, 1);
    const auto* view = viewer.widget()->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->page()->isAudioMuted());
    viewer.LoadPage("<html><body>next</body></html>", "");
    ASSERT_TRUE(waitForLoad(2));
    // The mute set by stopMovie ends with the next page loaded.
    EXPECT_FALSE(view->page()->isAudioMuted());
}

TEST_F(HtmlViewerTest, EditCommandsWorkOnTheFocusedField) {
    viewer.LoadPage("<html><body><input id='f' value='hello there'></body></html>", "");
    ASSERT_TRUE(waitForLoad());
    QWidget* host = viewer.widget();
    host->resize(400, 300);
    host->show();
    // Clears the clipboard so that text left there earlier can't pass for the copy.
    QApplication::clipboard()->clear();
    script("document.getElementById('f').focus()");
    viewer.edit(fw::HTMLViewer::EditCommand::SelectAll);
    viewer.edit(fw::HTMLViewer::EditCommand::Copy);
    // The edit commands reach the page asynchronously, so the clipboard is polled instead of read
    // once.
    EXPECT_TRUE(
        runEventsUntil([] { return QApplication::clipboard()->text() == "hello there"; }, 5000))
        << QApplication::clipboard()->text().toStdString();
}

TEST_F(HtmlViewerTest, LinkAskingForANewWindowGoesToNewWindow) {
    std::string opened;
    viewer.NewWindow = [&](const std::string& url) { opened = url; };
    viewer.LoadPage(linkPage, "");
    ASSERT_TRUE(waitForLoad());
    clickLink(viewer);
    ASSERT_TRUE(runEventsUntil([&] { return !opened.empty(); }, 10000));
    EXPECT_EQ(opened, "https://example.org/x");
}

// A window with one viewer. The pointer is null until CreateControls has run, so the test reads it
// after Show.
class GlossaryWindow : public fw::Window {
public:
    GlossaryWindow() : fw::Window("Glossary") {}
    void Layout() override { setBounds(20, 20, 420, 320); }
    void CreateControls() override {
        viewer = add<fw::HTMLViewer>("HTMLViewer1");
        viewer->setBounds(10, 10, 400, 300);
    }
    fw::HTMLViewer* viewer = nullptr;
};

using HtmlViewerControl = FrameworkTest;

TEST_F(HtmlViewerControl, InAWindowNewWindowLinksGoToTheBrowserAndClosingSilences) {
    auto* window = fw::makeWindow<GlossaryWindow>();
    window->Show();
    fw::HTMLViewer& viewer = *window->viewer;
    EXPECT_FALSE(viewer.viewCreated());
    int loads = 0;
    // NewWindow is left unset here: without a handler, the address of the clicked link goes to the
    // URL opener, which the fixture replaces with a fake that records it.
    viewer.DocumentComplete = [&](const std::string&, bool) { ++loads; };
    viewer.LoadPage(linkPage, "");
    ASSERT_TRUE(runEventsUntil([&] { return loads == 1; }, 60000));
    clickLink(viewer);
    ASSERT_TRUE(runEventsUntil([&] { return !fakes->urlOpener->shown.empty(); }, 10000));
    EXPECT_EQ(fakes->urlOpener->shown.front(), "https://example.org/x");
    window->closeWithoutAsking(false);
    runEventsFor(100);
    // Closing the window must not raise another DocumentComplete, even after events have had time
    // to run.
    EXPECT_EQ(loads, 1);
}

} // namespace
