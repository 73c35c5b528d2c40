// The HTML window and its three openers on the real web view: a hot spot's page without waiting,
// the generated page and the form modally, each reusing the open window and changing only what
// it sets; the hot spot's page reads no file of the student's; the form posts where it may.
#include "ToolWindowTest.h"

#include "framework/EventLoop.h"
#include "framework/Implicit.h"
#include "framework/StandardFolders.h"
#include "framework/TextStreams.h"
#include "framework/web/HtmlViewer.h"
#include "tools/MyHTML.h"

#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using tools::MyHTML;

std::string page(const std::string& title, const std::string& body = "") {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

class HtmlWindowTest : public tooltest::ToolWindowTest {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        book.bookFrame = {100, 40, 1024, 768};
        book.barBottom = 25;
    }

    static MyHTML* window() { return fw::Implicit<MyHTML>::ifOpen(); }

    // Waits until the viewer shows the page titled `title` (the engine starts slowly).
    static bool shows(MyHTML& w, const std::string& title) {
        return fw::pumpUntil([&] { return w.myHTMLView().title() == title; }, 60000);
    }
    // What a script of the page gives.
    static std::string script(MyHTML& w, const std::string& code) {
        std::string result;
        bool done = false;
        w.myHTMLView().runScript(code, [&](const std::string& value) {
            result = value;
            done = true;
        });
        fw::pumpUntil([&] { return done; }, 10000);
        return result;
    }
    // Runs an opener that waits for the window; once its viewer shows the page titled `title`
    // (looked for from the window's own event loop, 60 s at the most), `whileOpen` works the
    // window, which is then closed when still open, so that a failing test ends.
    static void whileShownModally(const std::function<void()>& open, const std::string& title,
                                  const std::function<void(MyHTML&)>& whileOpen) {
        auto ready = [title] {
            const MyHTML* w = window();
            return w && w->myHTMLView().title() == title;
        };
        whenReady(ready, 1200, [whileOpen] {
            if (MyHTML* w = window()) {
                EXPECT_TRUE(w->isModal());
                whileOpen(*w);
            } else {
                ADD_FAILURE() << "no HTML window while its opener waits";
            }
            fw::Implicit<MyHTML>::closeIfOpen();
        });
        open();
        EXPECT_EQ(window(), nullptr);
    }
    // Runs `then` from the event loop once `ready` holds, looking every 50 ms, at most `tries`
    // times (then anyway).
    static void whenReady(const std::function<bool()>& ready, int tries,
                          const std::function<void()>& then) {
        fw::defer(
            [=] {
                if (ready() || tries <= 0)
                    then();
                else
                    whenReady(ready, tries - 1, then);
            },
            50);
    }
};

TEST_F(HtmlWindowTest, AHotSpotsPagesShowWithoutWaitingInOneWindowPlacedEachTime) {
    MyHTML& first = tools::showHotSpotPage(page("First"));
    ASSERT_EQ(window(), &first);
    EXPECT_FALSE(first.isModal());
    EXPECT_TRUE(first.Visible());
    EXPECT_EQ(first.Title(), "YouTube Video");
    EXPECT_EQ(first.bounds(), (fw::Rect{212, 125, 800, 600}));
    ASSERT_TRUE(shows(first, "First"));
    const fw::HTMLViewer& view = first.myHTMLView();
    EXPECT_EQ(view.Width(), 800);
    EXPECT_EQ(view.Height(), 600);

    // The student moves and enlarges it; the viewer fills it still, down to 64 x 64.
    first.setBounds(30, 60, 900, 650);
    fw::doEvents();
    EXPECT_EQ(view.Width(), 900);
    EXPECT_EQ(view.Height(), 650);
    first.setBounds(30, 60, 20, 10);
    fw::doEvents();
    EXPECT_EQ(first.Width(), 64);
    EXPECT_EQ(first.Height(), 64);

    // A second hot spot reuses it: resized, placed and titled again, its page replaced.
    book.bookFrame = {0, 22, 640, 480};
    first.setTitle("Moved away");
    MyHTML& second = tools::showHotSpotPage(page("Second"));
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second.bounds(), (fw::Rect{-80, 125, 800, 600}));
    EXPECT_EQ(second.Title(), "YouTube Video");
    EXPECT_TRUE(shows(second, "Second"));

    // Closed, it is gone; the next use makes a new one.
    second.Close();
    EXPECT_EQ(window(), nullptr);
    whileShownModally([] { tools::showPageInMyHTML(page("Report"), ""); }, "Report",
                      [](MyHTML& w) {
                          EXPECT_EQ(w.Width(), 549);
                          EXPECT_EQ(w.Height(), 370);
                          EXPECT_EQ(w.Title(), "TesselCD");
                      });
}

struct ReuseCase {
    const char* name;
    bool projectBook;      // ModGlobal.UseTPFConfig
    bool hotSpotPageFirst; // a hot spot's page is showing when the modal opener runs
    bool form;             // the form opener, else the generated page
    fw::Rect shown;        // the window while the modal page shows
    const char* title;
};

