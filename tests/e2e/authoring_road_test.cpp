// The author's road through the real program on a copy of the sample project: authoring on with
// the process button on page 9, a rectangle drawn and linked to page 13 in the link editor, the
// new row moved up and its Top edited in the list, the next page stores the list, authoring off,
// quit; the next start shows the new hot spot. A key pressed while authoring leaves the page as it
// was. And a program ended by a signal while authoring keeps the page's hot links, and an outline
// inside another shows through the refreshes and under a drag's band.
#include "DumpText.h"
#include "SampleBookRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

class AuthoringRoad : public SampleBookRun {
protected:
    fs::path sample() const override { return kSampleProject; }
    std::string page9() const { return readFileBytes(root / "book" / "Weather" / "page9.dat"); }

    // Authoring on at page 9 (printed 3), a rectangle dragged and linked to page 13.
    static std::string drawOnPage9() {
        return bookOpenSteps() + "type Pages.efPage \"3\\r\"\n" + pageShownSteps(9) +
               "click Pages.btnProcess\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(9) +
               "down Pages.Page 100 700\nmove Pages.Page 250 760\nup Pages.Page 250 760\n"
               "waitfor GetLinkTPF 5000\nclick GetLinkTPF.rbLinkType(1)\n"
               "type GetLinkTPF.efLinkGotPage \"13\"\nclick GetLinkTPF.pbOK\nwaitgone GetLinkTPF\n";
    }
};

constexpr const char* kOriginalPage9 =
    "HOT|60|856|200|36|Troposphere.DEF|\r\nHOT|300|856|200|36|Stratosphere.DEF|\r\n"
    "HOT|540|856|200|36|4.PAG|\r\nHOT|60|900|200|36|https://www.example.org/weather/"
    "ozone-layer.WEB|\r\n";

} // namespace

