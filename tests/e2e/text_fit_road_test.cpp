// Every text of the program shows whole: the roads open each window in its usual states, on a copy
// of the sample book and of its project form, and the dump taken in each state names no control
// whose text is cut and no tool-bar control that covers another (TextFitRun.h). The reader's
// windows (the splash, the book window reading, with the message button; the key-term lists, the
// definition pop-up, the question page, glossary, search, options, About and the message window);
// the tracking dialogs, back-up and move, the instructor's ID, a quiz and its review, the timed
// test and the video window; the author's (the tool bar in both modes, both link editors with each
// link type's panel and the in-place panel); and the hot-link list at both its heights.
#include "TextFitRun.h"

#include "framework/files/TextStreams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace roaddump;

class TextFitRoad : public TextFitRun {
protected:
    // The steps that turn to a page typed in the page field (`printed`), `page` internally.
    void turnTo(const std::string& printed, int page) {
        script += "type Pages.efPage \"" + printed + "\\r\"\n" + pageShownSteps(page);
    }
    // A dump of each of the questions of a quiz or test window, paged with its Next button.
    void eachQuestion(const std::string& window, const std::string& prefix, int questions) {
        for (int question = 1; question <= questions; ++question) {
            dumpFor(prefix + std::to_string(question), {window});
            if (question < questions)
                script += "click " + window + ".btnqNext\n";
        }
    }
    // The book's description with a keyword's value changed.
    void setKeyword(const std::string& from, const std::string& to) {
        const fs::path description = root / "book" / "Weather.dat";
        std::string dat = readFileBytes(description);
        const std::size_t at = dat.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        dat.replace(at, from.size(), to);
        ASSERT_TRUE(fw::writeTextFile(description.string(), dat, fw::Encoding::None));
    }
};

class TextFitProjectRoad : public TextFitRoad {
protected:
    fs::path sample() const override { return kSampleProject; }

    // A rectangle dragged on the page (Shift held: an in-place area), and the link editor it
    // opens.
    void draw(int left, int top, int right, int bottom, const std::string& editor,
              bool shift = false) {
        const std::string held = shift ? " shift" : "";
        const std::string from = std::to_string(left) + " " + std::to_string(top) + held;
        const std::string to = std::to_string(right) + " " + std::to_string(bottom) + held;
        script += "down Pages.Page " + from + "\nmove Pages.Page " + to + "\nup Pages.Page " + to +
                  "\nwaitfor " + editor + " 10000\n";
    }
    // A link editor opened by a drawn rectangle with each of its link types chosen in turn, then
    // by a Shift-drawn area (its in-place panel); a dump of each.
    void eachLinkType(const std::string& editor, const std::string& prefix,
                      const std::vector<int>& types) {
        draw(100, 300, 250, 360, editor);
        dumpFor(prefix, {editor});
        for (const int type : types) {
            script += "click " + editor + ".rbLinkType(" + std::to_string(type) + ")\n";
            dumpFor(prefix + "-" + std::to_string(type), {editor});
        }
        script += "close " + editor + "\nwaitgone " + editor + "\n";
        draw(100, 400, 300, 550, editor, true);
        dumpFor(prefix + "-in-place", {editor});
        script += "close " + editor + "\nwaitgone " + editor + "\n";
    }
};

} // namespace

