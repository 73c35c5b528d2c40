#pragma once

// Judging a quiz's answers: the matching rules, the review comment shown under a question after
// checking, the per-question report texts and the score. Functions of a question, its stored
// answer and the wording; the quiz and the timed test judge alike.
//
// A stored answer is "1" to "4" for a multiple-choice option, "T" or "F", the trimmed short
// answer, or empty while unanswered. Text comparisons ignore case.

#include "assessment/QuestionBank.h"
#include "assessment/QuizWording.h"

#include "framework/graphics/Geometry.h"

#include <string>
#include <vector>

namespace assessment {

// The option a multiple-choice answer or key names: "1" to "4" give 1 to 4, anything else 0.
int optionNumber(const std::string& text);

// Short answer: the answer, trimmed, equals one of the key's accepted answers (split at "~",
// each trimmed; an empty one, as in "a~" or an empty key, accepts an empty answer). True/false:
// both "T" or both "F". Multiple choice: the answer is "1" to "4" and equals the key. Any other
// type is never correct.
bool isCorrectAnswer(const Question& question, const std::string& answer);

// The comment under a question in review and its colour: green when it begins with "Corr", red
// with "Inco", else black (case ignored).
struct ReviewComment {
    std::string text;
    fw::Color color;
};
ReviewComment reviewComment(const Question& question, const std::string& answer,
                            const QuizWording& wording);

// The answer as the study guide reports it: "A" to "D", True or False, the short answer, or the
// no-answer text; empty for a question of an unknown type.
std::string reportedAnswer(const Question& question, const std::string& answer,
                           const QuizWording& wording);

// The whole quiz scored: one point a question, the percentage in "#.00%" (7 of 10 "70.00%", 0 of
// 10 ".00%"); per question its reported answer and verdict ("Correct" or "Incorrect", or the
// configured texts), in question order.
struct QuizScore {
    int totalCorrect = 0;
    int totalPossible = 0;
    std::string percent;
    std::vector<std::string> reportedAnswers;
    std::vector<std::string> verdicts;
    std::vector<bool> correct; // each question's verdict itself, whatever its text
};
QuizScore scoreQuiz(const std::vector<Question>& questions, const std::vector<std::string>& answers,
                    const QuizWording& wording);

} // namespace assessment
