// The hot spots that show web content, each through a click on a hot spot over a stand-in for the
// book window: an HTML page of the book in the HTML window (a video page on the desktop), the
// window then reused by the program's own pages, what the page's scripts may read, and an
// in-place web box over the page that waits for its activity's result.
#include "HotSpotHostTest.h"
#include "support/BookWindowStandIn.h"
#include "support/ViewerScripts.h"

#include "app/TaggedControls.h"
#include "media/MediaControls.h"
#include "tools/MyHTML.h"

#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"

#include "framework/controls/Canvas.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Texts = std::vector<std::string>;

std::string page(const std::string& title, const std::string& body = "") {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

class HtmlActions : public hotspottest::HotSpotHostTest {
public:
    void SetUp() override {
        HotSpotHostTest::SetUp();
        toolbar(24);
        media().cnFlash->setVisible(false); // as the book window's layout leaves the box's frame
    }
    // The tool bar `height` high at the window's top.
    void toolbar(int height) {
        host->view.toolbarBottom = height;
        host->view.toolbarHeight = height;
    }
    const media::MediaControls& media() const { return window->mediaControls(); }
    tools::MyHTML* htmlWindow() const { return fw::Implicit<tools::MyHTML>::ifOpen(); }
    std::string& clipboard() { return fakes->clipboard->contents; }

    static bool shows(const tools::MyHTML& window, const std::string& title) {
        return support::viewerShows(window.myHTMLView(), title);
    }
    static std::string script(tools::MyHTML& window, const std::string& code) {
        return support::viewerScript(window.myHTMLView(), code);
    }
};

TEST_F(HtmlActions, ABookPageShowsInTheHtmlWindowBelowTheToolBar) {
    put("help.htm", "<html><title>Reader Help</title><body>Turn pages.</body></html>");
    host->window().setBounds(100, 80, 1000, 700);
    toolbar(50);
    clickHotSpot("help.htm");
    tools::MyHTML* window = htmlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Title(), "YouTube Video");
    EXPECT_EQ(window->bounds(), (fw::Rect{200, 80 + 50 + 100, 800, 600}));
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(shows(*window, "Reader Help"));
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
    const fw::HTMLViewer& view = window->myHTMLView();
    EXPECT_EQ(view.Width(), 800);
    EXPECT_EQ(view.Height(), 600);

    // The reader moves and enlarges it; the viewer fills it still, down to 64 x 64.
    window->setBounds(30, 60, 900, 650);
    fw::doEvents();
    EXPECT_EQ(view.Width(), 900);
    EXPECT_EQ(view.Height(), 650);
    window->setBounds(30, 60, 20, 10);
    fw::doEvents();
    EXPECT_EQ(window->Width(), 64);
    EXPECT_EQ(window->Height(), 64);

    // A second page replaces the first and the window goes back to its place and size.
    window->setBounds(5, 5, 300, 200);
    put("other.HTM", "<html><title>Other</title></html>");
    clickHotSpot("other.HTM");
    EXPECT_EQ(window->bounds(), (fw::Rect{200, 230, 800, 600}));
    fw::pumpUntil([&] { return window->myHTMLView().title() == "Other"; }, 10000);
    EXPECT_EQ(window->myHTMLView().title(), "Other");
    // A page the book folder lacks shows empty, without a word.
    clickHotSpot("absent.htm");
    EXPECT_TRUE(messages().empty());
}

// What a script of the page reads at an address (a synchronous request), or "refused".
const std::string kReadText =
    "(function (address) {"
    "  try { const r = new XMLHttpRequest(); r.open('GET', address, false);"
    "        r.send(); return r.responseText; }"
    "  catch (e) { return 'refused'; } })";

TEST_F(HtmlActions, APagesScriptsReadNothingOutsideTheBookFolder) {
    const std::string outside = put("secret.txt", "private outside", ".");
    const fs::path temporary = fw::SpecialFolder::Temporary()->absolutePath();
    const fs::path elsewhere = temporary / "html-action-secret.txt";
    ASSERT_TRUE(fw::writeTextFile(elsewhere.string(), "private elsewhere", fw::Encoding::UTF8));
    put("notes.txt", "the book's own notes");
    put("pictures.htm", page("Book page", "<img src='../secret.txt'>"));
    clickHotSpot("pictures.htm");
    tools::MyHTML* window = htmlWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(shows(*window, "Book page"));

    // Its own folder is the book's: its files are there for it.
    EXPECT_EQ(script(*window, kReadText + "('notes.txt')"), "the book's own notes");
    for (const std::string& address :
         {std::string("../secret.txt"), "file://" + outside, "file://" + elsewhere.string(),
          std::string("file:///etc/passwd")})
        EXPECT_EQ(script(*window, kReadText + "('" + address + "')").find("private"),
                  std::string::npos)
            << address;
    fs::remove(elsewhere);
}

