// The question page of the sample book as a student works it in the real program: a tracking
// file created from the File menu, answers typed and checked, the survey saved, the report
// viewed. The tracking file, unscrambled by the developer tool, holds both records; the report
// lists the check only.
#include "SampleBookRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class QuestionRoad : public SampleBookRun {
protected:
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // On the question page: question A answered, one of its two answers right, and checked;
    // the steps end when the box holding `result` has been shown and the check has ended.
    static std::string checkQuestionASteps(const std::string& result) {
        return "type Pages.efPage \"21\\r\"\n" + pageShownSteps(27) +
               "type Pages.txtAnswer(0) \"n2 \"\n"
               "type Pages.txtAnswer(1) \"stratosphere\"\n"
               "click Pages.cmdCheck\n"
               "waitmessage \"" +
               result +
               "\"\n"
               "waitstate Pages.PollTimer.Enabled true\n";
    }
};

TEST_F(QuestionRoad, ACheckAndASurveyGoToTheTrackingFileAndTheReportListsTheCheck) {
    fs::create_directories(root / "files");
    const fs::path made = root / "files" / "tracking-S42.tk3";
    const std::string script = bookOpenSteps() +
                               "menu mnuFile(3)\n"
                               "waitfor SelectTrackingFile.pbCreate\n" +
                               createTrackingFileSteps(made.string()) +
                               "waitenabled SelectTrackingFile.pbContinue\n"
                               "click SelectTrackingFile.pbContinue\n"
                               "waitgone SelectTrackingFile\n"
                               "clock \"2026-03-09 08:45:00\"\n" +
                               checkQuestionASteps("You correctly answered 1 out of 2 questions.") +
                               dumpStep("1-checked") +
                               "click Pages.rbYes(0)\n"
                               "click Pages.rbNotsure(2)\n"
                               "click Pages.cmdSave\n"
                               "waitmessage \"Your responses have been saved in:\"\n" +
                               dumpStep("2-saved") +
                               "menu mnuFile(1)\n"
                               "waiturl \"/study.htm\"\n" +
                               dumpStep("3-report") + "quit\n";
    const ProgramOutcome outcome = run("questions.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    // The check: the right answer praised in the book's words, the wrong one told its first
    // accepted answer (the book shows the best answer only), the result saved.
    const std::string checked = dump("1-checked");
    EXPECT_TRUE(has(checked, "Well done, that is right.")) << checked;
    EXPECT_TRUE(has(checked, "The answer we were looking for: troposphere.")) << checked;
    EXPECT_TRUE(has(checked, "You correctly answered 1 out of 2 questions.\\n\\nYour score is: "
                             "50.00%\\n\\nYour data has been saved in:\\n" +
                                 made.string()))
        << checked;
    EXPECT_TRUE(has(checked, "\"Pages.PollTimer.Enabled\": true"));
    EXPECT_TRUE(has(checked, "\"ModGlobal.ButtonInUse\": \"\""));

    const std::string saved = dump("2-saved");
    EXPECT_TRUE(has(saved, "Your responses have been saved in:\\n" + made.string())) << saved;
    EXPECT_TRUE(has(saved, "\"ModGlobal.ButtonInUse\": \"SaveIssue\""));

    EXPECT_EQ(unscrambled(made), "|Ann|Lee|S42|B2|"
                                 "WXC101 Check Your Understanding A|3/9/26|8:45 AM|1|2|50.00%|"
                                 "WXC101Issue: Page 21|3/9/26|8:45 AM|||103|");

    const auto page = findBelow("cache", "study.htm");
    ASSERT_TRUE(page) << "no report page in the private Temporary folder";
    const std::string html = readFileBytes(*page);
    EXPECT_TRUE(has(html, "WXC101 Check Your Understanding A"));
    EXPECT_FALSE(has(html, "Issue"));
    EXPECT_TRUE(has(dump("3-report"), "\"file://" + page->string() + "\""));
}

// Without a tracking file (the book opens with none), a check shows its results and says that
// they were not saved, as an activity's result does.
TEST_F(QuestionRoad, ACheckWithoutATrackingFileSaysItsResultsWereNotSaved) {
    const std::string script = bookOpenSteps() +
                               checkQuestionASteps("Your results have not been saved.") +
                               dumpStep("1-checked") + "quit\n";
    const ProgramOutcome outcome = run("no-tracking.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string checked = dump("1-checked");
    EXPECT_TRUE(has(checked, "\"ModGlobal.TrackFile\": \"None\"")) << checked;
    EXPECT_TRUE(has(checked, "You correctly answered 1 out of 2 questions.\\n\\nYour score is: "
                             "50.00%\\n\\nYour results have not been saved. You have not "
                             "selected a Tracking file or you have turned tracking off."))
        << checked;
}

} // namespace
