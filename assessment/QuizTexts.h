#pragma once

// The texts a quiz shows outside its review comments: the question counter, the questions asked
// before checking and closing, the results box and the notices. Functions of values; the quiz
// and the timed test share them.

#include "assessment/QuestionBank.h"
#include "assessment/QuizWording.h"
#include "tracking/TrackingAppend.h"

#include <string>
#include <vector>

namespace assessment {

// A message box's text and title.
struct BoxText {
    std::string text;
    std::string title;
};

// "Question 3 of 10", or the book's two words around the numbers when it sets both.
std::string questionCounter(int number, int total, const QuizWording& wording);

// What Check asks when a question is unanswered (OK goes on, Cancel goes back to the quiz).
BoxText notAllAnsweredBox(const QuizWording& wording);

// What the test's Study asks when a question is unanswered (OK goes on to the study guide).
BoxText studyGuideAnywayBox();

// What Close asks before the quiz has been checked.
BoxText exitWithoutCheckingBox();

// What Close asks in a timed test (the test is scored and recorded all the same).
BoxText exitTestBox();

// What a timed test says when its `minutes` have run out, before its results box.
BoxText timeUpBox(int minutes);

// The results box's two lines, each followed by two line breaks: the count of correct answers
// out of the questions, and the score.
std::string quizResultsText(int correct, int possible, const std::string& score,
                            const QuizWording& wording);

// The quiz's words for each way its record can go: the results alone while tracking is off;
// with a set tracking file, the saved line naming ModGlobal::TrackFile ("Your data has been
// saved in:" and the path, or the book's text, a blank and the path), or "Your data could not be
// saved." and its advice.
tracking::AppendMessages quizAppendMessages(const QuizWording& wording);

// A list of texts as the test driver's dump shows it: each followed by "|".
std::string dumpList(const std::vector<std::string>& texts);

// The notice for a question whose type the quiz does not know.
std::string unknownQuestionTypeText(const Question& question);

// The notice for a bank that gives no question to ask.
inline constexpr const char* kNoQuestionsText = "This quiz has no questions.";
inline constexpr const char* kNoTestQuestionsText = "This test has no questions.";

} // namespace assessment
