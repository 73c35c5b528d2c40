// The quiz window worked as a student works it: opening and placement (the test window's too), a
// bank without questions, the counter and Back and Next, answers stored and restored, the Return
// rule, the option rows, the check flow with its question, review, and Close before and after
// checking.
#include "QuizTest.h"

#include "assessment/AssessmentWindows.h"
#include "assessment/TimedTest.h"

#include "framework/core/EventLoop.h"

#include <gtest/gtest.h>

namespace {

using assessment::Quiz;
using quiztest::bankText;
using quiztest::mc;
using quiztest::sa;
using quiztest::tf;

// Works the window by clicks and keys and reads the results from the live object. q() dereferences
// quiz(), which is null once the window has closed, so a test that may have closed the quiz checks
// quiz() before it calls q() or one of the helpers built on it.
class QuizWindow : public quiztest::QuizWindowTest {
protected:
    // A pre-test keeps file order, so the questions stand where the test put them.
    Quiz& openInOrder(const std::vector<std::string>& records) {
        // The second argument opens the bank as a pre-test. A normal quiz puts its records in a
        // new order, and the tests could then not tell which question stands where.
        return open(bankText("Weather Pre-test", records), true);
    }
    Quiz& q() const { return *quiz(); }
    void next() { click(q().btnqNext()); }
    void back() { click(q().btnqBack()); }
    void check() { click(q().btnqCheck()); }
    // Pending events are handled before this returns, so a caller can check the effect of the keys
    // on the next line.
    static void type(fw::Control& control, const std::string& text) {
        fw::TestDriver::type(control, text);
        fw::doEvents();
    }
    // Which buttons of the strip show and which are enabled, as "BN" letters: Back, Next.
    struct BackNext {
        bool backShown, backEnabled, nextShown, nextEnabled;
        // Lets one EXPECT_EQ compare all four flags of the strip at once.
        bool operator==(const BackNext&) const = default;
    };
    BackNext backNext() const {
        return {q().btnqBack().Visible(), q().btnqBack().Enabled(), q().btnqNext().Visible(),
                q().btnqNext().Enabled()};
    }
    // The radio buttons are numbered from 1 and the result from 0, so rbMC(3) is the third entry,
    // options()[2].
    std::vector<bool> options() const {
        std::vector<bool> on;
        for (int i = 1; i <= 4; ++i)
            on.push_back(q().rbMC(i).Value());
        return on;
    }
};

// The test window stands as the quiz does.
TEST_F(QuizWindow, OpensOverTheBookWindowWithItsKeyboardPollingOff) {
    struct Case {
        fw::Rect book;
        bool centred;
        int left, top;
    };
    // The quiz is 740 by 568. Centred over the first frame it stands at 100 + (800 - 740) / 2 =
    // 130 and 40 + (600 - 568) / 2 = 56; uncentred, the left edge comes to the same 130 but the
    // top stays at the book's 40. In the last case the top is 200 + (400 - 568) / 2 = 116:
    // negative slack moves the window above the book's top edge.
    const std::vector<Case> cases = {
        {{100, 40, 800, 600}, false, 130, 40},
        {{100, 40, 800, 600}, true, 130, 56},
        // Wider than the book window at the screen's left edge: 0 + (600 - 740) / 2 would stand
        // 70 pixels off the screen; no further left than 0.
        {{0, 200, 600, 400}, true, 0, 116},
    };
    for (const bool test : {false, true}) {
        for (const Case& c : cases) {
            book.bookFrame = c.book;
            ModGlobal::CenterDialogBoxes = c.centred;
            // Two questions are the least a normal quiz can open with; a bank with a single record
            // would report that it has none and close.
            ModGlobal::QuizText = bankText("Chapter 2 Practice Quiz", {mc("One?"), mc("Two?")});
            // Where its open handling puts it, before the desktop shows it.
            Quiz& quiz =
                test ? static_cast<Quiz&>(windowFor<assessment::Test>()) : windowFor<Quiz>();
            EXPECT_EQ(quiz.Left(), c.left) << test;
            EXPECT_EQ(quiz.Top(), c.top) << test;
            EXPECT_EQ(quiz.Width(), 740);
            EXPECT_EQ(quiz.Height(), 568);
            EXPECT_EQ(quiz.Title(), "Chapter 2 Practice Quiz");
            EXPECT_EQ(quiz.frame(), fw::Frame::MovableModal);
            // Polling is off for as long as the window is open and comes back with Close(), so
            // each pass starts with it on again.
            EXPECT_FALSE(book.pollTimerEnabled);
            quiz.Close();
            EXPECT_TRUE(book.pollTimerEnabled);
            // The local reference hides the fixture's quiz(), hence the this->. After Close() the
            // reference is no longer used; whether a window is still open is asked of the fixture
            // and of the framework.
            EXPECT_EQ(this->quiz(), nullptr);
            EXPECT_EQ(fw::Implicit<assessment::Test>::ifOpen(), nullptr);
        }
    }
    // A quiz that closes after the book window has closed leaves its polling alone.
    open(bankText("Quiz", {mc("One?"), mc("Two?")}));
    ModGlobal::PagesIsClosed = true;
    q().Close();
    // Still false from the opening. Turning polling back on depends on PagesIsClosed at the moment
    // of closing.
    EXPECT_FALSE(book.pollTimerEnabled);
}

TEST_F(QuizWindow, ControlsStandAsLaidOut) {
    Quiz& quiz = openInOrder({mc("Which layer?")});
    struct Place {
        const char* name;
        // -1 stands for a control that is not part of an indexed group; the option rows use their
        // index.
        int index;
        int left, top, width, height;
        const char* parent;
        int tab;
    };
    // Bounds are in window coordinates even for a control inside another: rbMC 1 has the same left
    // and top as its MCBox. Row i starts at 160 + 40 * (i - 1), so rows 3 and 4 are at 240 and
    // 280. The boxes are 50 high and thus overlap the next row by 10.
    const std::vector<Place> places = {
        {"stComment", -1, 14, 322, 706, 45, "", 1},
        {"stNumQ", -1, 7, 49, 713, 20, "", 2},
        {"stQText", -1, 14, 72, 706, 88, "", 3},
        {"buttonbar", -1, 0, 0, 737, 22, "", 4},
        {"stComment1", -1, 14, 379, 706, 132, "", 8},
        // The option rows of a multiple-choice question, 40 apart from 160 down; each radio
        // button and text moved with its box (the third radio button one pixel above it).
        {"MCBox", 1, 20, 160, 706, 50, "", 0},
        {"rbMC", 1, 20, 160, 32, 20, "MCBox", 0},
        {"rbMCText", 1, 62, 162, 654, 44, "MCBox", 1},
        {"MCBox", 3, 20, 240, 706, 50, "", 10},
        {"rbMC", 3, 20, 239, 32, 20, "MCBox", 0},
        {"rbMCText", 3, 62, 242, 654, 47, "MCBox", 1},
        {"MCBox", 4, 20, 280, 706, 50, "", 11},
        {"btnqClose", -1, 10, 0, 79, 22, "buttonbar", 0},
        {"btnqStudy", -1, 326, 0, 79, 22, "buttonbar", 4},
    };
    for (const Place& p : places) {
        const fw::Control* c = quiz.find(p.name, p.index);
        // Stops the test here when a control is missing, because the next lines dereference the
        // pointer.
        ASSERT_NE(c, nullptr) << p.name << p.index;
        EXPECT_EQ(c->bounds(), (fw::Rect{p.left, p.top, p.width, p.height})) << p.name << p.index;
        EXPECT_EQ(c->Parent() ? c->Parent()->Name() : "", p.parent) << p.name << p.index;
        EXPECT_EQ(c->TabIndex(), p.tab) << p.name << p.index;
    }
    // The indexed groups run from 1 to 4, so 0 and 5 both find nothing.
    EXPECT_EQ(quiz.find("MCBox", 0), nullptr);
    EXPECT_EQ(quiz.find("rbMC", 5), nullptr);
    EXPECT_FALSE(quiz.stComment().Visible());
    EXPECT_FALSE(quiz.stComment1().Visible());
    EXPECT_FALSE(quiz.btnqStudy().Visible());
    // The radio button carries just the letter of its option; the wording stands in the rbMCText
    // beside it.
    EXPECT_EQ(quiz.rbMC(2).Text(), "&B. ");
    EXPECT_EQ(quiz.rbMCText(4).Text(), "Delta");
    // The answer controls of the other kinds are parked out of sight.
    EXPECT_EQ(quiz.rbTrue().Top(), Quiz::HideIt);
    EXPECT_EQ(quiz.efSA().Top(), Quiz::HideIt);
}

TEST_F(QuizWindow, ABankWithoutAQuestionSaysSoAndCloses) {
    // The fourth bank holds a complete question and still counts as empty, because a normal quiz
    // needs more than one record. As a pre-test, one record is enough, which the tests with a
    // single question rely on.
    const std::vector<std::pair<std::string, bool>> banks = {
        {"", false},
        {"Chapter 1 Quiz", false},
        {"Chapter 1 Quiz", true},
        {bankText("Chapter 1 Quiz", {mc("Only one?")}), false},
        {"Quiz\r\nab|\r\n|cd|", true},
    };
    for (const auto& [text, preTest] : banks) {
        // The recorded boxes pile up over the passes, so they are cleared for the count of one to
        // hold for each bank.
        boxes().clear();
        // The returned reference is left unused: by the time open() is back, the quiz has shown
        // its message and closed itself.
        open(text, preTest);
        EXPECT_EQ(quiz(), nullptr) << text;
        ASSERT_EQ(boxes().size(), 1u) << text;
        EXPECT_EQ(boxes()[0].text, "This quiz has no questions.");
        // Leaving early must restore polling too, or the book window would stay deaf to its keys.
        EXPECT_TRUE(book.pollTimerEnabled) << text;
    }
}

TEST_F(QuizWindow, CounterAndBackAndNextByPlace) {
    openInOrder({mc("First?"), tf("Second?"), sa("Third?")});
    // Values in the order of BackNext: Back shown, Back enabled, Next shown, Next enabled. At
    // either end of the quiz the button that leads nowhere is both hidden and disabled.
    const BackNext first{false, false, true, true};
    const BackNext middle{true, true, true, true};
    const BackNext last{true, true, false, false};
    EXPECT_EQ(q().stNumQ().Text(), "Question 1 of 3");
    EXPECT_EQ(backNext(), first);
    back(); // stays on the first
    EXPECT_EQ(q().curQ, 1);
    EXPECT_EQ(backNext(), first);
    next();
    EXPECT_EQ(q().stNumQ().Text(), "Question 2 of 3");
    EXPECT_EQ(q().stQText().Text(), "Second?");
    EXPECT_EQ(backNext(), middle);
    next();
    EXPECT_EQ(backNext(), last);
    next(); // stays on the last
    EXPECT_EQ(q().curQ, 3);
    EXPECT_EQ(q().stNumQ().Text(), "Question 3 of 3");
    back();
    EXPECT_EQ(q().curQ, 2);
    q().Close();

    // One question: Back hidden, Next shown but disabled.
    ModGlobal::msg_Quiz_Question = "Frage";
    // Both words are set, since one alone would leave the built-in counter, and they are set
    // before the quiz opens and shows its first question.
    ModGlobal::msg_Quiz_of = "von";
    openInOrder({tf("Alone?")});
    // A single question is first and last at once. Back follows the rule for the first question,
    // but Next is not hidden as it is on the last of several.
    EXPECT_EQ(backNext(), (BackNext{false, false, true, false}));
    EXPECT_EQ(q().stNumQ().Text(), "Frage 1 von 1");
}

// Answers are kept as text: the option's number, "T" or "F", the typed words without outer blanks,
// or "" for none. qyourAnswer counts from 0 and curQ from 1, so question 1 is stored in entry 0.
TEST_F(QuizWindow, AnswersAreStoredWhenMovingAndShownAgain) {
    openInOrder({mc("Which?"), mc("And which?"), tf("Is it?"), sa("Name it.")});
    click(q().rbMC(1));
    click(q().rbMC(3));
    EXPECT_EQ(options(), (std::vector<bool>{false, false, true, false})) << "one chosen only";
    // Clicking a radio button forgets the last key, which is what lets a following Return count.
    EXPECT_EQ(q().LastKeyASC, -1);
    next();
    // The answer is stored on leaving the question, by Next as well as by Back.
    EXPECT_EQ(q().qyourAnswer[0], "3");
    EXPECT_EQ(options(), (std::vector<bool>{false, false, false, false})) << "a new question";
    next(); // unanswered
    click(q().rbFalse());
    EXPECT_FALSE(q().rbTrue().Value());
    next();
    EXPECT_EQ(q().qyourAnswer[2], "F");
    // An answer control is brought into view by moving its top to ShowIt and put away by moving it
    // to HideIt.
    EXPECT_EQ(q().efSA().Top(), Quiz::ShowIt);
    type(q().efSA(), "  isobar  ");
    back();
    EXPECT_EQ(q().qyourAnswer[3], "isobar");
    EXPECT_TRUE(q().rbFalse().Value());
    back();
    back();
    EXPECT_EQ(options(), (std::vector<bool>{false, false, true, false}));
    // A click on an option's text chooses it and clears the others; the remembered key stays.
    q().LastKeyASC = 13;
    click(q().rbMCText(2));
    EXPECT_EQ(options(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(q().LastKeyASC, 13);
    // The first of these moves stores option 2 over the earlier 3; the other two pass the
    // unanswered question and the "F" without changing them.
    next();
    next();
    next();
    EXPECT_EQ(q().efSA().Text(), "isobar");
    EXPECT_EQ(q().qyourAnswer, (std::vector<std::string>{"2", "", "F", "isobar"}));
}

// A Return moves on unless the key remembered before it was a Return too. Without that rule the
// one press, seen by the field and again by the window, would skip a question.
TEST_F(QuizWindow, AReturnMovesOnOnceUntilAnotherKeyOrAClick) {
    openInOrder({sa("One?"), sa("Two?"), tf("Three?"), tf("Four?")});
    EXPECT_TRUE(q().efSA().hasFocus()) << "the first answer control takes the keyboard";
    type(q().efSA(), "rain\r");
    EXPECT_EQ(q().curQ, 2) << "the field and the window both see it; it counts once";
    EXPECT_EQ(q().qyourAnswer[0], "rain");
    // The Return that left question 1 is still the remembered key, although the question has
    // changed since.
    type(q().efSA(), "\r");
    EXPECT_EQ(q().curQ, 2) << "a Return right after a Return";
    // The "x" replaces the remembered Return, so the one after it counts again.
    type(q().efSA(), "x\r");
    EXPECT_EQ(q().curQ, 3);
    EXPECT_EQ(q().qyourAnswer[1], "x");
    // Question 3 was reached by a Return as well, and moving to another kind of answer control
    // does not clear it.
    type(q().rbTrue(), "\r");
    EXPECT_EQ(q().curQ, 3);
    click(q().rbTrue());
    type(q().rbTrue(), "\r");
    EXPECT_EQ(q().curQ, 4) << "a click on an answer button lets the next Return count";
    EXPECT_EQ(q().qyourAnswer[2], "T");
    click(q().btnqBack());
    click(q().btnqNext());
    // Clears the Return that led to question 4, so the next one is accepted; there is just no
    // fifth question to go to.
    click(q().rbFalse());
    type(q().rbFalse(), "\r");
    EXPECT_EQ(q().curQ, 4) << "Return on the last question saves it and stays";
    EXPECT_EQ(q().qyourAnswer[3], "F");
    EXPECT_EQ(q().MouseCursor(), fw::Cursor::Finger);
}

// Checking runs through four steps: store the answer on screen, score, show the results, then turn
// to review at question 1. The expectations below follow that order.
TEST_F(QuizWindow, CheckWithEveryQuestionAnsweredScoresAndTurnsToReview) {
    openInOrder({mc("Which?", "3"), tf("Is it?", "T")});
    click(q().rbMC(3));
    next();
    // No move follows this click, so it is Check itself that has to store the answer to question
    // 2.
    click(q().rbFalse());
    // Taken before checking, because Check is hidden afterwards and Study has to stand at this
    // place.
    const int checkLeft = q().btnqCheck().Left();
    check();
    ASSERT_EQ(boxes().size(), 1u) << "no question, only the results";
    EXPECT_EQ(boxes()[0].title, "Your Results");
    EXPECT_EQ(boxes()[0].text,
              "You correctly answered 1 out of 2 questions.\n\nYour score is: 50.00%\n\n");
    EXPECT_EQ(q().TotalCorrect, 1);
    EXPECT_EQ(q().TotalPossible, 2);
    EXPECT_EQ(q().PercentScore, "50.00%");
    EXPECT_EQ(q().Scored, (std::vector<std::string>{"Correct", "Incorrect"}));
    // The readable form of the answers, not the stored one: "3" becomes the letter C and "F" the
    // word False.
    EXPECT_EQ(q().FAnswer, (std::vector<std::string>{"C", "False"}));
    // From here on the answers are locked; the three flags together mark a quiz that has been
    // checked.
    EXPECT_FALSE(q().EditOK);
    EXPECT_TRUE(q().AlreadyPrompted);
    EXPECT_TRUE(q().AlreadySaved);
    // Review from question 1: its answer locked, its comment in green; Study in Check's place.
    EXPECT_EQ(q().curQ, 1);
    EXPECT_TRUE(q().rbMC(3).Value());
    EXPECT_FALSE(q().rbMC(3).Enabled());
    EXPECT_EQ(q().stComment().Text(), "Correct!");
    EXPECT_EQ(q().stComment().TextColor(), fw::Color::rgb(0x00, 0x80, 0x40));
    EXPECT_TRUE(q().stComment().Visible());
    EXPECT_FALSE(q().btnqCheck().Visible());
    EXPECT_TRUE(q().btnqStudy().Visible());
    EXPECT_TRUE(q().btnqStudy().Enabled());
    EXPECT_EQ(q().btnqStudy().Left(), checkLeft);
    // In review Back is enabled even on question 1, where it is disabled while the student is
    // still answering.
    EXPECT_TRUE(q().btnqBack().Enabled());
    // Paging the review changes no answer; a click on an option text moves only the mark.
    next();
    EXPECT_EQ(q().stComment().Text(), "Incorrect! You should have answered:  True");
    EXPECT_EQ(q().stComment().TextColor(), fw::Color::rgb(0xFF, 0x00, 0x00));
    back();
    // The option's text still takes a click though the radio buttons are locked. The mark moves to
    // option 1, but leaving the question stores nothing in review, so coming back shows option 3
    // again.
    click(q().rbMCText(1));
    next();
    back();
    EXPECT_EQ(q().qyourAnswer, (std::vector<std::string>{"3", "F"}));
    EXPECT_TRUE(q().rbMC(3).Value());
    // Close after checking closes at once.
    boxes().clear();
    // With the answers checked there is nothing left to lose, so no exit question appears.
    click(q().btnqClose());
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(quiz(), nullptr);
}

TEST_F(QuizWindow, CheckWithAnUnansweredQuestionAsksFirst) {
    struct Case {
        const char* name;
        std::string text, title; // the book's wording, "" for none
        // The button the student presses in the box: 1 for OK, 2 for Cancel.
        int answer;
    };
    const std::string builtInText =
        "You have not answered all questions.\nDo you want to check your answers anyway?";
    const std::vector<Case> cases = {
        {"Cancel", "", "", 2},
        {"OK", "", "", 1},
        {"the book's question and title", "Some are blank. Check?", "Blank answers", 2},
    };
    for (const Case& c : cases) {
        ModGlobal::msg_Quiz_NotAllAnswered = c.text;
        ModGlobal::msg_QUiz_NotAllAnsweredTitle = c.title;
        boxes().clear();
        openInOrder({tf("One?"), tf("Two?", "F")});
        click(q().rbFalse());
        next();
        // Queued ahead of the click, since the box opens and wants its answer while check() is
        // still running.
        answerBoxes({c.answer});
        check();
        // At least one, as the number depends on the answer: Cancel leaves the question alone, OK
        // adds the results box.
        ASSERT_GE(boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes()[0].code, 33) << c.name;
        EXPECT_EQ(boxes()[0].text, c.text.empty() ? builtInText : c.text) << c.name;
        EXPECT_EQ(boxes()[0].title, c.title.empty() ? "Not all questions answered!" : c.title)
            << c.name;
        // Cancel leaves the quiz as it was: still open to changes, not saved, Check in its place,
        // and on the same question.
        if (c.answer == 2) {
            EXPECT_EQ(boxes().size(), 1u) << c.name;
            EXPECT_TRUE(q().EditOK) << c.name;
            EXPECT_FALSE(q().AlreadySaved) << c.name;
            EXPECT_TRUE(q().btnqCheck().Visible()) << c.name;
            EXPECT_FALSE(q().btnqStudy().Visible()) << c.name;
            EXPECT_EQ(q().curQ, 2) << c.name;
        } else {
            ASSERT_EQ(boxes().size(), 2u) << c.name;
            // Question 1 was answered False where True is right, and the unanswered question
            // counts as wrong, so the score is 0 of 2. A score below one percent has no digit
            // before its point: ".00%", against "50.00%" elsewhere.
            EXPECT_EQ(boxes()[1].text,
                      "You correctly answered 0 out of 2 questions.\n\nYour score is: .00%\n\n");
            EXPECT_EQ(q().FAnswer, (std::vector<std::string>{"False", "No answer"}));
            EXPECT_EQ(q().stComment().Text(), "Incorrect! You should have answered:  True");
        }
        q().Close();
    }
}

TEST_F(QuizWindow, CloseBeforeCheckingAsksAndSavesNothing) {
    openInOrder({tf("One?")});
    click(q().rbTrue());
    ASSERT_TRUE(fw::TestDriver::pressKey("ESCAPE"));
    fw::doEvents();
    ASSERT_NE(quiz(), nullptr) << "Escape does nothing";
    // The first attempt to close is cancelled, and the chosen answer must still be there
    // afterwards.
    answerBoxes({2});
    click(q().btnqClose());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Are you sure you want to exit without checking your answers?");
    EXPECT_EQ(boxes()[0].title, "About to exit");
    EXPECT_EQ(boxes()[0].code, 33);
    ASSERT_NE(quiz(), nullptr) << "Cancel keeps the quiz open";
    EXPECT_TRUE(q().rbTrue().Value());
    answerBoxes({1});
    click(q().btnqClose());
    EXPECT_EQ(quiz(), nullptr);
    // The boxes are not cleared between the attempts, so two means the exit question twice and
    // nothing else.
    EXPECT_EQ(boxes().size(), 2u) << "no results box";
    // The next quiz starts afresh.
    openInOrder({tf("One?")});
    EXPECT_FALSE(q().AlreadyPrompted);
    EXPECT_FALSE(q().AlreadySaved);
    // The answers are laid out on opening with an empty entry for each question, so a blank one
    // can be told by its "" without a check on the length.
    EXPECT_EQ(q().qyourAnswer, (std::vector<std::string>{""}));
}

TEST_F(QuizWindow, APreTestReviewShowsEachQuestionsTopic) {
    // The third value is the record's topic. Two different ones show that the text is renewed on
    // paging and not just set once by Check.
    openInOrder({tf("One?", "T", "Section 2.1, page 7"), tf("Two?", "F", "Section 2.2, page 8")});
    click(q().rbTrue());
    next();
    click(q().rbTrue());
    check();
    EXPECT_EQ(q().stComment().Text(), "Correct!");
    EXPECT_EQ(q().stComment1().Text(), "Section 2.1, page 7");
    EXPECT_TRUE(q().stComment1().Visible());
    next();
    EXPECT_EQ(q().stComment1().Text(), "Section 2.2, page 8");
}

TEST_F(QuizWindow, AQuestionOfAnUnknownTypeIsReportedWhenShown) {
    // The type is the field after the first bar. The bank loads in spite of the unknown type; the
    // message comes when the question is shown, here at once because it is the first.
    openInOrder({"|XX|What is this?|||||||||", tf("Two?")});
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Unkown question type found in test bank. Error 1001.\nType: "
                               "XX\nQuestion: What is this?\n");
    EXPECT_EQ(q().stQText().Text(), "What is this?");
    // MCBox is the one indexed control among these, so it is looked up as row 1 and the others
    // with -1. With no known type, none of the answer controls is brought into view.
    for (const char* name : {"efSA", "MCBox", "rbTrue", "rbFalse"})
        EXPECT_EQ(q().find(name, name[0] == 'M' ? 1 : -1)->Top(), Quiz::HideIt) << name;
}

TEST_F(QuizWindow, ANormalQuizAsksTenOfItsRecordsInANewOrder) {
    // Twelve records are two more than a normal quiz asks, so the limit of ten takes effect.
    std::vector<std::string> records;
    for (int i = 1; i <= 12; ++i)
        records.push_back(tf("Statement " + std::to_string(i) + "?"));
    open(bankText("Chapter 1 Practice Quiz", records));
    EXPECT_EQ(q().qTotal, 10);
    EXPECT_EQ(q().stNumQ().Text(), "Question 1 of 10");
    // The order changes from run to run, so the text is compared with the quiz's own question 1
    // and not with a fixed statement.
    EXPECT_EQ(q().stQText().Text(), q().question(1).question);
    // Nothing has been answered, so Check asks first; OK lets it go on to the review.
    answerBoxes({1});
    check();
    EXPECT_TRUE(q().stComment().Visible());
    EXPECT_FALSE(q().stComment1().Visible()) << "only a pre-test shows the topics";
}

// A book opened from its project file reads its quiz banks in the project layout (the first
// question right after the title); a book read from its description in the normal one (a header
// line first). A bank in the other layout loses its first question into the header, or gains its
// title and header as a first question of no known type.
TEST_F(QuizWindow, EachBookReadsItsBanksLayout) {
    // Numbered records make a shift visible: the first question's text and the count together tell
    // whether the title and header were split off at the right place.
    const std::vector<std::string> six = quiztest::numberedRecords(6);
    const struct {
        const char* name;
        bool projectBook;
        bool projectLayout;
        int asked;
        const char* first; // question 1
    } cases[] = {
        {"a book, its layout", false, false, 6, "Question 1"},
        {"a book, the project layout", false, true, 5, "Question 2"},
        {"a project book, its layout", true, true, 6, "Question 1"},
        {"a project book, the normal layout", true, false, 7, ""},
    };
    for (const auto& c : cases) {
        // Has to be set before the bank is opened, since it decides which layout the text is read
        // in.
        ModGlobal::UseTPFConfig = c.projectBook;
        Quiz& quiz = open(c.projectLayout ? quiztest::projectBankText("Pre-test", six)
                                          : bankText("Pre-test", six),
                          true);
        EXPECT_EQ(quiz.qTotal, c.asked) << c.name;
        EXPECT_EQ(quiz.Title(), "Pre-test") << c.name;
        EXPECT_EQ(quiz.question(1).question, c.first) << c.name;
        // The last record is the same in all four cases; a wrong layout does its damage at the
        // start of the bank.
        EXPECT_EQ(quiz.question(quiz.qTotal).question, "Question 6") << c.name;
        // Closes without the exit question, which would otherwise add a box in each pass and upset
        // the count after the loop.
        quiz.closeWithoutAsking(true);
    }
    // The normal layout in a project book: its first "question" is the title and header.
    ASSERT_EQ(boxes().size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests the
    // beginning of the text and leaves the rest of the message open.
    EXPECT_EQ(boxes()[0].text.rfind("Unkown question type found in test bank. Error 1001.\nType: "
                                    "Pre-test\nHeader of the bank",
                                    0),
              0u)
        << boxes()[0].text;
}

TEST_F(QuizWindow, TheFingerPointerOverEveryButtonOfTheStrip) {
    openInOrder({tf("One?")});
    for (const char* name : {"btnqClose", "btnqBack", "btnqNext", "btnqCheck", "btnqStudy"}) {
        fw::Control& button = *q().find(name);
        // The handlers are called directly, so Study can be tried as well, although it is hidden
        // until the quiz has been checked.
        button.onMouseEnter();
        EXPECT_EQ(q().MouseCursor(), fw::Cursor::Finger) << name;
        button.onMouseExit();
        EXPECT_EQ(q().MouseCursor(), fw::Cursor::Arrow) << name;
        EXPECT_FALSE(button.onKeyDown("a")) << name;
    }
}

TEST_F(QuizWindow, TheOpenerWaitsUntilTheQuizHasClosed) {
    // showQuiz() is called here without the fixture's open(), so the bank and the kind of quiz are
    // set in the globals by hand.
    ModGlobal::QuizText = bankText("Quiz", {tf("One?"), tf("Two?")});
    ModGlobal::IsPreTest = false;
    bool returned = false;
    // showQuiz() does not return until the quiz has closed. Called straight from the test it would
    // block before the script could click, so it is deferred and runs once the script below
    // handles events.
    fw::defer([this, &returned] {
        assessment::showQuiz(&book);
        returned = true;
    });
    // The answer to the exit question is queued before the click that raises it; the other way
    // round, the box would wait with no one to press OK.
    const fw::TestDriver::Result result =
        fw::TestDriver::runScript("waitfor Quiz.btnqClose 5000\n"
                                  "answer 1\nclick Quiz.btnqClose\n",
                                  20000);
    EXPECT_TRUE(result.ok) << result.error << " at " << result.text;
    // The script can end before the opener has come back from its wait, so events are handled
    // until the flag is set, or for ten seconds at most.
    EXPECT_TRUE(fw::pumpUntil([&returned] { return returned; }, 10000));
    EXPECT_EQ(quiz(), nullptr);
    EXPECT_TRUE(book.pollTimerEnabled);
}

} // namespace
