// The HTML window and its two modal openers on the real web view: the generated page and the
// form, each in a new window or reusing the open one and changing only what it sets; the form
// posts where it may. (A hot spot's page in the window: tests/hotspots/html_actions_test.cpp.)
#include "ToolWindowTest.h"

#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/ui/Implicit.h"
#include "framework/web/HtmlViewer.h"
#include "tools/MyHTML.h"

#include "support/LoopbackHttpServer.h"
#include "support/ViewerScripts.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using tools::MyHTML;

std::string page(const std::string& title, const std::string& body = "") {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

class HtmlWindowTest : public tooltest::ToolWindowTest {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        book.bookFrame = {100, 40, 1024, 768};
    }

    static MyHTML* window() { return fw::Implicit<MyHTML>::ifOpen(); }

    static bool shows(MyHTML& w, const std::string& title) {
        return support::viewerShows(w.myHTMLView(), title);
    }
    static std::string script(MyHTML& w, const std::string& code) {
        return support::viewerScript(w.myHTMLView(), code);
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

struct ReuseCase {
    const char* name;
    bool projectBook; // ModGlobal.UseTPFConfig
    bool reuse;       // a page of the generated kind is showing when the modal opener runs
    bool form;        // the form opener, else the generated page
    fw::Rect shown;   // the window while the modal page shows
    const char* title;
};

class HtmlWindowReuse : public HtmlWindowTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(HtmlWindowReuse, TheModalOpenersChangeOnlyWhatTheySet) {
    const ReuseCase& c = GetParam();
    ModGlobal::UseTPFConfig = c.projectBook;
    MyHTML* before = nullptr;
    if (c.reuse) {
        // An earlier window moved, resized and retitled by hand; the generated page shows in it.
        before = &fw::Implicit<MyHTML>::get();
        before->setBounds(30, 60, 640, 420);
        before->setTitle("Earlier");
    }
    const std::string html = page("Modal", "<p id='p'>shown</p>");
    whileShownModally(
        [&] {
            if (c.form)
                tools::showFormInMyHTML(&book, html, {"127.0.0.1"});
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
            if (c.form || c.reuse) { // placed by an opener or by hand, not by the platform
                EXPECT_EQ(w.Left(), c.shown.left);
                EXPECT_EQ(w.Top(), c.shown.top);
            }
            EXPECT_EQ(w.Title(), std::string(c.title));
        });
}

// The book window is at (100, 40), 1024 x 768.
INSTANTIATE_TEST_SUITE_P(
    Openers, HtmlWindowReuse,
    ::testing::Values(
        ReuseCase{"GeneratedPageInANewWindow", false, false, false, {0, 0, 549, 370}, "TesselCD"},
        ReuseCase{
            "GeneratedPageInAProjectBook", true, false, false, {0, 0, 549, 370}, "TesselReader"},
        // 40 + (768 - 370) div 2 = 239.
        ReuseCase{"FormInANewWindow", false, false, true, {237, 239, 750, 370}, "TesselCD"},
        ReuseCase{"FormInAProjectBook", true, false, true, {237, 239, 750, 370}, "TesselReader"},
        ReuseCase{
            "GeneratedPageInTheOpenWindow", false, true, false, {30, 60, 640, 420}, "Earlier"},
        // The form keeps the open window's height: 40 + (768 - 420) div 2 = 214.
        ReuseCase{"FormInTheOpenWindow", true, true, true, {237, 214, 750, 420}, "Earlier"}),
    [](const auto& info) { return std::string(info.param.name); });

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
        [&] { tools::showFormInMyHTML(&book, form, c.hosts); }, "Results",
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
