// The quiz road through the real program on a copy of the sample book, as a student walks it: a
// tracking file created from the File menu, the chapter 1 quiz taken from the tool bar and
// checked with its last question unanswered, the review paged and the quiz closed; then the
// chapter 2 pre-test from page 13's hot spot. The dumps show the review comments and each
// window's totals; the tracking file, unscrambled by the developer tool, holds a record of each.
// Keys pressed in the chapter 2 quiz and in the glossary leave the book's page as it was.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "framework/text/Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kChapterQuiz = "Chapter 1 Practice Quiz: The Atmosphere";
const std::string kPreTest = "Chapter 2 Pre-test: Water in the Air";
const std::string kHeader = "|Ann|Lee|S42|B2|";

class QuizRoad : public SampleBookRun {
protected:
    void SetUp() override {
        SampleBookRun::SetUp();
        fs::create_directories(root / "files");
    }
    std::string trackingPath() const { return (root / "files/tracking-S42.tk3").string(); }
    std::string trackingPlain() const { return unscrambled(trackingPath()); }

    // Creates the tracking file from the File menu, then takes the chapter 1 quiz from the tool
    // bar: its order is new at every opening, so each of questions 1 to 9 gets an answer in
    // every kind of answer control (only the kind on show is stored) and question 10 none.
    // `beforeClose` runs in the review of the last question.
    std::string chapterQuizSteps(const std::string& beforeClose = "") const {
        std::string script = newTrackingFileSteps(trackingPath()) + "type Pages.efPage \"2\\r\"\n" +
                             pageShownSteps(8) +
                             "click Pages.btnQuiz\n"
                             "waitfor Quiz.btnqCheck 5000\n" +
                             dumpStep("q1-open");
        for (int question = 1; question <= 9; ++question)
            script += "click Quiz.rbMC(2)\nclick Quiz.rbTrue\ntype Quiz.efSA \"isobar\"\n"
                      "click Quiz.btnqNext\n";
        script += "answer 1\nclick Quiz.btnqCheck\nwaitstate Quiz.AlreadySaved true\n" +
                  dumpStep("q2-checked");
        for (int question = 2; question <= 10; ++question)
            script += "click Quiz.btnqNext\n";
        script += dumpStep("q3-last") + beforeClose + "click Quiz.btnqClose\nwaitgone Quiz\n" +
                  dumpStep("q4-closed");
        return script;
    }

    // The chapter 2 pre-test from page 13's hot spot, answered and checked; `beforeClose` runs
    // in the review of question 1. It keeps file order.
    std::string preTestSteps(const std::string& beforeClose = "") const {
        return "type Pages.efPage \"7\\r\"\n" + pageShownSteps(13) +
               "click Pages.HotSpot(0)\n"
               "waitfor Quiz.btnqCheck 5000\n" +
               dumpStep("p1-open") + answerPreTestSteps() + dumpStep("p2-checked") + beforeClose +
               "click Quiz.btnqClose\nwaitgone Quiz\n";
    }

    // The study guide page the dump `name` was taken after: the window back on question
    // `shown`, the page's file URL among the shown URLs, and the student rows with the tracking
    // path. Its text ("" when there is none).
    std::string studiedPage(const std::string& name, const std::string& shown) const {
        const std::string studied = dump(name);
        EXPECT_EQ(state(studied, "Quiz.curQ"), shown);
        const std::string page = state(studied, "StudyGuide.lastPage");
        if (!page.ends_with("/study.htm")) {
            ADD_FAILURE() << "no study guide page: " << page;
            return "";
        }
        EXPECT_TRUE(has(studied, "\"file://" + page + "\"")) << studied;
        const std::string text = readFileBytes(page);
        EXPECT_TRUE(has(text, "<P>Ann Lee</TD>"));
        EXPECT_TRUE(has(text, "VALIGN=TOP><P>" + trackingPath() + "</TD>"));
        return text;
    }
};

