/*
 * Tests the services that reach outside the program: opening addresses, loading them in the
 * viewer, launching programs and the clipboard. Most address tests ask acceptedUrl, which returns
 * the address in the form to hand on, or nothing when it is refused. Its answer for files also
 * depends on what registerGeneratedFile and setBookFolder were told before. Qt's URL handlers and
 * a fake opener catch addresses so that no browser is needed, while the launcher tests run a real
 * program and look for the files it makes.
 */
#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/desktop/ProgramLauncher.h"
#include "framework/desktop/SystemClipboard.h"
#include "framework/files/StandardFolders.h"
#include "framework/web/HtmlViewer.h"

#include "EventWait.h"
#include "FrameworkTest.h"

#include "support/TestFiles.h"

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct UrlCase {
    const char* given;
    const char* handedOn; // nullptr: refused
};

class AcceptedUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(AcceptedUrlTest, HandsOnOnlyWebAndMailAddresses) {
    const UrlCase c = GetParam();
    const auto accepted = fw::DesktopUrlOpener::acceptedUrl(c.given);
    if (c.handedOn) {
        ASSERT_TRUE(accepted.has_value()) << c.given;
        EXPECT_EQ(*accepted, c.handedOn);
    } else {
        // On failure the message shows what the refused address was turned into.
        EXPECT_FALSE(accepted.has_value()) << c.given << " -> " << accepted.value_or("");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AcceptedUrlTest,
    ::testing::Values(UrlCase{"http://example.org/a b", "http://example.org/a%20b"},
                      UrlCase{"https://example.org/q?x=1", "https://example.org/q?x=1"},
                      UrlCase{"  https://example.org/  ", "https://example.org/"},
                      UrlCase{"www.example.com", "http://www.example.com"},
                      UrlCase{"mailto:teacher@example.org", "mailto:teacher@example.org"},
                      UrlCase{"", nullptr}, UrlCase{"   ", nullptr},
                      UrlCase{"javascript:alert(1)", nullptr},
                      UrlCase{"file:///etc/passwd", nullptr}, UrlCase{"/etc/passwd", nullptr},
                      UrlCase{"ftp://example.org/x", nullptr}, UrlCase{"qvr://page/3", nullptr},
                      UrlCase{"http://", nullptr}, UrlCase{"mailto:", nullptr}));

TEST(DesktopUrlOpener, OpensFilesTheProgramGeneratedAndNoOthers) {
    const ScratchFolder folder("opener");
    const QString report = QString::fromStdString(folder.file("report.htm"));
    const QString other = QString::fromStdString(folder.file("other.htm"));
    fw::DesktopUrlOpener::registerGeneratedFile(report.toStdString());
    const std::string reportUrl = QUrl::fromLocalFile(report).toString().toStdString();
    // A file URL and a plain path are both taken, and both come out as the URL.
    EXPECT_EQ(fw::DesktopUrlOpener::acceptedUrl(reportUrl), reportUrl);
    EXPECT_EQ(fw::DesktopUrlOpener::acceptedUrl(report.toStdString()), reportUrl);
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(other.toStdString()));
    // This text begins with the registered path but leads to other.htm, so comparing beginnings
    // would not be enough.
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(report.toStdString() + "/../other.htm"));

    const auto temporary = fw::SpecialFolder::Temporary();
    ASSERT_TRUE(temporary.has_value());
    const std::string study = temporary->absolutePath() + "/study.htm";
    // A file in the temporary folder is accepted without being registered; the ".." below leads
    // out of that folder again.
    EXPECT_TRUE(fw::DesktopUrlOpener::acceptedUrl(study).has_value());
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(temporary->absolutePath() + "/../x.htm"));
}

// A local book's own folder: its pages open, files beside it or reached through a link out of it
// do not, and nothing does once no book folder is set.
TEST(DesktopUrlOpener, OpensPagesOfTheLocalBooksOwnFolder) {
    const ScratchFolder folder("book-folder");
    const std::string help = folder.put("Book/help.htm", "<p>help</p>");
    const std::string beside = folder.put("outside.htm", "<p>not the book's</p>");
    // The link's own path lies inside Book and its target outside, so the decision must follow the
    // link.
    std::filesystem::create_symlink(beside, folder.file("Book/escape.htm"));
    const auto url = [](const std::string& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString();
    };
    fw::DesktopUrlOpener::setBookFolder(folder.file("Book"));
    EXPECT_EQ(fw::DesktopUrlOpener::acceptedUrl(url(help)), url(help));
    EXPECT_EQ(fw::DesktopUrlOpener::acceptedUrl(help), url(help));
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(url(beside)));
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(url(folder.file("Book/escape.htm"))));
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(folder.file("Book/../outside.htm")));
    // Lying in the book's folder is not enough: the page must exist.
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(url(folder.file("Book/absent.htm"))));
    // The folder is a setting shared by all openers, so clearing it also keeps it out of later
    // tests.
    fw::DesktopUrlOpener::setBookFolder("");
    EXPECT_FALSE(fw::DesktopUrlOpener::acceptedUrl(url(help)));
}

