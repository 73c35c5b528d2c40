/*
 * Builds the texts a quiz shows from a QuizWording, which quizWordingFromGlobals fills from the
 * book's global messages. Functions that take a wording prefer the book's text and fall back to
 * English when the text that decides is empty. Often one text decides for a whole group, so a
 * partly set group does not mix languages piece by piece. The results box and the tracking
 * messages are handed to the tracking module's own text functions, and both use the same deciding
 * text.
 */
#include "assessment/QuizTexts.h"

#include "app/ModGlobal.h"

#include "framework/files/TextStreams.h"

namespace assessment {

namespace {

// The title of the study guide question, and of the Check question when the book supplies none.
constexpr const char* kNotAllAnsweredTitle = "Not all questions answered!";

} // namespace

// Takes copies, so a later change to the globals does not reach a wording that has already been
// made.
QuizWording quizWordingFromGlobals() {
    QuizWording w;
    w.question = ModGlobal::msg_Quiz_Question;
    w.of = ModGlobal::msg_Quiz_of;
    w.reviewCorrect = ModGlobal::msg_Quiz_ReviewCorrect;
    w.reviewIncorrect = ModGlobal::msg_Quiz_ReviewIncorrect;
    w.reviewOr = ModGlobal::msg_Quiz_ReviewOr;
    w.trueWord = ModGlobal::msg_Quiz_True;
    w.falseWord = ModGlobal::msg_Quiz_False;
    w.notAllAnswered = ModGlobal::msg_Quiz_NotAllAnswered;
    w.notAllAnsweredTitle = ModGlobal::msg_QUiz_NotAllAnsweredTitle;
    w.youCorrectlyAnswered = ModGlobal::msg_Quiz_YouCorrectlyAnswered;
    w.outOf = ModGlobal::msg_Quiz_OutOf;
    w.questions = ModGlobal::msg_Quiz_Questions;
    w.yourScoreIs = ModGlobal::msg_Quiz_YourScoreIs;
    w.dataSavedIn = ModGlobal::msgQCYourDataSavedIn;
    w.resultsTitle = ModGlobal::msgQCYourResults;
    w.guideNoAnswer = ModGlobal::msg_QuizGuide_NoAnswer;
    w.guideCorrect = ModGlobal::msg_QuizGuide_CorrectAnswer;
    w.guideIncorrect = ModGlobal::msg_QuizGuide_IncorrectAnswer;
    return w;
}

std::string questionCounter(int number, int total, const QuizWording& wording) {
    const std::string n = std::to_string(number);
    const std::string m = std::to_string(total);
    // Both words are needed. With "Frage" and "von", question 3 of 10 reads "Frage 3 von 10"; if
    // either is empty, the whole counter is in English.
    if (wording.question.empty() || wording.of.empty())
        return "Question " + n + " of " + m;
    return wording.question + " " + n + " " + wording.of + " " + m;
}

BoxText notAllAnsweredBox(const QuizWording& wording) {
    // The book's title counts only together with the book's text. If the text is empty, the
    // built-in title is used even when the book has set one.
    if (wording.notAllAnswered.empty())
        return {"You have not answered all questions." + fw::EndOfLine() +
                    "Do you want to check your answers anyway?",
                kNotAllAnsweredTitle};
    return {wording.notAllAnswered, wording.notAllAnsweredTitle.empty()
                                        ? std::string(kNotAllAnsweredTitle)
                                        : wording.notAllAnsweredTitle};
}

BoxText studyGuideAnywayBox() {
    return {"You have not answered all questions." + fw::EndOfLine() +
                "Do you want to display the study guide anyway?",
            kNotAllAnsweredTitle};
}

BoxText exitWithoutCheckingBox() {
    return {"Are you sure you want to exit without checking your answers?", "About to exit"};
}

BoxText exitTestBox() {
    return {"Are you sure you want to exit?", "About to exit"};
}

BoxText timeUpBox(int minutes) {
    return {"The " + std::to_string(minutes) +
                " minutes of this test are up, and the test has ended. The answers you gave "
                "before the time ran out are now scored.",
            "Time is up"};
}

std::string quizResultsText(int correct, int possible, const std::string& score,
                            const QuizWording& wording) {
    tracking::ResultWords words;
    // This one text decides for all four. When it is empty, words stays at its defaults and the
    // other three are ignored; when it is set, the other three are passed on even if empty.
    if (!wording.youCorrectlyAnswered.empty())
        words = {wording.youCorrectlyAnswered, wording.outOf, wording.questions,
                 wording.yourScoreIs};
    return tracking::resultsText(std::to_string(correct), std::to_string(possible), score, words);
}

tracking::AppendMessages quizAppendMessages(const QuizWording& wording) {
    // The saved line follows the same text as the results, so the box keeps to one source.
    // dataSavedIn cannot decide this itself, since QuizWording gives it a non-empty default.
    const bool configured = !wording.youCorrectlyAnswered.empty();
    return {.refusal = tracking::RefusalRule::MissingFile,
            .boxTitle = wording.resultsTitle,
            .cannotReadAdvice = "",
            .cannotReadIsNotSaved = true,
            .savedLead = configured ? wording.dataSavedIn + " "
                                    : std::string("Your data has been saved in:"),
            .savedTail = "",
            .savedPathOnItsOwnLine = false,
            .savedNamesTrackFile = true,
            .notSaved = tracking::couldNotBeSavedNote(),
            .refused = "",
            .trackingOffNote = "",
            .trackingOffPlain = false};
}

// The mark follows each text instead of separating them: "a" and "b" give "a|b|", an empty text
// still adds its "|", and an empty list gives an empty string.
std::string dumpList(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += text + "|";
    return out;
}

std::string unknownQuestionTypeText(const Question& question) {
    const std::string eol = fw::EndOfLine();
    return "Unkown question type found in test bank. Error 1001." + eol + "Type: " + question.type +
           eol + "Question: " + question.question + eol;
}

} // namespace assessment