TEST_F(QuizRoad, TheChapterQuizFromTheToolBarIsCheckedReviewedAndRecorded) {
    const ProgramOutcome outcome = run("quiz.script", chapterQuizSteps() + "quit\n");
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string opened = dump("q1-open");
    EXPECT_EQ(state(opened, "Quiz.QuizTitle"), kChapterQuiz);
    EXPECT_EQ(state(opened, "Quiz.qTotal"), "10");
    EXPECT_EQ(state(opened, "Quiz.EditOK"), "true");
    EXPECT_EQ(state(opened, "Pages.PollTimer.Enabled"), "false");
    EXPECT_TRUE(has(opened, "\"title\": \"" + kChapterQuiz + "\""));
    // Its picture socket, and no second one.
    const std::string quiz = roaddump::windowIn(opened, "Quiz");
    EXPECT_TRUE(has(roaddump::controlIn(quiz, "HTTPSocket1"), "\"kind\": \"HTTPSocket\""));
    EXPECT_EQ(roaddump::controlIn(quiz, "HTTPSocket2"), "");

    // Checked: scored out of 10 with the last question unanswered; review from question 1.
    const std::string checked = dump("q2-checked");
    EXPECT_EQ(state(checked, "Quiz.TotalPossible"), "10");
    EXPECT_EQ(state(checked, "Quiz.EditOK"), "false");
    EXPECT_EQ(state(checked, "Quiz.AlreadySaved"), "true");
    EXPECT_EQ(state(checked, "Quiz.curQ"), "1");
    const std::string correct = state(checked, "Quiz.TotalCorrect");
    const std::string percent = state(checked, "Quiz.PercentScore");
    ASSERT_FALSE(correct.empty());
    EXPECT_EQ(percent, fw::Format(std::stoi(correct) / 10.0, "#.00%"));
    EXPECT_TRUE(state(checked, "Quiz.FAnswer").ends_with("|No answer|"));
    EXPECT_TRUE(state(checked, "Quiz.Scored").ends_with("|Incorrect|"));
    EXPECT_TRUE(state(checked, "Quiz.qyourAnswer").ends_with("||"));
    EXPECT_TRUE(has(checked, "You have not answered all questions."));
    EXPECT_TRUE(has(checked, "Your score is: " + percent));
    EXPECT_TRUE(has(checked, "Your data has been saved in:" + trackingPath()));
    // The book's own review words: right or not, question 1 has its comment.
    EXPECT_TRUE(has(checked, "Correct, well done!") || has(checked, "Not quite. The answer is"));

    // The last question, unanswered, is wrong whatever it was.
    const std::string last = dump("q3-last");
    EXPECT_EQ(state(last, "Quiz.curQ"), "10");
    EXPECT_TRUE(has(last, "\"text\": \"Not quite. The answer is ")) << last;

    const std::string closed = dump("q4-closed");
    EXPECT_EQ(state(closed, "Quiz.curQ"), "null");
    EXPECT_EQ(state(closed, "Pages.PollTimer.Enabled"), "true");

    EXPECT_EQ(trackingPlain(),
              kHeader + kChapterQuiz + "|3/4/09|10:15 AM|" + correct + "|10|" + percent + "|");
}

