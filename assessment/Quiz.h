#pragma once

// The chapter quiz window "Quiz": a movable modal window of 740 x 568 that asks the questions of
// the bank in ModGlobal.QuizText one at a time (ten at random, or a pre-test's first fifteen in
// file order), stores each answer as the student moves with Back, Next or Return, and on Check
// scores the quiz, adds its one result record to the tracking file, shows the result and turns
// to review: every question again, its answer locked, with a comment saying whether it was
// right and what was expected; Study then stands in Check's place. It stands over the book window
// it is made for (null: none), whose keyboard polling is off while it is open. A bank that gives
// no question says so and closes.
//
// Questions are numbered 1 to qTotal; question n and everything kept per question lie at index
// n - 1 of the vectors below.

#include "assessment/QuestionBank.h"
#include "assessment/QuizWording.h"

#include "framework/files/FolderItem.h"
#include "framework/graphics/Geometry.h"
#include "framework/ui/Window.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {
class Canvas;
class HTTPSocket;
class Label;
class RadioButton;
class TextField;
} // namespace fw

namespace tools {
class BookWindowView;
}

namespace assessment {

// Where the four option rows stand as laid out, in window coordinates: each row's box, and the
// radio button and text inside it. On the Mac (ModGlobal::OSType "Mac", as start-up sets it),
// opening then puts each radio button at its box's left and each text 2 below its box's top.
struct OptionRowsDesign {
    std::array<fw::Rect, 4> boxes;
    std::array<fw::Rect, 4> radios;
    std::array<fw::Rect, 4> texts;
};

class Quiz : public fw::Window {
public:
    explicit Quiz(tools::BookWindowView* book);

protected:
    // A window built on the quiz's question machinery (the timed test), named `className`, with
    // option rows of its own.
    Quiz(const char* className, const OptionRowsDesign& optionRows, tools::BookWindowView* book);

public:
    void Layout() override;
    void CreateControls() override;
    // Reads the bank and shows question 1.
    void OpenEvent() override;
    // Gives the book window the keys back: its focus and its keyboard polling (not once the book
    // window has closed).
    void CloseEvent() override;
    // Keys that reach the window itself: the Return rule, as in the short-answer field.
    bool KeyDownEvent(const std::string& key) override;

    // Shows question curQ with the answer controls of its kind, its saved answer and, in
    // review, its comment; Back and Next by its place.
    void ShowQuestion();
    // Stores the shown question's answer while the answers may still change (EditOK).
    void SaveAnswers();
    // Puts the saved answer back in the controls; in review also the comment (and a pre-test's
    // review topic).
    void ShowSavedAnswer();
    // Scores every question: TotalCorrect, TotalPossible, PercentScore, FAnswer, Scored.
    void CalculateScore();
    // Once per window: adds the result record to the tracking file and shows the results box.
    virtual void SaveScore();
    // The button strip's pictures from the book folder (fetched first for a web-hosted book,
    // through HTTPSocket1) and the buttons laid edge to edge by their widths.
    void LoadGraphics();

    const Question& question(int number) const;

    // The question on show, 1 to qTotal.
    std::int32_t curQ = 0;
    // The questions asked (qType ... qReviewTopic of each).
    std::vector<Question> questions;
    // The student's saved answers: "1" to "4", "T" or "F", the trimmed short answer, or empty.
    std::vector<std::string> qyourAnswer;
    std::int32_t qTotal = 0;
    std::int32_t TotalCorrect = 0;
    // The bank's first line; also the window's title and the record's title.
    std::string QuizTitle;
    // Where the answer controls a question does not use are parked, and where the first one
    // stands.
    static constexpr std::int32_t HideIt = -1000;
    static constexpr std::int32_t ShowIt = 160;
    // The answers may still change; false from Check on (review).
    bool EditOK = false;
    std::int32_t TotalPossible = 0;
    std::string PercentScore;
    // Per question its verdict and the answer as the study guide reports them.
    std::vector<std::string> Scored;
    std::vector<std::string> FAnswer;
    // Per question whether it was judged correct (Scored holds the book's text for it).
    std::vector<bool> ScoredCorrect;
    // The last picture fetch: "OK", "404", "Path error", "HTTP <code>" or "Socket Error: <code>".
    std::string HTTPTransferStatus;
    std::string WebFile;
    // The quiz has been checked: Close asks no more, and Check no longer looks for unanswered
    // questions.
    bool AlreadyPrompted = false;
    // SaveScore has run for this window.
    bool AlreadySaved = false;
    // The code of the last key the key handlers saw; -1 after a question is shown, an answer
    // button chosen, Back or Next. A Return counts only when the key before was not one.
    std::int32_t LastKeyASC = 0;

