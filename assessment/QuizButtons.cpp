// The quiz window's button strip and option rows: Close, Back, Next, the check flow, and the four
// options kept to one choice.
#include "assessment/Quiz.h"

#include "assessment/QuizTexts.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/RadioButton.h"
#include "framework/services/Services.h"

#include <algorithm>

namespace assessment {

namespace {

constexpr int kOkCancelQuestion = 33;

} // namespace

// Clears all four buttons before setting the one, so a click on an option's text leaves a single
// choice just as a click on its radio button does. The index must be 1 to 4.
void Quiz::chooseOption(int index) {
    for (int i = 1; i <= 4; ++i)
        rbMC(i).setValue(false);
    rbMC(index).setValue(true);
}

void Quiz::rbMC_Action(int index) {
    chooseOption(index);
    LastKeyASC = -1;
}

bool Quiz::rbMCText_MouseDown(int index) {
    chooseOption(index);
    return false;
}

bool Quiz::btnqClose_MouseDown() {
    if (!AlreadyPrompted) {
        const BoxText ask = exitWithoutCheckingBox();
        if (fw::MsgBox(ask.text, kOkCancelQuestion, ask.title) != fw::kAnswerOK)
            return false;
    }
    Close();
    return false;
}

void Quiz::moveBy(int step) {
    LastKeyASC = -1;
    // Must come before curQ changes, since the answer is stored for the question on show.
    SaveAnswers();
    // Back on question 1 and Next on the last stay where they are. The inner max keeps the upper
    // bound at 1 or more, because std::clamp needs its bounds in order even when qTotal is 0.
    curQ = std::clamp(curQ + step, 1, std::max(qTotal, 1));
    ShowQuestion();
    setMouseCursor(fw::Cursor::Finger);
}

bool Quiz::btnqBack_MouseDown() {
    moveBy(-1);
    return false;
}

bool Quiz::btnqNext_MouseDown() {
    moveBy(1);
    return false;
}

bool Quiz::btnqCheck_MouseDown() {
    // Stores the shown answer first, so that the search for empty answers below sees it too.
    SaveAnswers();
    if (!AlreadyPrompted && std::any_of(qyourAnswer.begin(), qyourAnswer.end(),
                                        [](const std::string& answer) { return answer.empty(); })) {
        const BoxText ask = notAllAnsweredBox(wording_);
        if (fw::MsgBox(ask.text, kOkCancelQuestion, ask.title) != fw::kAnswerOK)
            return false;
    }
    AlreadyPrompted = true;
    // Comes after SaveAnswers, which stores only while this is true, and before ShowQuestion,
    // which then shows question 1 in review.
    EditOK = false;
    CalculateScore();
    SaveScore();
    // The window can be closed by the time SaveScore returns; its controls are then left alone.
    if (isClosed())
        return false;
    curQ = 1;
    ShowQuestion();
    for (fw::Canvas* button : {&btnqClose(), &btnqBack(), &btnqNext()})
        button->setEnabled(true);
    btnqCheck().setVisible(false);
    btnqStudy().setVisible(true);
    btnqStudy().setEnabled(true);
    btnqStudy().setLeft(btnqCheck().Left());
    setMouseCursor(fw::Cursor::Finger);
    return false;
}

} // namespace assessment
