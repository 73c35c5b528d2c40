// The study guide of a checked quiz: the Study button's click.
#include "assessment/Quiz.h"

#include "assessment/StudyGuideFile.h"
#include "assessment/StudyGuidePage.h"

#include "framework/controls/Canvas.h"

namespace assessment {

bool Quiz::btnqStudy_MouseDown(int, int) {
    // Must come before showStudyGuide, which clears EditOK; after that SaveAnswers returns without
    // storing anything.
    SaveAnswers();
    showStudyGuide(false);
    return false;
}

void Quiz::showStudyGuide(bool testPage) {
    const std::int32_t shown = curQ;
    for (fw::Canvas* button : {&btnqBack(), &btnqNext(), &btnqStudy()})
        button->setEnabled(false);
    EditOK = false;
    // The score has to be calculated before SaveScore, because the record is made from
    // TotalCorrect, TotalPossible and PercentScore.
    CalculateScore();
    SaveScore();
    // SaveScore can show a message box. If the window is closed by the time it returns, no page is
    // built and the controls are left alone.
    if (isClosed())
        return;

    std::vector<std::string> texts, topics;
    for (const Question& question : questions) {
        texts.push_back(question.question);
        topics.push_back(question.reviewTopic);
    }
    StudyGuideValues values;
    values.variant = testPage ? StudyGuideVariant::Test : StudyGuideVariant::Quiz;
    values.title = QuizTitle;
    values.questions = studyGuideQuestions(texts, topics, FAnswer, Scored, ScoredCorrect);
    values.totalCorrect = TotalCorrect;
    values.totalPossible = TotalPossible;
    values.percentScore = PercentScore;
    openStudyGuide(std::move(values));

    // All four buttons are enabled here, and ShowQuestion below then disables Back on the first
    // question and Next on the last.
    for (fw::Canvas* button : {&btnqClose(), &btnqBack(), &btnqNext(), &btnqStudy()})
        button->setEnabled(true);
    btnqCheck().setVisible(false);
    curQ = shown;
    ShowQuestion();
    setMouseCursor(fw::Cursor::Finger);
}

} // namespace assessment