TEST_F(TextFitRoad, TheReadersWindowsShowEveryTextWhole) {
    setKeyword("ALLOWSTUDENTMESSAGES|FALSE", "ALLOWSTUDENTMESSAGES|TRUE");
    script = "waitfor SplashScreen 20000\n";
    dumpFor("splash", {"SplashScreen"});
    script += bookOpenSteps();
    dumpFor("opening", {"Pages"});
    // Orientation page O-1: the jump-back button, the search field and the message button.
    turnTo("O-1", 5);
    script += "click Pages.HotSpot(1)\n" + pageShownSteps(7);
    dumpFor("jumped", {"Pages"});
    // The chapter 1 review: the study buttons and the key-term lists, one term's definition.
    turnTo("6", 12);
    dumpFor("review", {"Pages"});
    script += "cell Pages.lstKeyTermsA(0) 0 0\nwaitfor Defbox.Def 5000\n";
    dumpFor("definition", {"Defbox"});
    script += "click Defbox.Def\nwaitgone Defbox\n";
    // The question page: answer fields, check buttons and the survey's boxes.
    turnTo("21", 27);
    dumpFor("question", {"Pages"});
    script += "click Pages.btnGlossary\nwaitfor Glossary.efTerm 5000\n"
              "type Glossary.efTerm \"hum\"\n";
    dumpFor("glossary", {"Glossary"});
    script +=
        "close Glossary\nwaitgone Glossary\n"
        "click Pages.tfSearch\ntype Pages.tfSearch \"front\\r\"\nwaitfor Search.lbPages 5000\n";
    dumpFor("search", {"Search"});
    script += "close Search\nwaitgone Search\nmenu mnuHelp(3)\nwaitfor wOptions.cbCopyVideo 5000\n";
    dumpFor("options", {"wOptions"});
    script += "click wOptions.pbCancel\nwaitgone wOptions\nmenu mnuHelp(6)\n"
              "waitfor About.pbInfo 5000\n";
    dumpFor("about", {"About"});
    script += "click About.pbInfo\nwaitbox \"More Info\"\n";
    dumpFor("about-report", {"About"});
    script += "click About.pbContinue\nwaitgone About\n"
              "click Pages.btnChirp\nwaitfor SendMessage.efMessage 10000\n";
    dumpFor("message", {"SendMessage", "Pages"});
    script += "click Pages.btnChirp\nwaitgone SendMessage\n";
    runAndCheck("reader.script");

    // The key-term lists end inside the page.
    const std::string review = dump("review");
    const Shown page = shownOf(controlIn(review, "Page"));
    for (int i = 0; i < 3; ++i) {
        const Shown list = shownOf(controlIn(review, "lstKeyTermsA", i));
        EXPECT_TRUE(list.visible) << i;
        EXPECT_GE(list.left, page.left) << i;
        EXPECT_LE(list.left + list.width, page.left + page.width) << "key-term list " << i;
    }
}

TEST_F(TextFitRoad, TheTrackingAndAssessmentWindowsShowEveryTextWhole) {
    fs::create_directories(root / "files");
    const std::string tracking = (root / "files" / "tracking-S42.tk3").string();
    script = bookOpenSteps() + "clock \"2009-03-04 10:15:30\"\n" +
             "menu mnuFile(3)\nwaitfor SelectTrackingFile.pbCreate\n";
    dumpFor("tracking-options", {"SelectTrackingFile"});
    script += "dialog \"" + tracking +
              "\"\nclick SelectTrackingFile.pbCreate\nwaitfor TrackingData.efFirstname\n";
    dumpFor("student", {"TrackingData"});
    script += "type TrackingData.efFirstname \"Ann\"\ntype TrackingData.efLastname \"Lee\"\n"
              "type TrackingData.efID \"S42\"\ntype TrackingData.efSection \"B2\"\n"
              "waitenabled TrackingData.pbContinue\nclick TrackingData.pbContinue\n"
              "waitgone TrackingData\nwaitenabled SelectTrackingFile.pbContinue\n";
    dumpFor("tracking-chosen", {"SelectTrackingFile"});
    script += "click SelectTrackingFile.pbContinue\nwaitgone SelectTrackingFile\n";
    // The back-up and the move ask first; both are cancelled.
    for (const auto& [item, name] : {std::pair{4, "backup"}, std::pair{5, "move"}}) {
        script += "menu mnuFile(" + std::to_string(item) + ")\nwaitfor Backup.pbCancel\n";
        dumpFor(name, {"Backup"});
        script += "click Backup.pbCancel\nwaitgone Backup\n";
    }
    script += "menu mnuFile(2)\nwaitfor GetInstructorID.efInstructorID 10000\n";
    dumpFor("instructor", {"GetInstructorID"});
    script += "close GetInstructorID\nwaitgone GetInstructorID\n";

    // The chapter 1 quiz, each question (in an order new at every opening) as asked and in the
    // review after the check, answered or not.
    turnTo("2", 8);
    script += "click Pages.btnQuiz\nwaitfor Quiz.btnqCheck 5000\n";
    eachQuestion("Quiz", "quiz-", 10);
    script += "answer 1\nclick Quiz.btnqCheck\nwaitstate Quiz.AlreadySaved true\n";
    eachQuestion("Quiz", "review-", 10);
    script += "click Quiz.btnqClose\nwaitgone Quiz\n";

    // The chapter 1 timed test, its count-down row and each question.
    script += "answer 6\nclick Pages.btnTest\nwaitfor Test.btnqCheck 10000\n";
    eachQuestion("Test", "test-", 11);
    script += "answer 1\nclick Test.btnqCheck\nwaitgone Test\n";

    // The clouds video in the video window.
    turnTo("vi", 6);
    script += "click Pages.HotSpot(1)\nwaitplayed Video.MP1 10000\n";
    dumpFor("video", {"Video"});
    script += "click Video.cnbar\nwaitgone Video\n";
    runAndCheck("assessment.script");
    EXPECT_NE(dump("test-1").find("\"text\": \"Minutes Remaining:\""), std::string::npos);
}

