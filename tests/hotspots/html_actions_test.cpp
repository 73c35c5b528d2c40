// The hot spots that show web content, each through a click on a hot spot of the book window: an
// HTML page of the book in the HTML window (a video page on the desktop), and an in-place web box
// over the page that waits for its activity's result.
#include "support/HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "tools/MyHTML.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/web/HtmlViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class HtmlActions : public hotspottest::HotSpotFixture {
public:
    void SetUp() override {
        HotSpotFixture::SetUp();
        pages->buttonbar()->setBounds(0, 0, 652, 24);
    }
    tools::MyHTML* htmlWindow() const { return fw::Implicit<tools::MyHTML>::ifOpen(); }
    std::string& clipboard() { return fakes->clipboard->contents; }
};

TEST_F(HtmlActions, ABookPageShowsInTheHtmlWindowBelowTheToolBar) {
    put("help.htm", "<html><title>Reader Help</title><body>Turn pages.</body></html>");
    pages->setBounds(100, 80, 1000, 700);
    pages->buttonbar()->setBounds(0, 0, 652, 50);
    clickHotSpot("help.htm");
    tools::MyHTML* window = htmlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Title(), "YouTube Video");
    EXPECT_EQ(window->bounds(), (fw::Rect{200, 80 + 50 + 100, 800, 600}));
    fw::pumpUntil([&] { return !window->myHTMLView().isLoading(); }, 10000);
    EXPECT_EQ(window->myHTMLView().title(), "Reader Help");
    EXPECT_TRUE(fakes->urlOpener->shown.empty());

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

TEST_F(HtmlActions, AVideoPageOfABookOnDiskGoesToTheDesktop) {
    put("ytclouds.htm", "<iframe src=\"https://WWW.YouTube.com/embed/x\"></iframe>");
    clickHotSpot("ytclouds.htm");
    EXPECT_EQ(fakes->urlOpener->shown, (Texts{(appFolder / "Book" / "ytclouds.htm").string()}));
    EXPECT_EQ(htmlWindow(), nullptr);
}

TEST_F(HtmlActions, AnInPlaceWebBoxOpensOverThePageAndWaitsForItsResult) {
    put("p27radar.ipw", "IPW|100|200|300|150|http://127.0.0.1:9/radar|\r\nIPW|1|2|3|4|x|");
    pages->Page()->setBounds(20, 70, 800, 1040);
    clipboard() = "QVR|an earlier result|d|t|5|5|100|";
    clickHotSpot("p27radar.ipw");
    EXPECT_EQ(pages->cnFlash()->bounds(), (fw::Rect{120, 270, 300, 150}));
    EXPECT_EQ(pages->IP_Flash()->bounds(), (fw::Rect{121, 271, 280, 148}));
    EXPECT_TRUE(pages->cnFlash()->Visible());
    fw::pumpUntil([&] { return !pages->IP_Flash()->url().empty(); }, 10000);
    EXPECT_EQ(pages->IP_Flash()->url(), "http://127.0.0.1:9/radar");
    EXPECT_EQ(pages->currentPageName(), "http://127.0.0.1:9/radar");
    EXPECT_EQ(pages->lbDat()->ListCount(), 2);
    EXPECT_TRUE(pages->RunningIPSAnim);
    EXPECT_TRUE(pages->CheckExitTimer()->Enabled());
    EXPECT_EQ(clipboard(), "");

    // A box above the tool bar runs off the page; a file address is never loaded.
    put("high.ipw", "IPW|100|-60|300|150|file:///etc/passwd|");
    clickHotSpot("high.ipw");
    EXPECT_EQ(pages->cnFlash()->Top(), pages->HideMP);
    EXPECT_EQ(pages->IP_Flash()->Top(), pages->HideMP);
    EXPECT_NE(pages->IP_Flash()->url(), "file:///etc/passwd");
    EXPECT_TRUE(pages->CheckExitTimer()->Enabled());

    // A missing box file shows nothing and leaves the timer off.
    clickHotSpot("gone.ipw");
    EXPECT_TRUE(pages->RunningIPSAnim);
    EXPECT_EQ(pages->lbDat()->ListCount(), 0);
    EXPECT_FALSE(pages->cnFlash()->Visible());
    EXPECT_FALSE(pages->CheckExitTimer()->Enabled());
    EXPECT_TRUE(messages().empty());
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
    EXPECT_EQ(pages->lbDat()->ListCount(), 0);
    EXPECT_FALSE(pages->cnFlash()->Visible());

    put("page.ipw", "IPW|100|200|300|150|linked.htm|");
    clickHotSpot("page.ipw");
    EXPECT_TRUE(pages->cnFlash()->Visible());
    const std::string shown = pages->IP_Flash()->pageText();
    EXPECT_NE(shown.find("This address cannot be shown here: linked.htm"), std::string::npos)
        << shown;
    EXPECT_TRUE(messages().empty());
}

} // namespace
