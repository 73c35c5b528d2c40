// The quiz window's questions: showing one, storing and restoring its answer, the Return rule,
// the review comment and the score.
#include "assessment/Quiz.h"

#include "assessment/QuizJudge.h"
#include "assessment/QuizTexts.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <array>
#include <optional>

namespace assessment {

namespace {

constexpr int kReturn = 13;

} // namespace

void Quiz::ShowQuestion() {
    showQuestion(true);
}

// Brings the window to question curQ by hiding the answer controls, moving back those of the
// question's kind and then restoring the stored answer. A curQ outside 1 to qTotal leaves the
// window as it is, so an empty quiz changes nothing. With reportUnknownType false, a question of
// unknown kind appears without the message box.
void Quiz::showQuestion(bool reportUnknownType) {
    if (curQ < 1 || curQ > qTotal)
        return;
    // The controls of all three kinds go to HideIt first, because the switch below only moves
    // controls into view. Without this, the previous question's controls would stay beside the new
    // ones.
    efSA().setTop(HideIt);
    for (int i = 1; i <= 4; ++i)
        MCBox(i).setTop(HideIt);
    rbTrue().setTop(HideIt);
    rbFalse().setTop(HideIt);

    const Question& shown = question(curQ);
    stQText().setText(shown.question);
    stNumQ().setText(questionCounter(curQ, qTotal, wording_));
    switch (questionKind(shown)) {
    case QuestionKind::ShortAnswer:
        efSA().setText("");
        efSA().setTop(ShowIt);
        efSA().setEnabled(EditOK);
        break;
    case QuestionKind::MultipleChoice: {
        const std::array<const std::string*, 4> options = {&shown.optA, &shown.optB, &shown.optC,
                                                           &shown.optD};
        for (int i = 1; i <= 4; ++i) {
            // Options are spaced 40 apart, so option 3 sits at ShowIt + 80.
            MCBox(i).setTop(ShowIt + 40 * (i - 1));
            rbMC(i).setValue(false);
            rbMC(i).setEnabled(EditOK);
            std::string caption = "&";
            // i = 3 gives 'C', and the finished caption is "&C. ".
            caption += static_cast<char>('A' + i - 1);
            caption += ". ";
            rbMC(i).setText(caption);
            rbMCText(i).setText(*options[static_cast<std::size_t>(i - 1)]);
        }
        break;
    }
    case QuestionKind::TrueFalse:
        rbTrue().setTop(ShowIt);
        rbFalse().setTop(ShowIt + 40);
        for (fw::RadioButton* choice : {&rbTrue(), &rbFalse()}) {
            choice->setValue(false);
            choice->setEnabled(EditOK);
        }
        break;
    case QuestionKind::Unknown:
        if (reportUnknownType)
            fw::MsgBox(unknownQuestionTypeText(shown));
        break;
    }
    // This has to follow the switch, which empties the text field and turns the buttons off.
    // ShowSavedAnswer only turns a button on, so a choice left from the previous question would
    // otherwise remain.
    ShowSavedAnswer();
    btnqBack().setEnabled(curQ != 1);
    btnqNext().setEnabled(curQ != qTotal);
    focusAnswer();
    const bool first = curQ == 1;
    // In a quiz of one question, first wins over last: Back is hidden, while Next stays visible
    // but is disabled by the lines above.
    const bool last = !first && curQ == qTotal;
    btnqBack().setVisible(!first);
    btnqNext().setVisible(!last);
    // Forgets the last key, so that a Return on the newly shown question is accepted. When keyDown
    // itself led here, it stores its own code afterwards and this reset does not last.
    LastKeyASC = -1;
}

void Quiz::focusAnswer() {
    if (!EditOK || curQ < 1 || curQ > qTotal)
        return;
    switch (questionKind(question(curQ))) {
    case QuestionKind::ShortAnswer:
        SetFocus();
        efSA().SetFocus();
        // Puts the caret behind the restored text, which is why showQuestion calls ShowSavedAnswer
        // before focusAnswer.
        efSA().setSelStart(fw::Len(efSA().Text()));
        break;
    case QuestionKind::MultipleChoice:
        SetFocus();
        rbMC(1).SetFocus();
        break;
    case QuestionKind::TrueFalse:
        SetFocus();
        rbTrue().SetFocus();
        break;
    case QuestionKind::Unknown:
        break;
    }
}

// Copies the current question's controls into its stored answer: trimmed text, "T" or "F", or the
// option number "1" to "4". Once EditOK is false it stores nothing, so the answers that were
// scored stay as they were.
void Quiz::SaveAnswers() {
    if (!EditOK || curQ < 1 || curQ > qTotal)
        return;
    // What the controls hold; nothing when no answer button is on.
    std::optional<std::string> shown;
    switch (questionKind(question(curQ))) {
    case QuestionKind::ShortAnswer:
        shown = fw::Trim(efSA().Text());
        break;
    case QuestionKind::TrueFalse:
        if (rbTrue().Value())
            shown = std::string(1, 'T');
        else if (rbFalse().Value())
            shown = std::string(1, 'F');
        break;
    case QuestionKind::MultipleChoice:
        for (int i = 1; i <= 4; ++i)
            if (rbMC(i).Value())
                shown = std::to_string(i);
        break;
    case QuestionKind::Unknown:
        break;
    }
    // With no button on, the earlier stored answer is kept. A cleared text field does hold a
    // value, the empty string, and so erases the earlier answer.
    if (shown)
        answer(curQ) = std::move(*shown);
}

// Puts the stored answer back into the controls, reading the forms that SaveAnswers writes. When
// editing is over it also shows the review comment, and for a pre-test the review topic.
void Quiz::ShowSavedAnswer() {
    if (curQ < 1 || curQ > qTotal)
        return;
    const Question& shown = question(curQ);
    const std::string& stored = answer(curQ);
    switch (questionKind(shown)) {
    case QuestionKind::ShortAnswer:
        efSA().setText(stored);
        break;
    case QuestionKind::TrueFalse:
        if (stored == "T")
            rbTrue().setValue(true);
        else if (stored == "F")
            rbFalse().setValue(true);
        break;
    case QuestionKind::MultipleChoice:
        if (const int option = optionNumber(stored); option != 0)
            rbMC(option).setValue(true);
        break;
    case QuestionKind::Unknown:
        break;
    }
    if (EditOK)
        return;
    const ReviewComment comment = reviewComment(shown, stored, wording_);
    stComment().setTextColor(comment.color);
    stComment().setText(comment.text);
    stComment().setVisible(true);
    if (isPreTest_) {
        stComment1().setText(shown.reviewTopic);
        stComment1().setVisible(true);
    }
}

// Scores the stored answers, not the controls, so SaveAnswers must run first for the current
// question to count. The results stay in members that recordResult and showStudyGuide read later.
void Quiz::CalculateScore() {
    const QuizScore score = scoreQuiz(questions, qyourAnswer, wording_);
    TotalCorrect = score.totalCorrect;
    TotalPossible = score.totalPossible;
    PercentScore = score.percent;
    FAnswer = score.reportedAnswers;
    Scored = score.verdicts;
    ScoredCorrect = score.correct;
}

// Return stores the answer and goes to the next question, or shows the last one again. A Return
// directly after another Return is ignored, so holding the key down does not run through the
// questions.
void Quiz::keyDown(const std::string& key) {
    const auto code = static_cast<std::int32_t>(fw::Asc(key));
    if (code == kReturn && code != LastKeyASC) {
        SaveAnswers();
        if (curQ < qTotal)
            ++curQ;
        ShowQuestion();
        setMouseCursor(fw::Cursor::Finger);
    }
    // Must come after ShowQuestion, which sets LastKeyASC to -1. In the other order a repeated
    // Return would pass the test above and move on again.
    LastKeyASC = code;
}

bool Quiz::KeyDownEvent(const std::string& key) {
    keyDown(key);
    return false;
}

bool Quiz::efSA_KeyDown(const std::string& key) {
    keyDown(key);
    return false;
}

// Clicking an answer counts as a break between two Returns, so the next Return is accepted.
void Quiz::rbTrue_Action() {
    LastKeyASC = -1;
}

void Quiz::rbFalse_Action() {
    LastKeyASC = -1;
}

} // namespace assessment