TEST_F(TextFitProjectRoad, TheAuthorsWindowsShowEveryTextWhole) {
    script = bookOpenSteps();
    turnTo("4", 10);
    dumpFor("reading", {"Pages"});
    script += "click Pages.btnProcess\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(10);
    dumpFor("authoring", {"Pages"});

    // The link editor: each link type's row, then the in-place panel.
    eachLinkType("GetLinkTPF", "editor", {1, 3, 21, 4, 6, 5, 23, 24, 25, 12, 15, 26, 27, 7});
    // The older link editor: each of its 23 types, then its in-place panel.
    script += "click HotList.cbOlderLinkEditor\nwaitstate ModGlobal.UseOlderLinkEditor \"true\"\n";
    std::vector<int> olderTypes(23);
    std::iota(olderTypes.begin(), olderTypes.end(), 0);
    eachLinkType("GetLink", "older", olderTypes);

    script += "click Pages.btnProcess\nwaitgone HotList\n" + pageShownSteps(10);
    dumpFor("reading-again", {"Pages"});
    runAndCheck("author.script");

    // The authoring button's picture is wider while authoring; it grows to the left, and the
    // search field moves with it.
    const Shown reading = shownOf(controlIn(dump("reading"), "btnProcess"));
    const Shown authoring = shownOf(controlIn(dump("authoring"), "btnProcess"));
    EXPECT_GT(authoring.width, reading.width);
    EXPECT_EQ(authoring.left + authoring.width, reading.left + reading.width);
    EXPECT_EQ(shownOf(controlIn(dump("reading-again"), "btnProcess")).left, reading.left);
}

// The hot-link list at its two heights: 600 pixels beside a project, 375 beside a book.
TEST_F(TextFitProjectRoad, TheHotLinkListShowsEveryTextWholeBesideAProject) {
    script = bookOpenSteps();
    turnTo("4", 10);
    script += "click Pages.btnProcess\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(10);
    dumpFor("project", {"HotList"});
    script += "click Pages.btnProcess\nwaitgone HotList\n";
    runAndCheck("project-list.script");
    EXPECT_EQ(windowNumber(dump("project"), "HotList", "height"), 600);
}

TEST_F(TextFitRoad, TheHotLinkListShowsEveryTextWholeBesideABook) {
    // The book as its author works on it: its hot links in the pages' own files (the bulk
    // hot-link file, which keeps authoring off in the shipped book, left out of the copy).
    ASSERT_TRUE(fs::remove(root / "book" / "Weather" / "Weather.dtx"));
    script = bookOpenSteps();
    turnTo("21", 27);
    script += "click Pages.btnGoToPageText\nwaitfor HotList.lbHot 10000\n" + pageShownSteps(27);
    dumpFor("book", {"HotList", "Pages"});
    script += "click Pages.btnGoToPageText\nwaitgone HotList\n";
    runAndCheck("book-list.script");
    EXPECT_EQ(windowNumber(dump("book"), "HotList", "height"), 375);
}