TEST_F(QuizRoad, ThePreTestFromPage13sHotSpotAddsASecondRecord) {
    const ProgramOutcome outcome =
        run("pretest.script", chapterQuizSteps() + preTestSteps() + "quit\n");
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string opened = dump("p1-open");
    EXPECT_EQ(state(opened, "Quiz.QuizTitle"), kPreTest);
    EXPECT_EQ(state(opened, "Quiz.qTotal"), "6");
    const std::string checked = dump("p2-checked");
    EXPECT_EQ(state(checked, "Quiz.TotalCorrect"), "5");
    EXPECT_EQ(state(checked, "Quiz.TotalPossible"), "6");
    EXPECT_EQ(state(checked, "Quiz.PercentScore"), "83.33%");
    EXPECT_EQ(state(checked, "Quiz.qyourAnswer"), "F|1|2|T|Humidity|2|");
    EXPECT_EQ(state(checked, "Quiz.FAnswer"), "False|A|B|True|Humidity|B|");
    // Question 1 in review, with its review topic.
    EXPECT_TRUE(has(checked, "\"text\": \"Correct, well done!\""));
    EXPECT_TRUE(has(checked, "\"text\": \"Section 1.2, page 2\""));

    const std::string quiz = dump("q2-checked");
    EXPECT_EQ(trackingPlain(), kHeader + kChapterQuiz + "|3/4/09|10:15 AM|" +
                                   state(quiz, "Quiz.TotalCorrect") + "|10|" +
                                   state(quiz, "Quiz.PercentScore") + "|" + kPreTest +
                                   "|3/4/09|10:15 AM|5|6|83.33%|");
}