// The viewer takes the same addresses: what show-URL refuses it does not load (and its engine is
// not even started for it).
TEST(HtmlViewerAddresses, RefusesWhatShowUrlRefuses) {
    fw::HTMLViewer viewer;
    // The mail address is in this list although acceptedUrl takes it: it can be handed on, but it
    // is no page to load.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "/etc/passwd",
                                "mailto:teacher@example.org", "qvr://page/3", ""})
        EXPECT_FALSE(viewer.LoadURL(refused)) << refused;
    EXPECT_FALSE(viewer.viewCreated());
    EXPECT_EQ(viewer.url(), "");
}

// Receives what the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> opened;
public slots:
    // Qt calls this by the name given to setUrlHandler, so it must stay a slot called "open" that
    // takes one QUrl.
    void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

TEST(DesktopUrlOpener, HandsAcceptedAddressesToTheDesktop) {
    UrlCatcher catcher;
    // The refused schemes are caught as well: an address wrongly let through would show up in the
    // catcher instead of reaching the desktop.
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    fw::DesktopUrlOpener opener;
    EXPECT_TRUE(opener.showUrl("https://example.org/results"));
    EXPECT_TRUE(opener.showUrl("www.example.com"));
    EXPECT_FALSE(opener.showUrl("javascript:alert(1)"));
    EXPECT_FALSE(opener.showUrl("file:///etc/passwd"));
    // The handlers belong to the whole process; later tests should not find this catcher behind
    // them.
    for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(catcher.opened,
              (std::vector<std::string>{"https://example.org/results", "http://www.example.com"}));
}

using GeneratedPage = FrameworkTest;

TEST_F(GeneratedPage, OpensInTheBrowserThroughShowUrl) {
    const ScratchFolder folder("generated");
    const QString page = QString::fromStdString(folder.put("study.htm", ""));
    EXPECT_TRUE(fw::OpenGeneratedPage(page.toStdString()));
    EXPECT_FALSE(fw::OpenGeneratedPage(folder.file("absent.htm")));
    // A bare file name is refused even though the folder holds a file of that name: nothing tells
    // where to look for it.
    EXPECT_FALSE(fw::OpenGeneratedPage("study.htm"));
    // Only the first of the three calls may reach the opener. Stopping here keeps front() off an
    // empty list.
    ASSERT_EQ(fakes->urlOpener->shown.size(), 1u);
    const std::string url = fakes->urlOpener->shown.front();
    EXPECT_EQ(url, QUrl::fromLocalFile(page).toString().toStdString());
    // The real opener would take it too: the page is marked as generated.
    EXPECT_EQ(fw::DesktopUrlOpener::acceptedUrl(url), url);
}

class ProgramLauncherTest : public ::testing::Test {
protected:
    ScratchFolder folder{"launcher"};
    fw::ProgramLauncher launcher;
};

TEST_F(ProgramLauncherTest, PassesArgumentsAsTheyAreWithoutAShell) {
    // A shell would split this at the blanks and the semicolon and run the part in parentheses. As
    // one argument it is simply the odd name of a single file.
    const std::string odd = "a b; touch injected $(touch injected2)";
    ASSERT_TRUE(launcher.launch("/usr/bin/touch", {odd}, folder.path()));
    // The launched program runs beside the test, so its file may appear only after launch has
    // returned. Once it is there, the absence of the other two files means something.
    ASSERT_TRUE(runEventsUntil([&] { return std::filesystem::exists(folder.file(odd)); }));
    EXPECT_FALSE(std::filesystem::exists(folder.file("injected")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("injected2")));
}

TEST_F(ProgramLauncherTest, RefusesWhatIsNotAnExecutableProgramFile) {
    const std::string plain = folder.put("MacXVidrel", "");
    const std::string here = folder.path();
    EXPECT_FALSE(launcher.launch("", {}, here));
    // A bare name is not looked up in the search path, although touch is installed.
    EXPECT_FALSE(launcher.launch("touch", {"x"}, here));
    EXPECT_FALSE(launcher.launch(here + "/absent", {}, here));
    EXPECT_FALSE(launcher.launch(plain, {}, here));
    // A folder usually carries the execute permission too, so that permission alone does not make
    // a program.
    EXPECT_FALSE(launcher.launch(here, {}, here));
    // Here the program is fine and the working folder is missing; that also fails the launch.
    EXPECT_FALSE(launcher.launch("/usr/bin/touch", {"x"}, here + "/no-such-folder"));
}

TEST(SystemClipboard, HoldsTextAndEmptiesToNoText) {
    fw::SystemClipboard clipboard;
    clipboard.setText("QVR|score|7");
    EXPECT_TRUE(clipboard.hasText());
    EXPECT_EQ(clipboard.text(), "QVR|score|7");
    clipboard.clear();
    EXPECT_FALSE(clipboard.hasText());
    EXPECT_EQ(clipboard.text(), "");
}

} // namespace

#include "desktop_services_test.moc"
