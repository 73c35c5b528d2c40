/*
 * Judges stored answers against their questions' keys and words the outcome, keeping no state
 * between calls. Both the review comment and the quiz score rest on isCorrectAnswer, so a
 * question's comment and its counted point cannot disagree. Each judgement branches on
 * questionKind, and a question of unknown kind is never correct and gets empty text. Texts come
 * from the wording when it sets them and from built-in English otherwise.
 */
#include "assessment/QuizJudge.h"

#include "assessment/AnswerMatch.h"

#include "framework/text/Strings.h"

#include <optional>

namespace assessment {

namespace {

constexpr const char* kShouldHaveAnswered = "Incorrect! You should have answered: ";

std::string orDefault(const std::string& text, const char* fallback) {
    return text.empty() ? fallback : text;
}

// The accepted answers of a short-answer key, trimmed, in key order; an empty key holds one
// empty answer.
std::vector<std::string> acceptedAnswers(const std::string& key) {
    // The key "red~ blue" gives "red" and "blue". The list is never left empty, so an empty key
    // still has one entry to match, and a blank answer equals it.
    std::vector<std::string> answers = fw::Split(key, "~");
    if (answers.empty())
        answers.emplace_back();
    for (std::string& answer : answers)
        answer = fw::Trim(answer);
    return answers;
}

// "3" gives 'A' + 3 - 1, which is "C"; text that names no option gives an empty string.
std::string optionLetter(const std::string& text) {
    const int n = optionNumber(text);
    return n == 0 ? std::string() : std::string(1, static_cast<char>('A' + n - 1));
}

bool isTrue(const std::string& text) {
    return fw::EqualsNoCase(text, "T");
}
bool isFalse(const std::string& text) {
    return fw::EqualsNoCase(text, "F");
}

// The short answers the student should have given: the key as stored when it holds one answer;
// otherwise the trimmed answers, ", " between them and " or " (or the configured word) before
// the last.
std::string expectedShortAnswer(const std::string& key, const QuizWording& wording) {
    if (key.find('~') == std::string::npos)
        return key;
    const std::vector<std::string> answers = acceptedAnswers(key);
    const std::string lastJoin =
        wording.reviewOr.empty() ? std::string(" or ") : " " + wording.reviewOr + " ";
    std::string text;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        text += answers[i];
        // With three answers, i = 0 adds ", " (2 < 3), i = 1 adds the last join (2 + 1 = 3) and i
        // = 2 adds nothing: "a, b or c". Adding 2 to i, rather than taking 2 from the size, keeps
        // the unsigned arithmetic from wrapping for a single answer.
        if (i + 2 < answers.size())
            text += ", ";
        else if (i + 2 == answers.size())
            text += lastJoin;
    }
    return text;
}

// True when the student should have answered True, false for False, nothing when the key of
// an unanswered question is neither.
std::optional<bool> expectedTruth(const Question& question, const std::string& answer) {
    // Relies on the caller having judged the answer wrong: a wrong "T" means False was expected,
    // so the key is read only when the answer is neither "T" nor "F".
    if (isTrue(answer))
        return false;
    if (isFalse(answer))
        return true;
    if (isTrue(question.tfAnswer))
        return true;
    if (isFalse(question.tfAnswer))
        return false;
    return std::nullopt;
}

// Call only for an answer that isCorrectAnswer has rejected, as the true/false branch infers the
// expected word from that.
std::string incorrectComment(const Question& question, const std::string& answer,
                             const QuizWording& wording) {
    const bool configured = !wording.reviewIncorrect.empty();
    const std::string lead = configured ? wording.reviewIncorrect + " " : kShouldHaveAnswered;
    switch (questionKind(question)) {
    case QuestionKind::ShortAnswer:
        return lead + expectedShortAnswer(question.saAnswer, wording);
    case QuestionKind::TrueFalse: {
        const std::optional<bool> truth = expectedTruth(question, answer);
        // Neither the answer nor the key tells what was expected, so the whole comment is left
        // empty, lead included.
        if (!truth)
            return {};
        // The configured words for True and False are used only together with a configured lead;
        // the built-in lead keeps the built-in words.
        if (configured)
            return lead + (*truth ? orDefault(wording.trueWord, "True")
                                  : orDefault(wording.falseWord, "False"));
        return lead + (*truth ? " True" : " False");
    }
    case QuestionKind::MultipleChoice:
        return lead + (configured ? "" : " ") + optionLetter(question.mcAnswer);
    case QuestionKind::Unknown:
        break;
    }
    return {};
}

// The colour follows the text's first four letters, not the verdict, so a configured comment that
// begins otherwise is black even for a right answer.
fw::Color commentColor(const std::string& text) {
    if (fw::StartsWithNoCase(text, "Corr"))
        return fw::Color::rgb(0x00, 0x80, 0x40);
    if (fw::StartsWithNoCase(text, "Inco"))
        return fw::Color::rgb(0xFF, 0x00, 0x00);
    return fw::Color::rgb(0, 0, 0);
}

} // namespace

