// The sample book's project form in the real program, on a copy of it: the page label switches
// authoring on there, the question page's records show as outlines and a rectangle dragged on the
// page becomes a new hot link; the chapter 2 pre-test asks the six questions of its bank, which
// the project form writes in the project layout, in file order; a key-term review page says at
// every load that a project has no key-term pages.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

class ProjectFormRoad : public SampleBookRun {
protected:
    std::filesystem::path sample() const override { return kSampleProject; }
};

// How many pixels of the picture have this colour.
int pixelsOf(const fs::path& picture, std::uint32_t colour) {
    const auto shot = fw::Picture::fromPngFile(picture.string());
    int count = 0;
    for (int y = 0; shot && y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x)
            count += shot->pixel(x, y).hex() == colour;
    return count;
}

// How often the text stands in the dump.
int timesIn(const std::string& dump, const std::string& text) {
    int times = 0;
    for (std::size_t at = dump.find(text); at != std::string::npos; at = dump.find(text, at + 1))
        ++times;
    return times;
}

} // namespace

TEST_F(ProjectFormRoad, TheLabelSwitchesAuthoringOnAndAnAuthorDrawsANewHotSpot) {
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"21\\r\"\n" + pageShownSteps(27) +
        "click Pages.btnGoToPageText\nwaitfor HotList 10000\n" + pageShownSteps(27) +
        dumpStep("q-authoring") + "screenshot Pages \"" + (root / "q-outlines.png").string() +
        "\"\n" +
        "down Pages.Page 100 900\nmove Pages.Page 250 950\nup Pages.Page 250 950\n"
        "waitfor GetLinkTPF 5000\nclick GetLinkTPF.rbLinkType(1)\n"
        "type GetLinkTPF.efLinkGotPage \"3\"\nclick GetLinkTPF.pbOK\nwaitgone GetLinkTPF\n" +
        dumpStep("q-drawn") + "click Pages.btnGoToPageText\nwaitgone HotList\nquit\n";
    const ProgramOutcome run = this->run("authoring.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // Authoring: the hot spots parked, the hot-link list beside the book window listing the
    // page's records, each drawn as an outline (the in-place box's dark green).
    const std::string authoring = readFileBytes(root / "q-authoring.json");
    ASSERT_FALSE(authoring.empty());
    EXPECT_NE(authoring.find("\"ModGlobal.AuthModeFlag\": true"), std::string::npos);
    EXPECT_EQ(shownOf(controlIn(authoring, "HotSpot", 0)).top, -1000);
    EXPECT_NE(authoring.find("\"title\": \"page27.dat\""), std::string::npos);
    EXPECT_NE(compact(controlIn(authoring, "lbHot")).find(R"(["11","IPVB","60","770",)"),
              std::string::npos);
    EXPECT_GT(pixelsOf(root / "q-outlines.png", 0xFFFF00), 1000);
    EXPECT_GT(pixelsOf(root / "q-outlines.png", 0x017610), 1000);

    // The rectangle dragged on the page is the list's new row, a link to page 3.
    const std::string drawn = readFileBytes(root / "q-drawn.json");
    const std::string list = compact(controlIn(drawn, "lbHot"));
    EXPECT_NE(list.find(R"(["14","HOT","100","900","150","50","3.pag",)"), std::string::npos)
        << list;
    EXPECT_TRUE(emptyList(drawn, "messages")) << "a message box was shown on the road";
}

TEST_F(ProjectFormRoad, ThePreTestAsksItsBanksQuestionsAndAReviewPageSaysItHasNoKeyTerms) {
    const std::string notice = "Key terms pages not currently supported with .tpf-based projects.";
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"6\\r\"\n" + pageShownSteps(12) + "waitmessage \"" +
        notice + "\"\n" + dumpStep("k1-review") + "type Pages.efPage \"7\\r\"\n" +
        pageShownSteps(13) + "type Pages.efPage \"6\\r\"\n" + pageShownSteps(12) +
        dumpStep("k2-again") + "type Pages.efPage \"7\\r\"\n" + pageShownSteps(13) +
        "click Pages.HotSpot(0)\n"
        "waitfor Quiz.btnqCheck 5000\n" +
        dumpStep("p1-open") + answerPreTestSteps() + dumpStep("p2-checked") +
        "click Quiz.btnqClose\nwaitgone Quiz\nquit\n";
    const ProgramOutcome run = this->run("pretest.script", script);
    ASSERT_FALSE(run.timedOut) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    // The review page's key-term record says so at each load; the lists stay hidden.
    const std::string review = dump("k1-review");
    ASSERT_FALSE(review.empty());
    EXPECT_EQ(timesIn(review, notice), 1);
    EXPECT_FALSE(shownOf(controlIn(review, "lstKeyTermsA", 0)).visible);
    EXPECT_EQ(timesIn(dump("k2-again"), notice), 2);

    // The pre-test: the six questions of the bank, the first one first, in file order.
    const std::string opened = dump("p1-open");
    EXPECT_EQ(state(opened, "Quiz.QuizTitle"), "Chapter 2 Pre-test: Water in the Air");
    EXPECT_EQ(state(opened, "Quiz.qTotal"), "6");
    EXPECT_NE(controlIn(opened, "stQText").find("Water vapour can be seen as a white mist."),
              std::string::npos)
        << controlIn(opened, "stQText");
    const std::string checked = dump("p2-checked");
    EXPECT_EQ(state(checked, "Quiz.qyourAnswer"), "F|1|2|T|Humidity|2|");
    EXPECT_EQ(state(checked, "Quiz.FAnswer"), "False|A|B|True|Humidity|B|");
    EXPECT_EQ(state(checked, "Quiz.TotalCorrect"), "5");
    EXPECT_EQ(state(checked, "Quiz.TotalPossible"), "6");
}
