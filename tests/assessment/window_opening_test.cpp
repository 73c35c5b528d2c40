// The quiz and test windows as they open: the test's own option rows (as laid out, and as its
// opening places them) and sockets, and question 1 shown, the pending events run and question 1
// shown again, a question of no known type said once for the two showings.
#include "QuizTest.h"

#include "assessment/TimedTest.h"

#include "framework/core/EventLoop.h"
#include "framework/net/HttpSocket.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using assessment::Quiz;
using TimedTest = assessment::Test;
using quiztest::bankText;
using quiztest::mc;
using quiztest::tf;

class WindowOpening : public quiztest::QuizWindowTest {
protected:
    // The quiz (`test` false) or the test window on this bank, as its opener opens it.
    Quiz& openWindow(bool test, const std::string& text) {
        ModGlobal::QuizText = text;
        ModGlobal::IsPreTest = false;
        if (test)
            return showWindow<TimedTest>();
        return showWindow<Quiz>();
    }
    static Quiz* opened(bool test) {
        if (test)
            return fw::Implicit<TimedTest>::ifOpen();
        return fw::Implicit<Quiz>::ifOpen();
    }
    static const char* nameOf(bool test) { return test ? "Test" : "Quiz"; }
};

TEST_F(WindowOpening, TheTestsOptionRowsStandAsATestLaysThemOut) {
    // Each row's box as a multiple-choice question shows it (from 160 down, 40 apart); laid out,
    // its radio button stands 10 right and 3 below the box's corner (the third row's 2 below),
    // 30 x 20, and its text 46 right and 6 below, 654 x 40. On the Mac the opening puts each
    // radio button at its box's left and each text 2 below its box's top.
    const struct {
        int boxTop;
        int radioBelow;
        int tab;
    } rows[] = {{160, 3, 0}, {200, 3, 9}, {240, 2, 10}, {280, 3, 11}};
    const std::string bank =
        bankText("Chapter 1 Test", {mc("One?"), mc("Two?"), mc("Three?"), mc("Four?")});
    for (const bool mac : {true, false}) {
        ModGlobal::OSType = mac ? "Mac" : "Linux";
        TimedTest& test = static_cast<TimedTest&>(openWindow(true, bank));
        for (int i = 1; i <= 4; ++i) {
            const auto& row = rows[i - 1];
            SCOPED_TRACE(std::string(mac ? "Mac" : "other") + ", row " + std::to_string(i));
            EXPECT_EQ(test.MCBox(i).bounds(), (fw::Rect{20, row.boxTop, 706, 50}));
            EXPECT_EQ(test.MCBox(i).TabIndex(), row.tab);
            EXPECT_EQ(test.rbMC(i).bounds(),
                      (fw::Rect{mac ? 20 : 30, row.boxTop + row.radioBelow, 30, 20}));
            EXPECT_EQ(test.rbMCText(i).bounds(),
                      (fw::Rect{66, row.boxTop + (mac ? 2 : 6), 654, 40}));
            EXPECT_EQ(test.rbMC(i).Parent(), &test.MCBox(i));
            EXPECT_EQ(test.rbMCText(i).Parent(), &test.MCBox(i));
            EXPECT_EQ(test.rbMC(i).TextFont(), mac ? "Arial" : "System");
            EXPECT_EQ(test.rbMCText(i).TextFont(), mac ? " Arial" : "System");
            EXPECT_EQ(test.rbMCText(i).Text(), i == 1   ? "Alpha"
                                               : i == 2 ? "Beta"
                                               : i == 3 ? "Gamma"
                                                        : "Delta");
        }
        EXPECT_EQ(test.find("rbMC", 0), nullptr);
        EXPECT_EQ(test.find("rbMCText", 5), nullptr);
        test.closeWithoutAsking(true);
    }
    // The quiz keeps its own rows.
    ModGlobal::OSType = "Mac";
    Quiz& quiz = openWindow(false, bank);
    EXPECT_EQ(quiz.rbMC(1).bounds(), (fw::Rect{20, 160, 32, 20}));
    EXPECT_EQ(quiz.rbMCText(1).bounds(), (fw::Rect{62, 162, 654, 44}));
}