// The length test comes first, so text[0] is read only when it exists. "12" and " 1" both give 0,
// which lets callers use 0 as the test for no valid option.
int optionNumber(const std::string& text) {
    return text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0;
}

bool isCorrectAnswer(const Question& question, const std::string& answer) {
    switch (questionKind(question)) {
    case QuestionKind::ShortAnswer: {
        const std::string given = fw::Trim(answer);
        for (const std::string& accepted : acceptedAnswers(question.saAnswer))
            if (fw::EqualsNoCase(given, accepted))
                return true;
        return false;
    }
    case QuestionKind::TrueFalse:
        return (isTrue(answer) && isTrue(question.tfAnswer)) ||
               (isFalse(answer) && isFalse(question.tfAnswer));
    case QuestionKind::MultipleChoice:
        // The range test keeps an unanswered question from matching an empty key, since two empty
        // strings would compare equal.
        return optionNumber(answer) != 0 && answer == question.mcAnswer;
    case QuestionKind::Unknown:
        break;
    }
    return false;
}

ReviewComment reviewComment(const Question& question, const std::string& answer,
                            const QuizWording& wording) {
    const std::string text = isCorrectAnswer(question, answer)
                                 ? orDefault(wording.reviewCorrect, "Correct!")
                                 : incorrectComment(question, answer, wording);
    return {text, commentColor(text)};
}

std::string reportedAnswer(const Question& question, const std::string& answer,
                           const QuizWording& wording) {
    // An empty short answer is reported with this text even when the key accepts an empty answer,
    // so it can stand beside a correct verdict.
    const std::string none = orDefault(wording.guideNoAnswer, "No answer");
    switch (questionKind(question)) {
    case QuestionKind::ShortAnswer: {
        const std::string given = fw::Trim(answer);
        return given.empty() ? none : given;
    }
    case QuestionKind::TrueFalse:
        if (isTrue(answer))
            return orDefault(wording.trueWord, "True");
        if (isFalse(answer))
            return orDefault(wording.falseWord, "False");
        return none;
    case QuestionKind::MultipleChoice:
        return optionNumber(answer) != 0 ? optionLetter(answer) : none;
    case QuestionKind::Unknown:
        break;
    }
    return {};
}

// Adds one entry to each of the three lists for each question, so index i means the same question
// in all of them and in the questions passed in.
QuizScore scoreQuiz(const std::vector<Question>& questions, const std::vector<std::string>& answers,
                    const QuizWording& wording) {
    QuizScore score;
    score.totalPossible = static_cast<int>(questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        // An answer list shorter than the questions is allowed: the missing ones are judged as
        // unanswered.
        const std::string answer = i < answers.size() ? answers[i] : std::string();
        score.reportedAnswers.push_back(reportedAnswer(questions[i], answer, wording));
        const bool correct = isCorrectAnswer(questions[i], answer);
        score.totalCorrect += correct ? 1 : 0;
        // Kept apart from the verdict text, which the wording can change, so callers need not
        // compare strings to learn the result.
        score.correct.push_back(correct);
        score.verdicts.push_back(correct ? orDefault(wording.guideCorrect, "Correct")
                                         : orDefault(wording.guideIncorrect, "Incorrect"));
    }
    score.percent = scoreText(score.totalCorrect, score.totalPossible);
    return score;
}

} // namespace assessment