TEST_F(AuthoringRoad, AnAuthorAddsAHotLinkThatTheNextStartShows) {
    ASSERT_EQ(page9(), kOriginalPage9);
    const std::string script = drawOnPage9() + dumpStep("drawn") +
                               "cell HotList.lbHot 4 1\nclick HotList.pbMoveUp\n"
                               "edit HotList.lbHot 3 3 \"710\"\n" +
                               dumpStep("edited") + "click Pages.btnNext\n" + pageShownSteps(10) +
                               dumpStep("next") +
                               "click Pages.btnProcess\nwaitgone HotList\nquit\n";
    const ProgramOutcome run = this->run("author.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The list beside the book window, titled by the page's file, with the new row last.
    const std::string drawn = dump("drawn");
    EXPECT_NE(drawn.find("\"title\": \"page9.dat\""), std::string::npos);
    EXPECT_EQ(numberAfter(drawn, "Pages.CurPage"), 9);
    const std::string rows = compact(controlIn(drawn, "lbHot"));
    EXPECT_NE(rows.find(R"(["1","HOT","60","856","200","36","Troposphere.DEF","",""])"),
              std::string::npos)
        << rows;
    EXPECT_NE(rows.find(R"(["5","HOT","100","700","150","60","13.pag","",""])"), std::string::npos)
        << rows;

    // Moved up: row 4 of 5, selected.
    const std::string edited = dump("edited");
    EXPECT_NE(edited.find("\"HotList.curHotRow\": 4"), std::string::npos);
    EXPECT_NE(compact(controlIn(edited, "lbHot")).find(R"(["4","HOT","100","700",)"),
              std::string::npos);

    // The next page stored the list in its order, with the Top typed.
    EXPECT_EQ(numberAfter(dump("next"), "Pages.CurPage"), 10);
    EXPECT_EQ(page9(), "HOT|60|856|200|36|Troposphere.DEF|\r\nHOT|300|856|200|36|Stratosphere.DEF|"
                       "\r\nHOT|540|856|200|36|4.PAG|\r\nHOT|100|710|150|60|13.pag|\r\n"
                       "HOT|60|900|200|36|https://www.example.org/weather/ozone-layer.WEB|\r\n");
    EXPECT_TRUE(emptyList(dump("next"), "messages"));

    // The next start: page 9's hot spot 3 is the new link, over its rectangle.
    const ProgramOutcome again =
        this->run("read.script", bookOpenSteps() + "type Pages.efPage \"3\\r\"\n" +
                                     pageShownSteps(9) + dumpStep("read") + "quit\n");
    ASSERT_FALSE(again.timedOut) << again.errors;
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    const std::string read = dump("read");
    EXPECT_EQ(numberAfter(read, "Pages.CurPage"), 9);
    const std::string spot = controlIn(read, "HotSpot", 3);
    EXPECT_TRUE(hasTag(spot, "13.pag")) << spot;
    const Shown place = shownOf(spot);
    EXPECT_EQ(place.left, 100 + numberAfter(read, "Pages.LeftOffset").value_or(0));
    EXPECT_EQ(place.top, 710 + numberAfter(read, "Pages.TopOffset").value_or(0));
    EXPECT_EQ(place.width, 150);
    EXPECT_EQ(place.height, 60);
    EXPECT_TRUE(place.visible);
}

// Authoring rests the keys: a Right arrow pressed while the hot-link list is open does not turn
// the page once authoring ends, however many polls of the keys follow; one pressed after does.
TEST_F(AuthoringRoad, AKeyPressedWhileAuthoringDoesNotTurnThePageOnceItEnds) {
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"3\\r\"\n" + pageShownSteps(9) +
        "click Pages.btnProcess\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(9) +
        "key RIGHT\nclick Pages.btnProcess\nwaitgone HotList\nwait 600\n" + pageLoadEndedSteps() +
        dumpStep("k1-ended") + "key RIGHT\n" + pageShownSteps(10) + "quit\n";
    const ProgramOutcome run = this->run("keys.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const std::string ended = dump("k1-ended");
    EXPECT_EQ(state(ended, "ModGlobal.AuthModeFlag"), "false");
    EXPECT_EQ(state(ended, "Pages.CurPage"), "9");
}

TEST_F(AuthoringRoad, AProgramEndedByASignalWhileAuthoringKeepsThePagesHotLinks) {
    // The program then idles until the signal ends it: the long pause is the point.
    const std::string script = drawOnPage9() + dumpStep("ready") + "wait 60000\n";
    BackgroundProgram program(command("signal.script", script), environment());
    ASSERT_EQ(program.startError(), "");
    const fs::path ready = root / "ready.json";
    for (int waited = 0; !fs::exists(ready) && program.running() && waited < 60000; waited += 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(ready));
    EXPECT_EQ(page9(), kOriginalPage9);
    program.stop(std::chrono::seconds(10));
    EXPECT_FALSE(program.running());
    EXPECT_EQ(page9(), std::string(kOriginalPage9) + "HOT|100|700|150|60|13.pag|\r\n");
}

// Page 10 (printed 4) holds a small hot spot inside a large one. While authoring, both outlines
// show (the small one under the large one's faint fill), also after 2 s of the refresh timer and
// while a drag's red band passes over them; the band goes with the drag.
TEST_F(AuthoringRoad, AnOutlineInsideAnotherShowsThroughRefreshesAndDrags) {
    const fs::path page10 = root / "book" / "Weather" / "page10.dat";
    ASSERT_FALSE(fs::exists(page10));
    ASSERT_TRUE(fw::writeTextFile(page10.string(),
                                  "HOT|150|150|50|50|5.pag|\r\nHOT|100|100|300|300|6.pag|\r\n",
                                  fw::Encoding::None));
    // The large outline's left side, and the small one's under the large one's faint fill; while
    // the band is drawn, its left side in the page's margin, and both outlines under its fill.
    const std::string bothShown = "waitcolor Pages.Page 100 250 FFFF00 1000\n"
                                  "waitcolor Pages.Page 150 175 FFFF1A 1000\n";
    const std::string underTheBand = "waitcolor Pages.Page 20 250 FF0000 1000\n"
                                     "waitcolor Pages.Page 100 250 FFFF1A 1000\n"
                                     "waitcolor Pages.Page 150 175 FFFF31 1000\n";
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"4\\r\"\n" + pageShownSteps(10) +
        "click Pages.btnProcess\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(10) + bothShown +
        "wait 2000\n" + bothShown + "down Pages.Page 20 130\nmove Pages.Page 420 380\n" +
        underTheBand + "wait 1200\n" + underTheBand +
        "move Pages.Page 25 135\nup Pages.Page 25 135\nwait 300\n" + bothShown +
        "waitcolor Pages.Page 20 250 FFFFFF 1000\n" + dumpStep("after") +
        "click Pages.btnProcess\nwaitgone HotList\nquit\n";
    const ProgramOutcome run = this->run("outlines.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The drag was too small to become a hot spot: the page keeps its two.
    EXPECT_NE(compact(controlIn(dump("after"), "lbHot")).find(R"(["2","HOT","100","100","300")"),
              std::string::npos);
}
