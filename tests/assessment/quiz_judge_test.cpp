// Judging quiz answers: the matching rules with the review comment and its colour, the answers
// as reported, and the score.
#include "assessment/QuizJudge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using assessment::Question;
using assessment::QuizWording;

const fw::Color kGreen = fw::Color::rgb(0x00, 0x80, 0x40);
const fw::Color kRed = fw::Color::rgb(0xFF, 0x00, 0x00);
// The colour of a comment whose text is not recognised as a correct or incorrect one, the empty
// comment included.
const fw::Color kBlack = fw::Color::rgb(0, 0, 0);

// Accepted answers are separated by ~ in the key, and a key without ~ is a single accepted answer.
Question shortAnswer(const std::string& key) {
    return {.type = "SA", .question = "Who?", .saAnswer = key};
}
// Key and answer are the letters T and F. The words True and False come from the wording and
// appear only in comments and reports.
Question trueFalse(const std::string& key) {
    return {.type = "TF", .question = "Is it?", .tfAnswer = key};
}
// Key and answer are option numbers as text, "1" to "4", shown to the reader as A to D.
Question multipleChoice(const std::string& key) {
    return {.type = "mc", .question = "Which?", .mcAnswer = key};
}

struct JudgeCase {
    const char* name;
    Question question;
    std::string answer;
    // Changes a fresh default wording, so a case names only the words that differ from the
    // built-in ones.
    std::function<void(QuizWording&)> configure;
    bool correct;
    std::string comment;
    fw::Color color;
};

void builtIn(QuizWording&) {}

// The colour follows the comment's text and not the verdict. A right answer with "Well done!" is
// black, and "INCORRECT." is red because its beginning is compared without case. Whoever changes
// the built-in texts must keep these beginnings or the colours are lost.
TEST(QuizJudge, VerdictCommentAndColourOfEachCase) {
    const Question lincoln = shortAnswer("Lincoln~Abraham Lincoln~Abe Lincoln");
    // Ends in a blank of its own. True/false and multiple-choice comments add another before the
    // word or letter, so those cases expect two blanks in a row, while short answers follow
    // directly. With a configured "Nope:" the added blank is the only one.
    const std::string should = "Incorrect! You should have answered: ";
    // A list of accepted answers is trimmed and joined with commas, with the or-word before the
    // last: "a~b~c" gives "a, b or c". A single key is quoted with its blanks but matched without
    // them. An unanswered question is wrong unless an accepted answer is itself empty, as in "a~".
    // A multiple-choice key outside the four options cannot be met, even by the same number.
    const std::vector<JudgeCase> cases = {
        {"an accepted answer, blanks and case aside", lincoln, "  abraham LINCOLN ", builtIn, true,
         "Correct!", kGreen},
        {"a wrong answer lists the accepted ones", lincoln, "Grant", builtIn, false,
         should + "Lincoln, Abraham Lincoln or Abe Lincoln", kRed},
        {"blanks around ~ do not reach the list", shortAnswer("a ~ b"), "c", builtIn, false,
         should + "a or b", kRed},
        {"a single key is quoted untrimmed", shortAnswer(" isobar "), "front", builtIn, false,
         should + " isobar ", kRed},
        {"a single key accepts its trimmed form", shortAnswer(" isobar "), "ISOBAR", builtIn, true,
         "Correct!", kGreen},
        {"an unanswered short answer", shortAnswer("ozone"), "", builtIn, false, should + "ozone",
         kRed},
        {"an empty accepted answer takes an empty answer", shortAnswer("a~"), "", builtIn, true,
         "Correct!", kGreen},
        {"an empty key takes an empty answer", shortAnswer(""), "", builtIn, true, "Correct!",
         kGreen},
        {"an empty key refuses a given answer", shortAnswer(""), "x", builtIn, false, should, kRed},
        {"true/false unanswered, key T", trueFalse("T"), "", builtIn, false, should + " True",
         kRed},
        {"true/false T against F", trueFalse("F"), "T", builtIn, false, should + " False", kRed},
        {"true/false F against T", trueFalse("T"), "F", builtIn, false, should + " True", kRed},
        {"true/false right, the key in small letters", trueFalse("t"), "T", builtIn, true,
         "Correct!", kGreen},
        {"true/false unanswered, a key that is neither", trueFalse("X"), "", builtIn, false, "",
         kBlack},
        {"multiple choice 2 against 3", multipleChoice("3"), "2", builtIn, false, should + " C",
         kRed},
        {"multiple choice unanswered", multipleChoice("1"), "", builtIn, false, should + " A",
         kRed},
        {"multiple choice right", multipleChoice("4"), "4", builtIn, true, "Correct!", kGreen},
        {"multiple choice with a key that is no option", multipleChoice("5"), "5", builtIn, false,
         should + " ", kRed},
        {"an unknown type is never right", Question{.type = "XX", .saAnswer = "a"}, "a", builtIn,
         false, "", kBlack},
        {"a configured incorrect text of other letters is black", multipleChoice("3"), "2",
         [](QuizWording& w) { w.reviewIncorrect = "Wrong, try:"; }, false, "Wrong, try: C", kBlack},
        {"a configured incorrect text beginning Inco is red", multipleChoice("3"), "2",
         [](QuizWording& w) { w.reviewIncorrect = "INCORRECT."; }, false, "INCORRECT. C", kRed},
        {"a configured correct text of other letters is black and still right", multipleChoice("3"),
         "3", [](QuizWording& w) { w.reviewCorrect = "Well done!"; }, true, "Well done!", kBlack},
        {"configured true and false words follow a configured incorrect text", trueFalse("T"), "F",
         [](QuizWording& w) {
             w.reviewIncorrect = "Nope:";
             w.trueWord = "Vrai";
         },
         false, "Nope: Vrai", kBlack},
        {"a configured or-word between the last two", shortAnswer("a~b~c"), "d",
         [](QuizWording& w) { w.reviewOr = "ou"; }, false, should + "a, b ou c", kRed},
    };
    for (const JudgeCase& c : cases) {
        // Made anew for each case so that words configured by one do not reach the next.
        QuizWording wording;
        c.configure(wording);
        // The verdict is asked for without the wording, so configured words can change the comment
        // but not what counts as right.
        EXPECT_EQ(assessment::isCorrectAnswer(c.question, c.answer), c.correct) << c.name;
        const assessment::ReviewComment comment =
            assessment::reviewComment(c.question, c.answer, wording);
        EXPECT_EQ(comment.text, c.comment) << c.name;
        EXPECT_EQ(comment.color, c.color) << c.name;
    }
}