struct ReuseCase {
    const char* name;
    bool projectBook; // ModGlobal.UseTPFConfig
    bool form;        // the results form, else the program's generated page
    fw::Rect shown;   // the window while the modal page shows
};

class HotSpotWindowReuse : public HtmlActions, public ::testing::WithParamInterface<ReuseCase> {};

// A hot spot's page shows; the program's own pages then reuse its window modally, changing only
// what their openers set.
TEST_P(HotSpotWindowReuse, TheProgramsPagesReuseTheHotSpotsWindow) {
    const ReuseCase& c = GetParam();
    ModGlobal::UseTPFConfig = c.projectBook;
    host->window().setBounds(100, 40, 1024, 768);
    toolbar(25);
    // The book window as the program's pages see it: the form centres on it.
    support::BookWindowStandIn bookWindow;
    bookWindow.bookFrame = {100, 40, 1024, 768};
    put("help.htm", page("Hot spot"));
    clickHotSpot("help.htm");
    tools::MyHTML* before = htmlWindow();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(shows(*before, "Hot spot"));

    bool seen = false;
    const auto watch = closeWhenShown(
        "MyHTML",
        [&](fw::Window& shown) {
            seen = true;
            auto& w = static_cast<tools::MyHTML&>(shown);
            EXPECT_EQ(&w, before);
            EXPECT_EQ(script(w, "document.getElementById('p').textContent"), "shown");
            EXPECT_EQ(w.bounds(), c.shown);
            EXPECT_EQ(w.Title(), "YouTube Video");
        },
        [](fw::Window& shown) {
            return shown.isModal() &&
                   static_cast<tools::MyHTML&>(shown).myHTMLView().title() == "Modal";
        },
        30000);
    const std::string html = page("Modal", "<p id='p'>shown</p>");
    if (c.form)
        tools::showFormInMyHTML(&bookWindow, html, {"127.0.0.1"});
    else
        tools::showPageInMyHTML(html, fw::SpecialFolder::Preferences()->absolutePath());
    EXPECT_TRUE(seen);
    EXPECT_EQ(htmlWindow(), nullptr);
}

