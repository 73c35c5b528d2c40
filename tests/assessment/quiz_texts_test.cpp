// The quiz's texts outside its review: the question counter, the question before checking with
// unanswered questions, and the results box for each way the record can go, in the built-in and
// the book's wording.
#include "assessment/QuizTexts.h"

#include "app/ModGlobal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using assessment::QuizWording;
using tracking::AppendOutcome;

// The two configured words count as a pair: if either is empty the counter falls back to the
// built-in text as a whole, so "Frage" alone gives "Question 3 of 10" and not a mixed "Frage 3 of
// 10".
TEST(QuizTexts, QuestionCounter) {
    struct Case {
        std::string question, of, text;
    };
    const std::vector<Case> cases = {{"", "", "Question 3 of 10"},
                                     {"Frage", "", "Question 3 of 10"},
                                     {"", "von", "Question 3 of 10"},
                                     {"Frage", "von", "Frage 3 von 10"}};
    for (const Case& c : cases) {
        QuizWording wording;
        wording.question = c.question;
        wording.of = c.of;
        EXPECT_EQ(assessment::questionCounter(3, 10, wording), c.text) << c.question << c.of;
    }
}

// The book's title is tied to the book's text. "Careful!" without a text is ignored and the
// built-in title stays over the built-in text, while a text without a title is shown under the
// built-in title.
TEST(QuizTexts, TheQuestionBeforeCheckingWithUnansweredQuestions) {
    struct Case {
        std::string text, title;
        assessment::BoxText box;
    };
    const std::string builtInTitle = "Not all questions answered!";
    const std::vector<Case> cases = {
        {"",
         "",
         {"You have not answered all questions.\nDo you want to check your answers anyway?",
          builtInTitle}},
        {"",
         "Careful!",
         {"You have not answered all questions.\nDo you want to check your answers anyway?",
          builtInTitle}},
        {"Some are empty. Check anyway?", "", {"Some are empty. Check anyway?", builtInTitle}},
        {"Some are empty. Check anyway?",
         "Careful!",
         {"Some are empty. Check anyway?", "Careful!"}},
    };
    for (const Case& c : cases) {
        QuizWording wording;
        wording.notAllAnswered = c.text;
        wording.notAllAnsweredTitle = c.title;
        const assessment::BoxText box = assessment::notAllAnsweredBox(wording);
        EXPECT_EQ(box.text, c.box.text) << c.text << "/" << c.title;
        EXPECT_EQ(box.title, c.box.title) << c.text << "/" << c.title;
    }
}

TEST(QuizTexts, ResultsBoxForEachOutcomeInBothWordings) {
    // ModGlobal is state shared across the program, so values set by an earlier test could
    // otherwise reach the report. The reset comes before TrackFile is set, not after.
    ModGlobal::resetToDefaults();
    // The saved line names ModGlobal.TrackFile, not the path of the file written.
    ModGlobal::TrackFile = "/home/ann/tracking-S1.tk3";
    // One advice serves the four failing outcomes. It also follows the configured score lines,
    // since the configured wording above sets no text for a failure.
    const std::string advice = "Your data could not be saved.\n\nTo save results, insert the "
                               "media containing your tracking file or click File, Change "
                               "Tracking Options to select a tracking file.";
    QuizWording builtIn;
    QuizWording configured;
    configured.youCorrectlyAnswered = "Richtig:";
    configured.yourScoreIs = "Ergebnis:";
    configured.dataSavedIn = "Gespeichert in:";
    // msg_Quiz_OutOf and msg_Quiz_Questions left empty: their blanks stay.
    struct Case {
        const QuizWording* wording;
        AppendOutcome outcome;
        std::string text;
    };
    const std::string builtInLines =
        "You correctly answered 7 out of 10 questions.\n\nYour score is: 70.00%\n\n";
    // Once the leading words are configured, an empty word no longer falls back to the built-in
    // one. The line is put together as "Richtig:", blank, 7, blank, nothing, blank, 10, blank,
    // nothing, which leaves two blanks between the numbers and one at the end.
    const std::string configuredLines = "Richtig: 7  10 \n\nErgebnis: 70.00%\n\n";
    // The two saved lines differ in more than their words: the built-in one runs straight into the
    // path after its colon, the configured one has a blank there.
    const std::vector<Case> cases = {
        {&builtIn, AppendOutcome::Saved,
         builtInLines + "Your data has been saved in:/home/ann/tracking-S1.tk3"},
        {&configured, AppendOutcome::Saved,
         configuredLines + "Gespeichert in: /home/ann/tracking-S1.tk3"},
        {&builtIn, AppendOutcome::CannotRead, builtInLines + advice},
        {&builtIn, AppendOutcome::Refused, builtInLines + advice},
        {&builtIn, AppendOutcome::NotTrackingFile, builtInLines + advice},
        {&configured, AppendOutcome::WriteFailed, configuredLines + advice},
    };
    for (const Case& c : cases) {
        const std::string results = assessment::quizResultsText(7, 10, "70.00%", *c.wording);
        // The score lines are made first and handed in as finished text; the outcome then decides
        // which ending is added to them.
        const std::string text =
            tracking::appendReportText({c.outcome, "/media/pointed/tracking-S1.tk3"}, results,
                                       assessment::quizAppendMessages(*c.wording));
        EXPECT_EQ(text, c.text) << static_cast<int>(c.outcome);
    }
}

} // namespace