    // Handlers.
    void rbMC_Action(int index);
    bool rbMCText_MouseDown(int index);
    virtual bool btnqClose_MouseDown();
    bool btnqBack_MouseDown();
    bool btnqNext_MouseDown();
    virtual bool btnqCheck_MouseDown();
    // The study guide of the checked quiz.
    virtual bool btnqStudy_MouseDown(int x, int y);
    void rbTrue_Action();
    void rbFalse_Action();
    bool efSA_KeyDown(const std::string& key);
    // The picture fetch's socket, which sets HTTPTransferStatus: "Socket Error: <code>" for an
    // error; "OK", "404", "Path error" or "HTTP <status>" for a reply.
    void HTTPSocket1_Error(std::int32_t code);
    void HTTPSocket1_DownloadComplete(std::int32_t httpStatus);

    // Controls (the three option arrays have the members 1 to 4).
    fw::Canvas& MCBox(int index) const;
    fw::RadioButton& rbMC(int index) const;
    fw::Label& rbMCText(int index) const;
    fw::Label& stComment() const;
    fw::Label& stNumQ() const;
    fw::Label& stQText() const;
    fw::Canvas& buttonbar() const;
    fw::Canvas& btnqClose() const;
    fw::Canvas& btnqBack() const;
    fw::Canvas& btnqNext() const;
    fw::Canvas& btnqCheck() const;
    fw::Canvas& btnqStudy() const;
    fw::RadioButton& rbTrue() const;
    fw::RadioButton& rbFalse() const;
    fw::TextField& efSA() const;
    fw::Label& stComment1() const;
    fw::HTTPSocket& HTTPSocket1() const;

protected:
    // The first steps of opening: the wording and pre-test flag taken, the book window's keyboard
    // polling off, the option rows' Mac fonts and places, the window over the book window.
    void beginOpening();
    // Cuts ModGlobal.QuizText in `layout`, takes its title and the questions `rule` chooses for
    // that title, and sizes the answers. A bank that gives no question shows `noQuestions`,
    // closes the window and returns false.
    bool takeQuestions(BankLayout layout,
                       const std::function<SelectionRule(const std::string& title)>& rule,
                       const char* noQuestions);
    // Shows question 1, lets the pending events run and shows it again (a question of no known
    // type is reported once), and gives its answer control the focus once the window shows.
    // False when the window closed meanwhile.
    bool showFirstQuestion();
    // Gives the shown question's first answer control the keyboard focus (answering only).
    void focusAnswer();
    // Adds the socket `name`: its Error event to `error` (the code), its DownloadComplete event
    // to `complete` (the HTTP status).
    void addSocket(const std::string& name, std::function<void(std::int32_t code)> error,
                   std::function<void(std::int32_t httpStatus)> complete);
    // Adds the scored result's record to the tracking file and shows the results box; returns
    // the tracking text as rewritten (empty when nothing was read).
    std::string recordResult();
    // Study, once the answers are confirmed: scores and records the result, writes and opens the
    // study guide page of `testPage` (a timed test's) or a quiz's, then returns to the review of
    // the question that was shown.
    void showStudyGuide(bool testPage);

    QuizWording wording_;
    bool isPreTest_ = false;

private:
    void createOptionRow(int index);
    // ShowQuestion, with or without the message that the question's type is unknown.
    void showQuestion(bool reportUnknownType);
    // A strip button's mouse-down (none: bound apart), its finger pointer while the mouse is
    // over it, and its key handler, which takes no key.
    void bindButton(fw::Canvas& button, std::function<bool()> mouseDown);
    // The Return rule of both key handlers.
    void keyDown(const std::string& key);
    // Makes option `index` the only one chosen.
    void chooseOption(int index);
    // Moves by `step` questions within 1 to qTotal after storing the shown answer.
    void moveBy(int step);
    void placeOverBookWindow();
    std::string& answer(int number);

    const OptionRowsDesign& optionRows_;
    tools::BookWindowView* book_;
    // The picture fetch's state besides HTTPTransferStatus and WebFile.
    bool stopWebDownload_ = false;
    bool swfNotFound_ = false;
    std::optional<fw::FolderItem> downloadFile_;
};

} // namespace assessment
