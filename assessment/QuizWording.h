#pragma once

// The words of a quiz that the alternate text file may replace. Every text is empty unless the
// book sets it; the code that uses one falls back to its own English wording when it is empty
// (resultsTitle and dataSavedIn always have a value: the module's defaults).

#include <string>

namespace assessment {

struct QuizWording {
    // The question counter: "Question 3 of 10".
    std::string question, of;
    // Review comments: "Correct!", "Incorrect! You should have answered: ", " or ".
    std::string reviewCorrect, reviewIncorrect, reviewOr;
    // The words for true and false in reports and configured review comments.
    std::string trueWord, falseWord;
    // The question asked when Check finds unanswered questions.
    std::string notAllAnswered, notAllAnsweredTitle;
    // The results box.
    std::string youCorrectlyAnswered, outOf, questions, yourScoreIs;
    std::string dataSavedIn = "Your data has been saved in:";
    std::string resultsTitle = "Your Results";
    // The per-question report: no answer, correct, incorrect.
    std::string guideNoAnswer, guideCorrect, guideIncorrect;
};

// The wording the book has set (ModGlobal's msg_Quiz_, msg_QuizGuide_ and msgQC texts).
QuizWording quizWordingFromGlobals();

} // namespace assessment