TEST_F(WindowOpening, EachWindowHoldsItsSockets) {
    const std::string bank = bankText("Chapter 1 Test", {tf("One?"), tf("Two?"), tf("Three?")});
    for (const bool test : {false, true}) {
        Quiz& window = openWindow(test, bank);
        for (const char* name : {"HTTPSocket1", "HTTPSocket2"}) {
            const fw::Control* socket = window.find(name);
            const bool held = test || name == std::string("HTTPSocket1");
            ASSERT_EQ(socket != nullptr, held) << nameOf(test) << "." << name;
            if (held) {
                EXPECT_EQ(socket->kind(), "HTTPSocket") << nameOf(test) << "." << name;
                // Nothing is fetched for a book on disk.
                EXPECT_FALSE(static_cast<const fw::HTTPSocket*>(socket)->IsConnected());
            }
        }
        window.closeWithoutAsking(true);
    }
}

// What the events that run between the two showings do to question 1's controls is undone by
// the second showing.
TEST_F(WindowOpening, QuestionOneIsShownAgainAfterThePendingEventsRan) {
    const std::string bank = bankText("Chapter 1 Test", {tf("One?"), tf("Two?"), tf("Three?")});
    for (const bool test : {false, true}) {
        const auto ranWhileOpening = std::make_shared<bool>(false);
        fw::defer([ranWhileOpening, test] {
            Quiz* window = opened(test);
            // Only while the opening pauses: question 1 already on show, the window not yet.
            if (!window || window->curQ != 1 || !window->EditOK || window->Visible())
                return;
            *ranWhileOpening = true;
            window->stQText().setText("scribbled");
            window->stNumQ().setText("Question 9 of 9");
            window->rbTrue().setValue(true);
            window->rbTrue().setTop(500);
        });
        Quiz& window = openWindow(test, bank);
        EXPECT_TRUE(*ranWhileOpening) << nameOf(test);
        EXPECT_EQ(window.stQText().Text(), window.question(1).question) << nameOf(test);
        EXPECT_EQ(window.stNumQ().Text(), "Question 1 of 2") << nameOf(test);
        EXPECT_FALSE(window.rbTrue().Value()) << nameOf(test);
        EXPECT_EQ(window.rbTrue().Top(), Quiz::ShowIt) << nameOf(test);
        EXPECT_TRUE(boxes().empty()) << nameOf(test);
        window.closeWithoutAsking(true);
    }
}

// A question of no known type is said once when the window opens on it, although question 1 is
// shown twice, and again at every later showing.
TEST_F(WindowOpening, AQuestionOfNoKnownTypeIsSaidOnceAtTheOpening) {
    const std::string bank = bankText(
        "Chapter 1 Test", {"|XX|First?|||||||||", "|XX|Second?|||||||||", "|XX|Third?|||||||||"});
    for (const bool test : {false, true}) {
        boxes().clear();
        Quiz& window = openWindow(test, bank);
        ASSERT_EQ(boxes().size(), 1u) << nameOf(test);
        EXPECT_EQ(boxes()[0].text, "Unkown question type found in test bank. Error 1001.\nType: "
                                   "XX\nQuestion: " +
                                       window.question(1).question + "\n");
        click(window.btnqNext());
        ASSERT_EQ(boxes().size(), 2u) << nameOf(test);
        EXPECT_NE(boxes()[1].text.find("Question: " + window.question(2).question + "\n"),
                  std::string::npos);
        click(window.btnqBack());
        EXPECT_EQ(boxes().size(), 3u) << nameOf(test);
        window.closeWithoutAsking(true);
    }
}

} // namespace