TEST(QuizJudge, AnswersAsReported) {
    // The true and false words set here are shared with the review comments, while guideNoAnswer
    // is used for the report.
    QuizWording configured;
    configured.guideNoAnswer = "(blank)";
    configured.trueWord = "Vrai";
    configured.falseWord = "Faux";
    struct Case {
        Question question;
        std::string answer;
        std::string builtIn;
        std::string configured;
    };
    // Each answer is reported under both wordings. Short answers are trimmed, and one of blanks
    // alone counts as no answer. Option 4 becomes D, which no wording changes. An unknown type
    // reports an empty string, not the no-answer words, even when an answer was given.
    const std::vector<Case> cases = {
        {shortAnswer("x"), "  ozone ", "ozone", "ozone"},
        {shortAnswer("x"), "  ", "No answer", "(blank)"},
        {trueFalse("T"), "T", "True", "Vrai"},
        {trueFalse("T"), "F", "False", "Faux"},
        {trueFalse("T"), "", "No answer", "(blank)"},
        {multipleChoice("1"), "4", "D", "D"},
        {multipleChoice("1"), "", "No answer", "(blank)"},
        {Question{.type = "XX"}, "4", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(assessment::reportedAnswer(c.question, c.answer, QuizWording{}), c.builtIn)
            << c.question.type << " " << c.answer;
        EXPECT_EQ(assessment::reportedAnswer(c.question, c.answer, configured), c.configured)
            << c.question.type << " " << c.answer;
    }
}

// Two decimals, rounded: 2 of 3 is 66.666... and gives 66.67%. A value below one has no leading
// zero, so none right gives ".00%".
TEST(QuizJudge, ScoresAsPercentages) {
    struct Case {
        int correct, possible;
        const char* percent;
    };
    const std::vector<Case> cases = {{7, 10, "70.00%"},
                                     {10, 10, "100.00%"},
                                     {1, 3, "33.33%"},
                                     {2, 3, "66.67%"},
                                     {0, 10, ".00%"}};
    for (const Case& c : cases) {
        // Every question has the key "1", so answering the first c.correct with "1" and the rest
        // with "2" fixes the number right. For 1 of 3 the answers are 1, 2, 2.
        std::vector<Question> questions(static_cast<std::size_t>(c.possible), multipleChoice("1"));
        std::vector<std::string> answers;
        for (int i = 0; i < c.possible; ++i)
            answers.push_back(i < c.correct ? "1" : "2");
        // The empty braces stand for the default wording.
        const assessment::QuizScore score = assessment::scoreQuiz(questions, answers, {});
        EXPECT_EQ(score.totalCorrect, c.correct);
        EXPECT_EQ(score.totalPossible, c.possible);
        EXPECT_EQ(score.percent, c.percent) << c.correct << " of " << c.possible;
    }
}

// Option 2 is right, the unknown type is wrong, the unanswered true/false is wrong and "Snow"
// matches "snow", so 2 of 4 gives 50.00%. The unknown type still counts towards the possible
// total.
TEST(QuizJudge, EachQuestionIsJudgedOnItsOwn) {
    QuizWording wording;
    // Only the word for a right verdict is replaced, so the wrong ones below keep the built-in
    // "Incorrect".
    wording.guideCorrect = "Right";
    const std::vector<Question> questions = {multipleChoice("2"), Question{.type = "XX"},
                                             trueFalse("F"), shortAnswer("rain~snow")};
    // Answers belong to questions by position, so an unanswered question needs its empty string to
    // keep the later ones in step.
    const std::vector<std::string> answers = {"2", "2", "", "Snow"};
    const assessment::QuizScore score = assessment::scoreQuiz(questions, answers, wording);
    EXPECT_EQ(score.totalCorrect, 2);
    EXPECT_EQ(score.totalPossible, 4);
    EXPECT_EQ(score.percent, "50.00%");
    // The reports and verdicts keep the order of the questions, with one entry for each, even
    // where the report is empty.
    EXPECT_EQ(score.reportedAnswers, (std::vector<std::string>{"B", "", "No answer", "Snow"}));
    EXPECT_EQ(score.verdicts,
              (std::vector<std::string>{"Right", "Incorrect", "Incorrect", "Right"}));
    // Scoring again gives the same.
    const assessment::QuizScore again = assessment::scoreQuiz(questions, answers, wording);
    EXPECT_EQ(again.reportedAnswers, score.reportedAnswers);
    EXPECT_EQ(again.verdicts, score.verdicts);
}

} // namespace