// The book window at (100, 40), 1024 x 768, its tool bar 25 high: the hot spot's window at
// 100 + (1024 - 800) div 2 = 212, 40 + 25 + 100 = 165.
INSTANTIATE_TEST_SUITE_P(
    Openers, HotSpotWindowReuse,
    ::testing::Values(ReuseCase{"GeneratedPage", false, false, {212, 165, 800, 600}},
                      ReuseCase{"GeneratedPageInAProjectBook", true, false, {212, 165, 800, 600}},
                      // The form keeps the height: 40 + (768 - 600) div 2 = 124.
                      ReuseCase{"Form", false, true, {237, 124, 750, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HtmlActions, AVideoPageOfABookOnDiskGoesToTheDesktop) {
    put("ytclouds.htm", "<iframe src=\"https://WWW.YouTube.com/embed/x\"></iframe>");
    clickHotSpot("ytclouds.htm");
    EXPECT_EQ(fakes->urlOpener->shown, (Texts{(appFolder / "Book" / "ytclouds.htm").string()}));
    EXPECT_EQ(htmlWindow(), nullptr);
}

TEST_F(HtmlActions, AnInPlaceWebBoxOpensOverThePageAndWaitsForItsResult) {
    put("p27radar.ipw", "IPW|100|200|300|150|http://127.0.0.1:9/radar|\r\nIPW|1|2|3|4|x|");
    host->view.page = fw::Rect{20, 70, 800, 1040};
    clipboard() = "QVR|an earlier result|d|t|5|5|100|";
    clickHotSpot("p27radar.ipw");
    EXPECT_EQ(media().cnFlash->bounds(), (fw::Rect{120, 270, 300, 150}));
    EXPECT_EQ(media().IP_Flash->bounds(), (fw::Rect{121, 271, 280, 148}));
    EXPECT_TRUE(media().cnFlash->Visible());
    fw::pumpUntil([&] { return !media().IP_Flash->url().empty(); }, 10000);
    EXPECT_EQ(media().IP_Flash->url(), "http://127.0.0.1:9/radar");
    EXPECT_EQ(host->state.curPagename, "http://127.0.0.1:9/radar");
    EXPECT_EQ(host->recordRows.size(), 2u);
    EXPECT_TRUE(host->state.RunningIPSAnim);
    EXPECT_TRUE(media().CheckExitTimer->Enabled());
    EXPECT_EQ(clipboard(), "");

    // A box above the tool bar runs off the page; a file address is never loaded.
    put("high.ipw", "IPW|100|-60|300|150|file:///etc/passwd|");
    clickHotSpot("high.ipw");
    EXPECT_EQ(media().cnFlash->Top(), host->state.HideMP);
    EXPECT_EQ(media().IP_Flash->Top(), host->state.HideMP);
    EXPECT_NE(media().IP_Flash->url(), "file:///etc/passwd");
    EXPECT_TRUE(media().CheckExitTimer->Enabled());

    // A missing box file shows nothing and leaves the timer off.
    clickHotSpot("gone.ipw");
    EXPECT_TRUE(host->state.RunningIPSAnim);
    EXPECT_EQ(host->recordRows.size(), 0u);
    EXPECT_FALSE(media().cnFlash->Visible());
    EXPECT_FALSE(media().CheckExitTimer->Enabled());
    EXPECT_TRUE(messages().empty());
}

// A web box up to the largest extent a window can show opens; one past it, or far past it, or a
// box beyond any page, says so and opens nothing; a box of no size opens as before.
TEST_F(HtmlActions, AWebBoxLargerThanAWindowCanShowSaysSo) {
    host->view.page = fw::Rect{20, 70, 800, 1040};
    const std::string damaged =
        "This page cannot be shown in its box: its box file box.ipw is damaged (";
    struct Case {
        std::string box;
        std::optional<fw::Rect> frame; // where the box's frame goes, or nothing
        std::string message;
    };
    std::vector<Case> cases = {
        {"IPW|420|750|8192|130|", fw::Rect{440, 820, 8192, 130}, ""},
        {"IPW|420|750|320|8192|", fw::Rect{440, 820, 320, 8192}, ""},
        {"IPW|420|750|0|-5|", fw::Rect{440, 820, 0, 0}, ""},
    };
    for (const hotspottest::OversizeBox& box : hotspottest::oversizeBoxes())
        cases.push_back({"IPW|" + box.fields + "|", std::nullopt, damaged + box.problem + ")."});
    for (const auto& c : cases) {
        put("box.ipw", c.box + "http://127.0.0.1:9/radar|");
        fakes->messageBoxes->shown.clear();
        media().cnFlash->setVisible(false);
        media().CheckExitTimer->setEnabled(false);
        host->recordRows.clear();
        clickHotSpot("box.ipw");
        if (c.frame) {
            EXPECT_EQ(media().cnFlash->bounds(), *c.frame) << c.box;
            EXPECT_TRUE(media().cnFlash->Visible()) << c.box;
            EXPECT_TRUE(messages().empty()) << c.box;
        } else {
            EXPECT_EQ(messages(), Texts{c.message}) << c.box;
            EXPECT_FALSE(media().cnFlash->Visible()) << c.box;
            EXPECT_FALSE(media().CheckExitTimer->Enabled()) << c.box;
            EXPECT_TRUE(host->recordRows.empty()) << c.box;
        }
    }
}

// A page, or a box file, that is a link out of the book folder is never shown: the HTML window
// shows nothing, as for a page the book lacks, and the in-place web box refuses the address.
TEST_F(HtmlActions, APageThatLeadsOutOfTheBookFolderIsNotShown) {
    const std::string secret = put(
        "secret.htm", "<html><title>Private</title><body>private text</body></html>", "outside");
    const std::string box =
        put("box.ipw", "IPW|100|200|300|150|http://127.0.0.1:9/radar|", "outside");
    std::filesystem::create_symlink(secret, appFolder / "Book" / "linked.htm");
    std::filesystem::create_symlink(box, appFolder / "Book" / "linked.ipw");

    clickHotSpot("linked.htm");
    tools::MyHTML* window = htmlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->myHTMLView().pageText(), "");
    fw::pumpUntil([&] { return !window->myHTMLView().isLoading(); }, 10000);
    EXPECT_NE(window->myHTMLView().title(), "Private");

    clickHotSpot("linked.ipw");
    EXPECT_EQ(host->recordRows.size(), 0u);
    EXPECT_FALSE(media().cnFlash->Visible());

    put("page.ipw", "IPW|100|200|300|150|linked.htm|");
    clickHotSpot("page.ipw");
    EXPECT_TRUE(media().cnFlash->Visible());
    const std::string shown = media().IP_Flash->pageText();
    EXPECT_NE(shown.find("This address cannot be shown here: linked.htm"), std::string::npos)
        << shown;
    EXPECT_TRUE(messages().empty());
}

} // namespace