class HtmlWindowReuse : public HtmlWindowTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(HtmlWindowReuse, TheModalOpenersChangeOnlyWhatTheySet) {
    const ReuseCase& c = GetParam();
    ModGlobal::UseTPFConfig = c.projectBook;
    MyHTML* before = nullptr;
    if (c.hotSpotPageFirst) {
        before = &tools::showHotSpotPage(page("Hot spot"));
        ASSERT_TRUE(shows(*before, "Hot spot"));
    }
    const std::string html = page("Modal", "<p id='p'>shown</p>");
    whileShownModally(
        [&] {
            if (c.form)
                tools::showFormInMyHTML(html, {"127.0.0.1"});
            else
                tools::showPageInMyHTML(html, fw::SpecialFolder::Preferences()->absolutePath());
        },
        "Modal",
        [&](MyHTML& w) {
            if (before) {
                EXPECT_EQ(&w, before);
            }
            ASSERT_TRUE(shows(w, "Modal"));
            EXPECT_EQ(script(w, "document.getElementById('p').textContent"), "shown");
            EXPECT_EQ(w.Width(), c.shown.width);
            EXPECT_EQ(w.Height(), c.shown.height);
            if (c.form || c.hotSpotPageFirst) { // placed by an opener, not by the platform
                EXPECT_EQ(w.Left(), c.shown.left);
                EXPECT_EQ(w.Top(), c.shown.top);
            }
            EXPECT_EQ(w.Title(), std::string(c.title));
        });
}

// The book window is at (100, 40), 1024 x 768, its button bar's bottom at 25.
INSTANTIATE_TEST_SUITE_P(
    Openers, HtmlWindowReuse,
    ::testing::Values(
        ReuseCase{"GeneratedPageInANewWindow", false, false, false, {0, 0, 549, 370}, "TesselCD"},
        ReuseCase{
            "GeneratedPageInAProjectBook", true, false, false, {0, 0, 549, 370}, "TesselReader"},
        // 40 + (768 - 370) div 2 = 239.
        ReuseCase{"FormInANewWindow", false, false, true, {237, 239, 750, 370}, "TesselCD"},
        ReuseCase{"FormInAProjectBook", true, false, true, {237, 239, 750, 370}, "TesselReader"},
        ReuseCase{"GeneratedPageOverAHotSpotsPage",
                  true,
                  true,
                  false,
                  {212, 125, 800, 600},
                  "YouTube Video"},
        // The form keeps the hot spot's height: 40 + (768 - 600) div 2 = 124.
        ReuseCase{
            "FormOverAHotSpotsPage", false, true, true, {237, 124, 750, 600}, "YouTube Video"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a script of the page reads at an address (a synchronous request), or "refused".
const std::string kReadText =
    "(function (address) {"
    "  try { const r = new XMLHttpRequest(); r.open('GET', address, false);"
    "        r.send(); return r.responseText; }"
    "  catch (e) { return 'refused'; } })";

TEST_F(HtmlWindowTest, AHotSpotsPageReadsNoFileOfTheStudents) {
    const fs::path temporary = fw::SpecialFolder::Temporary()->absolutePath();
    const fs::path secret = temporary / "html-window-secret.txt";
    ASSERT_TRUE(fw::writeTextFile(secret.string(), "private", fw::Encoding::UTF8));
    MyHTML& w = tools::showHotSpotPage(page("Book page", "<img src='../html-window-secret.txt'>"));
    ASSERT_TRUE(shows(w, "Book page"));
    for (const std::string& address :
         {std::string("../html-window-secret.txt"), "file://" + secret.string()})
        EXPECT_EQ(script(w, kReadText + "('" + address + "')").find("private"), std::string::npos)
            << address;
    // Its base folder holds nothing.
    const fs::path base = temporary / "hot-spot-page";
    EXPECT_TRUE(fs::is_directory(base));
    EXPECT_TRUE(fs::is_empty(base));
    fs::remove(secret);
}

struct PostCase {
    const char* name;
    std::vector<std::string> hosts;
    bool posted;
};

class HtmlWindowForm : public HtmlWindowTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(HtmlWindowForm, PostsOnlyToTheHostsNamed) {
    const PostCase& c = GetParam();
    LoopbackHttpServer server;
    server.route("/submit", HttpRoute::echo());
    const std::string form =
        page("Results", "<form id='f' method='post' action='" + server.url("/submit") +
                            "'><input name='Score' value='8 of 10'>"
                            "<input name='Note' value='a&amp;b'></form>");
    whileShownModally(
        [&] { tools::showFormInMyHTML(form, c.hosts); }, "Results",
        [&](MyHTML& w) {
            ASSERT_TRUE(shows(w, "Results"));
            script(w, "document.getElementById('f').submit(); 'sent'");
            const bool arrived = fw::pumpUntil([&] { return server.requestsFor("/submit") == 1; },
                                               c.posted ? 60000 : 1500);
            EXPECT_EQ(arrived, c.posted);
            if (c.posted) {
                EXPECT_EQ(server.lastEcho(), "Score=8+of+10&Note=a%26b");
                // The reply shows in the window.
                EXPECT_TRUE(fw::pumpUntil(
                    [&] { return w.myHTMLView().url() == server.url("/submit"); }, 30000))
                    << w.myHTMLView().url();
            }
        });
}

INSTANTIATE_TEST_SUITE_P(Hosts, HtmlWindowForm,
                         ::testing::Values(PostCase{"ToTheResultsService", {"127.0.0.1"}, true},
                                           PostCase{
                                               "NotToAnotherHost", {"results.example.org"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
