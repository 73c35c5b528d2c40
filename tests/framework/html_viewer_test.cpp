#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "LoopbackHttpServer.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

class HtmlViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        viewer.DocumentComplete = [this](const std::string& url, bool ok) {
            ++loads;
            lastUrl = url;
            lastOk = ok;
        };
        viewer.TitleChanged = [this](const std::string& title) { titles.push_back(title); };
    }

    std::string path(const char* name) const { return folder.filePath(name).toStdString(); }
    void write(const char* name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void writePicture(const char* name) {
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder.filePath(name)));
    }
    bool waitForLoad(int count = 1) {
        return runEventsUntil([&] { return loads >= count; }, 20000);
    }
    std::string script(const std::string& code) {
        std::string result;
        bool done = false;
        viewer.runScript(code, [&](const std::string& value) {
            result = value;
            done = true;
        });
        runEventsUntil([&] { return done; }, 10000);
        return result;
    }

    QTemporaryDir folder;
    LoopbackHttpServer server;
    fw::HTMLViewer viewer;
    int loads = 0;
    std::string lastUrl;
    bool lastOk = false;
    std::vector<std::string> titles;
};

TEST_F(HtmlViewerTest, PageTextLoadsLazilyWithItsTitleAndBase) {
    EXPECT_FALSE(viewer.viewCreated());
    writePicture("logo.png");
    viewer.LoadPage("<html><head><title>Chapter 1</title></head>"
                    "<body><img src='logo.png'></body></html>",
                    path("page.htm"));
    EXPECT_TRUE(viewer.viewCreated());
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.title(), "Chapter 1");
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.back(), "Chapter 1");
    ASSERT_TRUE(runEventsUntil([&] { return script("document.images[0].complete") == "true"; }));
    EXPECT_EQ(script("String(document.images[0].naturalWidth)"), "7");
}

TEST_F(HtmlViewerTest, LocalFileShowsItsOwnPicturesButNoOtherFilesOrRemoteAddresses) {
    writePicture("pic.png");
    QTemporaryDir elsewhere;
    QImage(3, 3, QImage::Format_RGB32).save(elsewhere.filePath("other.png"));
    write("index.htm", "<html><head><title>Local</title></head><body><img src='pic.png'>"
                       "<img src='" +
                           server.url("/binary").toUtf8() + "'><img src='file://" +
                           elsewhere.filePath("other.png").toUtf8() + "'></body></html>");
    viewer.LoadPage(path("index.htm"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.title(), "Local");
    EXPECT_EQ(script("String(document.images[0].naturalWidth)"), "7");
    EXPECT_EQ(script("String(document.images[2].naturalWidth)"), "0");
    runEventsFor(300);
    EXPECT_EQ(server.requestsFor("/binary"), 0);
}

TEST_F(HtmlViewerTest, PostsAFormToTheServerInDocumentOrder) {
    viewer.LoadURL(server.url("/form").toStdString());
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(viewer.title(), "Form page");
    script("document.getElementById('f').submit()");
    ASSERT_TRUE(runEventsUntil([&] { return server.requestsFor("/echo") == 1; }, 20000));
    EXPECT_EQ(server.lastEcho(), "Instructor_Email=a+b%40c.org&Message=x%26y%3Dz");
}

TEST_F(HtmlViewerTest, PostsToOtherHostsAreBlockedWhenHostsAreNamed) {
    viewer.setPostHosts({"results.example.org"});
    viewer.LoadURL(server.url("/form").toStdString());
    ASSERT_TRUE(waitForLoad());
    script("document.getElementById('f').submit()");
    runEventsFor(1000);
    EXPECT_EQ(server.requestsFor("/echo"), 0);
}

TEST_F(HtmlViewerTest, LongPageTextIsShownWhole) {
    writePicture("logo.png");
    QByteArray filler(1024 * 1024, 'x');
    const std::string html = "<html><head><title>Long</title></head><body><img src='logo.png'>"
                             "<p id='end'>" +
                             filler.toStdString() + "</p></body></html>";
    viewer.LoadPage(html, path("page.htm"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_TRUE(lastOk);
    EXPECT_EQ(viewer.title(), "Long");
    EXPECT_EQ(script("String(document.getElementById('end').textContent.length)"),
              std::to_string(filler.size()));
    ASSERT_TRUE(runEventsUntil([&] { return script("document.images[0].complete") == "true"; }));
    EXPECT_EQ(script("String(document.images[0].naturalWidth)"), "7");
}

TEST_F(HtmlViewerTest, FlashFileShowsThatItCannotPlay) {
    write("lab.swf", "FWS");
    viewer.LoadPage(path("lab.swf"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_NE(script("document.body.innerText").find("lab.swf"), std::string::npos);
    EXPECT_NE(script("document.body.innerText").find("cannot be played"), std::string::npos);
}

TEST_F(HtmlViewerTest, StopMovieLeavesABlankSilentPage) {
    viewer.LoadPage("<html><head><title>Movie</title></head><body>playing</body></html>", "");
    ASSERT_TRUE(waitForLoad());
    viewer.stopMovie();
    runEventsUntil([&] { return script("document.body ? document.body.innerText : ''") == ""; });
    EXPECT_EQ(script("document.body ? document.body.innerText : ''"), "");
    EXPECT_EQ(loads, 1);
    const auto* view = viewer.hostWidget()->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->page()->isAudioMuted());
    viewer.LoadPage("<html><body>next</body></html>", "");
    ASSERT_TRUE(waitForLoad(2));
    EXPECT_FALSE(view->page()->isAudioMuted());
}

TEST_F(HtmlViewerTest, LinkAskingForANewWindowGoesToNewWindow) {
    std::string opened;
    viewer.NewWindow = [&](const std::string& url) { opened = url; };
    viewer.LoadPage("<html><body><a id='a' target='_blank' href='https://example.org/x'>x</a>"
                    "</body></html>",
                    "");
    ASSERT_TRUE(waitForLoad());
    // A person's click: the engine opens no window for a click made by a script.
    QWidget* host = viewer.hostWidget();
    host->resize(400, 300);
    host->show();
    const auto* view = host->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return view->focusProxy() != nullptr; }));
    const QStringList box =
        QString::fromStdString(script("var r = document.getElementById('a')"
                                      ".getBoundingClientRect(); r.left + ',' + r.top"))
            .split(',');
    const QPoint at(box.value(0).toInt() + 3, box.value(1).toInt() + 3);
    QWidget* input = view->focusProxy();
    QMouseEvent press(QEvent::MouseButtonPress, at, input->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, input->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(input, &press);
    QApplication::sendEvent(input, &release);
    ASSERT_TRUE(runEventsUntil([&] { return !opened.empty(); }, 10000));
    EXPECT_EQ(opened, "https://example.org/x");
}

} // namespace