// Keys pressed in a window over the book are that window's: a Right arrow among the chapter 2
// quiz's options and in its short answer, or in the glossary's term field, does not turn the
// book's page once the window closes, however many polls of the keys follow; a Right arrow on the
// book after that does.
TEST_F(QuizRoad, KeysPressedInTheQuizOrTheGlossaryLeaveTheBooksPage) {
    // Long enough for several polls of the keys: a tap kept from the window would have turned
    // the page by then.
    const std::string polls = "wait 600\n" + pageLoadEndedSteps();
    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"7\\r\"\n" + pageShownSteps(13) +
        "click Pages.btnQuiz\nwaitfor Quiz.btnqCheck 5000\n"
        "click Quiz.rbMC(2)\nkey RIGHT\ntype Quiz.efSA \"isobar\"\nkey RIGHT\n" +
        dumpStep("k1-quiz") + "answer 1\nclick Quiz.btnqClose\nwaitgone Quiz\n" + polls +
        dumpStep("k2-quiz-closed") +
        "click Pages.btnGlossary\nwaitfor Glossary.efTerm 5000\n"
        "type Glossary.efTerm \"hum\"\nkey RIGHT\nclose Glossary\nwaitgone Glossary\n" +
        polls + dumpStep("k3-glossary-closed") + "key RIGHT\n" + pageShownSteps(14) + polls +
        dumpStep("k4-right") + "quit\n";
    const ProgramOutcome outcome = run("keys.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string inQuiz = dump("k1-quiz");
    EXPECT_EQ(state(inQuiz, "Quiz.QuizTitle"), "Chapter 2 Practice Quiz: Water in the Air");
    EXPECT_EQ(state(inQuiz, "Pages.PollTimer.Enabled"), "false");
    for (const char* name : {"k2-quiz-closed", "k3-glossary-closed"}) {
        const std::string closed = dump(name);
        EXPECT_EQ(state(closed, "Pages.CurPage"), "13") << name;
        EXPECT_EQ(state(closed, "Pages.PollTimer.Enabled"), "true") << name;
    }
    // The book's own Right arrow turns one page.
    EXPECT_EQ(state(dump("k4-right"), "Pages.CurPage"), "14");
}

// Study in the review: the page is written into the private Temporary folder and opened, and the
// window is back on the question it showed.
const std::string kStudy = "click Quiz.btnqStudy\nwaitenabled Quiz.btnqStudy\n";

TEST_F(QuizRoad, StudyAfterTheChapterQuizOpensItsStudyGuide) {
    const ProgramOutcome outcome =
        run("study.script", chapterQuizSteps(kStudy + dumpStep("s1-study")) + "quit\n");
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string text = studiedPage("s1-study", "10");
    EXPECT_TRUE(has(text, "<TH WIDTH = 95 HEIGHT = 15>Read again</TH></TR>\n"));
    // Ten rows of five cells, the last one unanswered.
    std::size_t rows = 0;
    for (const std::string& line : fw::Split(text, "\n"))
        if (line.starts_with("<TR ALIGN=LEFT VALIGN=BOTTOM><TD WIDTH = 25 HEIGHT = 15>")) {
            ++rows;
            EXPECT_EQ(fw::Split(line, "</TD>").size(), 6u) << line;
        }
    EXPECT_EQ(rows, 10u);
    EXPECT_TRUE(has(text, ">No answer</TD><TD WIDTH = 75 HEIGHT = 15>"));
    // One record: Study adds none.
    EXPECT_EQ(fw::Split(trackingPlain(), kChapterQuiz).size(), 2u);
}

TEST_F(QuizRoad, StudyAfterThePreTestOpensItsReview) {
    const ProgramOutcome outcome =
        run("pretest-study.script",
            chapterQuizSteps() + preTestSteps(kStudy + dumpStep("s2-study")) + "quit\n");
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string text = studiedPage("s2-study", "1");
    EXPECT_TRUE(has(text, "<title>" + kPreTest + "</title>"));
    EXPECT_TRUE(has(text, "To assess your knowlege of the topics"));
    for (int question = 1; question <= 6; ++question)
        EXPECT_TRUE(has(text, "> Question: " + std::to_string(question) + ": ")) << question;
    EXPECT_FALSE(has(text, "> Question: 7: "));
    // Five right, one wrong (question 3).
    EXPECT_EQ(fw::Split(text, "  correct</span> answer to this question").size(), 6u);
    EXPECT_EQ(fw::Split(text, " incorrect</span>. You should carefully study").size(), 2u);
}

// The chapter 2 pre-test with the type of its first question changed to one the reader does not
// know: the quiz opens on it and says so once, although its opening shows question 1 twice, and
// again when the student comes back to it.
TEST_F(QuizRoad, APreTestOpeningOnAQuestionOfNoKnownTypeSaysSoOnce) {
    const fs::path bank = root / "book" / "Weather" / "PRE-chap2.qiz";
    std::string plain = unscrambled(bank);
    const std::size_t first = plain.find("|TF|Water vapour");
    ASSERT_NE(first, std::string::npos) << plain;
    plain.replace(first, 4, "|XX|");
    const fs::path changed = root / "changed.txt";
    ASSERT_TRUE(fw::writeTextFile(changed.string(), plain, fw::Encoding::UTF8));
    const ProgramOutcome tool = runProgramProcess(
        {TESSEL_BINARY_DIR "/devtools/bookcipher", "scramble", changed.string(), bank.string()},
        {.limit = std::chrono::seconds(30)});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors;

    const std::string script =
        bookOpenSteps() + "type Pages.efPage \"7\\r\"\n" + pageShownSteps(13) +
        "click Pages.HotSpot(0)\nwaitfor Quiz.btnqCheck 5000\n" + dumpStep("x1-open") +
        "click Quiz.btnqNext\nclick Quiz.btnqBack\n" + dumpStep("x2-back") +
        "answer 1\nclick Quiz.btnqClose\nwaitgone Quiz\nquit\n";
    const ProgramOutcome outcome = run("unknown-type.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const auto said = [](const std::string& dump) {
        int count = 0;
        const std::string text = "Unkown question type found in test bank. Error 1001.";
        for (std::size_t at = dump.find(text); at != std::string::npos;
             at = dump.find(text, at + 1))
            ++count;
        return count;
    };
    const std::string opened = dump("x1-open");
    EXPECT_EQ(said(opened), 1) << opened.substr(opened.find("\"messages\""), 800);
    EXPECT_TRUE(has(opened, "Type: XX\\nQuestion: Water vapour can be seen as a white mist."))
        << opened.substr(opened.find("\"messages\""), 800);
    EXPECT_EQ(state(opened, "Quiz.curQ"), "1");
    EXPECT_EQ(state(opened, "Quiz.qTotal"), "6");
    EXPECT_TRUE(has(opened, "\"text\": \"Water vapour can be seen as a white mist.\""));
    EXPECT_EQ(said(dump("x2-back")), 2);
}

} // namespace
