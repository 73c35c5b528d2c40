// The timed test window: the question set and time limit a bank gives, the count-down kept by
// the clock whatever the ticks do, every way a test ends (each scoring and recording once), the
// verdicts of a closed test, its record on real tracking files and the results export.
#include "QuizBanks.h"
#include "tracking/TrackingTest.h"

#include "assessment/ResultsExport.h"
#include "assessment/TimedTest.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/ProgressBar.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/FakeServices.h"
#include "framework/text/Dates.h"
#include "framework/text/Strings.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TimedTest = assessment::Test;
using quiztest::bankText;
using quiztest::mc;
using quiztest::numberedRecords;
using quiztest::sa;
using quiztest::tf;

// Ends in a bar, so the records of taken tests can be joined straight on behind it. The fields are
// first name, last name, student number and section, as the export test reads them back.
const std::string kHeader = "|Ann|Lee|12345|B 2|";
// Title, date, time, points got, points possible and score, each closed by a bar. The tests expect
// this record to stay unchanged in front of the one a test adds.
const std::string kOldRecord = "Chapter 1 Practice Quiz|3/4/09|9:00 AM|8|10|80.00%|";
// 2009-03-04 10:15:30 UTC.
constexpr std::int64_t kMoment = 1236161730;
// Milliseconds, the unit of the fake clock's nowMs and advance; kMoment above is in seconds.
constexpr std::int64_t kMinute = 60'000;

// Message boxes that run a step while a box is open (the minute tick under Check's question).
class BoxesWithAStep : public fw::MessageBoxes {
public:
    // Runs once, under the next box shown; a test that needs it again has to set it again.
    std::function<void()> whileOpen;
    // Titles in the order the boxes opened, so a test can check the sequence as well as the set.
    std::vector<std::string> titles;
    int answer = fw::kAnswerCancel;
    int show(const std::string&, int, const std::string& title) override {
        titles.push_back(title);
        // The member is emptied before the step runs. A box that the step itself opens, or one
        // shown later, then finds no step and cannot run it a second time.
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        return answer;
    }
};

// Puts the test window on a fake clock that stands still until a test advances it, so times
// written to records are known beforehand. The helpers and scratch are public because the lambdas
// in the case tables reach them through a TimedTestWindow reference, which protected access would
// refuse.
class TimedTestWindow : public TrackingTest {
public:
    using TrackingTest::scratch;

protected:
    // UTC and the fixed moment together give the 3/4/09 and 10:15 AM that the expected records
    // spell out. Both are in place before a test opens its window.
    void SetUp() override {
        TrackingTest::SetUp();
        fw::Date::setTestTimeZone("UTC");
        clock->setEpochSeconds(kMoment);
        fw::services().setClock(clock);
    }
    // The clock and the time zone are shared by the whole test program, so they are taken off here
    // and do not carry over into the next test.
    void TearDown() override {
        TrackingTest::TearDown();
        fw::services().setClock(nullptr);
        fw::Date::setTestTimeZone("");
    }

public:
    // A good tracking file, pointed at and switched on; its path.
    std::string goodFile() {
        // The name is the same at each call, and the file starts again as the header and the old
        // record. Loops that call this per case count on that: they expect just one new record
        // after the old one.
        const std::string path = trackingFile("tracking-12345.tk3", kHeader + kOldRecord);
        pointAt(path);
        // The setting that decides whether a result is recorded; the tests for tracking switched
        // off put "None" here instead of a path.
        ModGlobal::TrackFile = path;
        return path;
    }
    // The globals are set first because the window takes its bank from them as it opens. The
    // window may already be closed on return, as with a bank of one entry. Tests also go on
    // reading the returned object after its window has closed.
    static TimedTest& open(const std::string& text, bool preTest = false) {
        ModGlobal::QuizText = text;
        ModGlobal::IsPreTest = preTest;
        TimedTest& test = fw::Implicit<TimedTest>::get(nullptr); // no book window
        test.Show();
        return test;
    }
    // Looks through ifOpen, which gives null when there is no window, whereas get in open() would
    // bring one into being.
    static bool isOpen() { return fw::Implicit<TimedTest>::ifOpen() != nullptr; }
    // Moves the clock on and lets the timer look at it.
    void tickAfter(TimedTest& test, std::int64_t ms) {
        // The clock moves before the timer's action runs, since the action works from the clock's
        // reading. One call is one tick, however long the gap.
        clock->advance(ms);
        test.tmrTest_Action();
    }
    // The live list, not a copy: a test with several cases clears it between them so that its
    // counts start from zero.
    std::vector<fw::FakeMessageBoxes::Shown>& boxes() { return fakes->messageBoxes->shown; }
    // Adds to the end of the queue of answers, so an answer that no box has used yet stays ahead
    // of the new ones.
    void answerBoxes(std::initializer_list<int> answers) {
        fakes->messageBoxes->answers.insert(fakes->messageBoxes->answers.end(), answers);
    }

    // The same object is handed to the services and advanced by the tests, so the window sees each
    // move at once.
    std::shared_ptr<fw::FakeClock> clock = std::make_shared<fw::FakeClock>();
};

// Three questions, one of each kind: MC key B, TF key T, SA key isobar.
std::string threeQuestions(const std::string& title = "Chapter 1 Test") {
    // Four entries go in because one is left out of the questions asked. Both multiple-choice
    // entries have key 2, so the choice answerAll makes is right for either of them.
    return bankText(
        title, {mc("Spare", "2"), mc("Which?", "2"), tf("Is it?", "T"), sa("Name it?", "isobar")});
}

// Answers every question of the test shown, correctly when `right`.
void answerAll(TimedTest& test, bool right) {
    // curQ counts from 1, while qyourAnswer is indexed from 0. ShowQuestion has to follow the
    // change of curQ so that the controls belong to that question, and SaveAnswers has to run
    // before curQ moves on, or the answer would be lost or kept under another question.
    for (int n = 1; n <= test.qTotal; ++n) {
        test.curQ = n;
        test.ShowQuestion();
        const std::string& type = test.question(n).type;
        // Button 2 matches key 2 of both multiple-choice entries. The short answer is given with
        // blanks around it and a capital, and still has to score as right against the key isobar.
        if (type == "MC")
            fw::TestDriver::click(test.rbMC(right ? 2 : 3));
        else if (type == "TF")
            fw::TestDriver::click(right ? test.rbTrue() : test.rbFalse());
        else
            test.efSA().setText(right ? " Isobar " : "front");
        test.SaveAnswers();
    }
}

// Checks the values straight after opening, before any tick: no minute used, the full limit left
// and question 1 on show.
TEST_F(TimedTestWindow, TheBankGivesTheQuestionsAndTheTimeLimit) {
    struct Case {
        const char* title;
        int entries;
        int questions;
        int minutes;
    };
    // One entry is left out and the rest are capped: 45 entries give 30 questions, but 20 give 19.
    // "Midterm" or "final" in the title raises the cap to 100 and the limit to 90 minutes. Letter
    // case does not matter, and the word may sit inside another, as in "semifinal".
    const std::vector<Case> cases = {{"Chapter 1 Test", 45, 30, 30},
                                     {"Midterm: Chapters 1 and 2", 150, 100, 90},
                                     {"the final", 150, 100, 90},
                                     {"A semifinal round", 150, 100, 90},
                                     {"Chapter 3 Test", 20, 19, 30}};
    for (const Case& c : cases) {
        TimedTest& test = open(bankText(c.title, numberedRecords(c.entries)));
        EXPECT_EQ(test.qTotal, c.questions) << c.title;
        EXPECT_EQ(test.MaxMinutes, c.minutes) << c.title;
        EXPECT_EQ(test.stMinutesLeft().Text(), std::to_string(c.minutes)) << c.title;
        // The bar runs in minutes used, from 0 up to the limit, while the label beside it counts
        // down from the limit.
        EXPECT_EQ(test.pbTimer().Maximum(), c.minutes) << c.title;
        EXPECT_EQ(test.pbTimer().Value(), 0) << c.title;
        EXPECT_EQ(test.Title(), c.title);
        EXPECT_EQ(test.curQ, 1);
        EXPECT_EQ(test.stNumQ().Text(), "Question 1 of " + std::to_string(c.questions));
        EXPECT_FALSE(test.btnqStudy().Visible());
        EXPECT_EQ(test.tmrTest().Mode(), fw::Timer::kMultiple);
        // Closes the window without its questions, so that the next round's open() gets a fresh
        // one with the next bank.
        test.closeWithoutAsking(true);
    }
}

// A test never asks what stands before its bank's first record separator, in a book opened
// from its project file too: a bank in the project layout gives its first question up there.
TEST_F(TimedTestWindow, ATestAsksOnlyTheRecordsAfterItsHeaderInEveryBook) {
    const std::vector<std::string> five = numberedRecords(5);
    // With five entries, the normal layout leaves 5 - 1 = 4 questions. In the project layout the
    // first entry stands before the first separator and is not asked, so 4 records remain and 4 -
    // 1 = 3 are asked. The kind of book makes no difference to either figure.
    const struct {
        const char* name;
        bool projectBook;
        bool projectLayout;
        int asked; // the entries but the one the new order puts first
    } cases[] = {
        {"a book, the normal layout", false, false, 4},
        {"a book, the project layout", false, true, 3},
        {"a project book, the normal layout", true, false, 4},
        {"a project book, the project layout", true, true, 3},
    };
    for (const auto& c : cases) {
        ModGlobal::UseTPFConfig = c.projectBook;
        TimedTest& test = open(c.projectLayout ? quiztest::projectBankText("Chapter 1 Test", five)
                                               : bankText("Chapter 1 Test", five));
        EXPECT_EQ(test.qTotal, c.asked) << c.name;
        for (int n = 1; n <= test.qTotal; ++n) {
            EXPECT_TRUE(test.question(n).question.starts_with("Question ")) << c.name;
            // Question 1 is the entry in front of the first separator in this layout, so it must
            // not turn up at any place in the shuffled order.
            if (c.projectLayout) {
                EXPECT_NE(test.question(n).question, "Question 1") << c.name;
            }
        }
        test.closeWithoutAsking(true);
    }
}

TEST_F(TimedTestWindow, ABankWithoutTwoEntriesSaysSoAndRecordsNothing) {
    const std::string file = goodFile();
    const std::string before = readFileBytes(file);
    // The single entry is the one left out, so nothing remains to ask and the window closes itself
    // while opening. The returned reference is ignored for that reason.
    open(bankText("Chapter 1 Test", numberedRecords(1)));
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "This test has no questions.");
    // Compares the stored bytes, so even a rewrite that reads the same once decoded would show.
    EXPECT_EQ(readFileBytes(file), before);
}

TEST_F(TimedTestWindow, TheClockKeepsTheTimeWhateverTheTicksDo) {
    struct Case {
        const char* name;
        std::string title;
        // The gaps between ticks, repeated until the test ends.
        std::vector<std::int64_t> gaps;
        // The test ends before the clock is this far past the limit.
        std::int64_t endsWithinMs;
    };
    // The allowed overshoot is the longest gap, because the tick before the last one still found
    // time left. In the five-minute case a cycle is 303 s: after five cycles the clock is at 1515
    // s, then 1516, 1517 and 1817 s, which is 17 s past the 1800 s limit. The zero gaps show that
    // ticks alone do not use up time.
    const std::vector<Case> cases = {
        {"ticks on time", "Chapter 1 Test", {1000}, 1000},
        {"ticks up to 900 ms late", "Chapter 1 Test", {1900, 1000, 1500, 1100}, 1900},
        {"bursts of ticks", "Chapter 1 Test", {0, 0, 0, 1900, 5, 5}, 1900},
        // The gap spans the limit: the first tick after it ends the test.
        {"a five-minute gap", "Chapter 1 Test", {1000, 1000, 5 * kMinute, 1000}, 5 * kMinute},
        {"a final on late ticks", "Final Examination", {1900, 1000}, 1900},
    };
    for (const Case& c : cases) {
        TimedTest& test = open(bankText(c.title, numberedRecords(40)));
        // The fake clock has not moved since open(), so this is also the moment the window started
        // its count.
        const std::int64_t start = clock->nowMs;
        std::int64_t worstLagMs = 0;
        std::size_t i = 0;
        // The cap of 200 minutes is above the longest limit, 90, and keeps a test that fails to
        // end from looping for ever.
        while (isOpen() && clock->nowMs - start < 200 * kMinute) {
            tickAfter(test, c.gaps[i++ % c.gaps.size()]);
            // Once a tick has looked, the count holds every whole minute of the clock.
            const std::int64_t elapsed = clock->nowMs - start;
            // Integer division rounds down to whole minutes: 125,000 ms becomes 120,000, and with
            // MinutesUsed at 2 the lag is 0. A count running ahead would give a negative figure,
            // which max drops; ending too early is caught by the EXPECT_GE on endedAt below.
            worstLagMs = std::max(worstLagMs, elapsed / kMinute * kMinute -
                                                  std::int64_t{test.MinutesUsed} * kMinute);
            if (isOpen()) {
                EXPECT_EQ(test.stMinutesLeft().Text(),
                          std::to_string(test.MaxMinutes - test.MinutesUsed));
                EXPECT_EQ(test.pbTimer().Value(), test.MinutesUsed);
            }
        }
        EXPECT_FALSE(isOpen()) << c.name;
        EXPECT_EQ(worstLagMs, 0) << c.name;
        const std::int64_t limit = test.MaxMinutes * kMinute;
        const std::int64_t endedAt = clock->nowMs - start;
        EXPECT_GE(endedAt, limit) << c.name;
        EXPECT_LT(endedAt - limit, c.endsWithinMs) << c.name;
        // Even when the last gap runs past the limit, the minutes used stop at the limit and the
        // time left at 0.
        EXPECT_EQ(test.MinutesUsed, test.MaxMinutes) << c.name;
        EXPECT_EQ(test.stMinutesLeft().Text(), "0") << c.name;
        EXPECT_EQ(test.tmrTest().Mode(), fw::Timer::kOff) << c.name;
        // The limit asks nothing: it says the time is up, then shows the results box.
        ASSERT_EQ(boxes().size(), 2u) << c.name;
        EXPECT_EQ(boxes()[0].title, "Time is up") << c.name;
        EXPECT_EQ(boxes()[0].code, 64) << c.name;
        EXPECT_EQ(boxes()[0].text, "The " + std::to_string(test.MaxMinutes) +
                                       " minutes of this test are up, and the test has ended. "
                                       "The answers you gave before the time ran out are now "
                                       "scored.")
            << c.name;
        EXPECT_EQ(boxes()[1].title, "Your Results") << c.name;
        boxes().clear();
    }
}

// Each case starts from a fresh file and a new test, ends it its own way, and then goes through
// the same checks on the record, the boxes and a repeated save.
TEST_F(TimedTestWindow, EveryWayOutScoresAndRecordsOnce) {
    struct Case {
        const char* name;
        // Ends the test (or tries to); the answers each button press gives the boxes.
        std::function<void(TimedTestWindow&, TimedTest&)> act;
        // The questions asked before the results box, by title.
        std::vector<std::string> asked;
    };
    const auto click = [](fw::Control& c) { fw::TestDriver::click(c); };
    const std::vector<Case> cases = {
        {"Check with every answer: no question",
         [click](TimedTestWindow&, TimedTest& t) {
             answerAll(t, true);
             click(t.btnqCheck());
         },
         {}},
        {"Check with one unanswered, Cancel then OK",
         [click](TimedTestWindow& f, TimedTest& t) {
             answerAll(t, true);
             // Index 1 is question 2. It alone goes unanswered, which is enough to bring up the
             // question at Check and costs one point of three.
             t.qyourAnswer[1].clear();
             t.curQ = 1;
             t.ShowQuestion();
             f.answerBoxes({fw::kAnswerCancel});
             click(t.btnqCheck());
             EXPECT_TRUE(isOpen()) << "Cancel goes back to the test";
             EXPECT_EQ(t.tmrTest().Mode(), fw::Timer::kMultiple) << "the count-down runs on";
             // Nothing has been recorded after Cancel; a flag set too early would make the later
             // OK skip the record.
             EXPECT_FALSE(t.AlreadySaved);
             f.answerBoxes({fw::kAnswerOK});
             click(t.btnqCheck());
         },
         {"Not all questions answered!", "Not all questions answered!"}},
        {"Close with Cancel then OK",
         [click](TimedTestWindow& f, TimedTest& t) {
             answerAll(t, true);
             f.answerBoxes({fw::kAnswerCancel});
             click(t.btnqClose());
             EXPECT_TRUE(isOpen());
             f.answerBoxes({fw::kAnswerOK});
             click(t.btnqClose());
         },
         {"About to exit", "About to exit"}},
        {"the close box",
         [](TimedTestWindow&, TimedTest& t) {
             answerAll(t, true);
             // Closing the window directly asks nothing, unlike the Close button above, which asks
             // even when all questions are answered.
             t.Close();
         },
         {}},
    };
    for (const Case& c : cases) {
        const std::string file = goodFile();
        TimedTest& test = open(threeQuestions());
        c.act(*this, test);
        EXPECT_FALSE(isOpen()) << c.name;
        // The extra box is the results box, which comes last in each case.
        ASSERT_EQ(boxes().size(), c.asked.size() + 1) << c.name;
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(boxes()[i].title, c.asked[i]) << c.name;
        // Only the case with the cleared answer scores 2 of 3, or 66.67%. Two questions asked do
        // not single it out, since the Close button's case has two as well, so the name is tested
        // too.
        const bool checked = std::string(c.name).starts_with("Check");
        const std::string record = checked && c.asked.size() == 2
                                       ? "Chapter 1 Test|3/4/09|10:15 AM|2|3|66.67%|"
                                       : "Chapter 1 Test|3/4/09|10:15 AM|3|3|100.00%|";
        EXPECT_EQ(plainOf(file), kHeader + kOldRecord + record) << c.name;
        // TestResults holds the whole text of the file with the new record added, not just that
        // record.
        EXPECT_EQ(test.TestResults, kHeader + kOldRecord + record) << c.name;
        EXPECT_EQ(boxes().back().text,
                  "You correctly answered " + std::to_string(test.TotalCorrect) +
                      " out of 3 questions.\n\nYour score is: " + test.PercentScore +
                      "\n\nYour data has been saved in:" + file)
            << c.name;
        // A later save (the study guide's) adds nothing and says nothing.
        test.SaveScore();
        EXPECT_EQ(boxes().size(), c.asked.size() + 1) << c.name;
        EXPECT_EQ(plainOf(file), kHeader + kOldRecord + record) << c.name;
        boxes().clear();
    }
}

TEST_F(TimedTestWindow, TheHiddenStudyAsksFirstThenRecordsAndOpensTheTestsPage) {
    const std::string file = goodFile();
    TimedTest& test = open(threeQuestions());
    answerAll(test, true);
    test.qyourAnswer[1].clear();
    // Cancel at the unanswered question: back to the test, nothing written or opened.
    answerBoxes({fw::kAnswerCancel});
    // The handler is called directly because the button is not visible in a test.
    test.btnqStudy_MouseDown(0, 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Not all questions answered!");
    EXPECT_EQ(boxes()[0].text, "You have not answered all questions.\nDo you want to display the "
                               "study guide anyway?");
    EXPECT_EQ(boxes()[0].code, 33);
    EXPECT_EQ(plainOf(file), kHeader + kOldRecord);
    EXPECT_TRUE(fakes->urlOpener->shown.empty());
    EXPECT_FALSE(test.AlreadySaved);
    // OK: scored and recorded once, and the test's own page opens.
    answerBoxes({fw::kAnswerOK});
    test.btnqStudy_MouseDown(0, 0);
    // The answer cleared earlier is still missing, so the record says 2 of 3.
    EXPECT_EQ(plainOf(file), kHeader + kOldRecord + "Chapter 1 Test|3/4/09|10:15 AM|2|3|66.67%|");
    ASSERT_EQ(fakes->urlOpener->shown.size(), 1u);
    EXPECT_TRUE(fakes->urlOpener->shown[0].ends_with("/study.htm")) << fakes->urlOpener->shown[0];
    EXPECT_TRUE(isOpen()) << "the page opens beside the test, which goes on";
    test.Close();
    EXPECT_EQ(plainOf(file), kHeader + kOldRecord + "Chapter 1 Test|3/4/09|10:15 AM|2|3|66.67%|")
        << "closing adds no second record";
}

TEST_F(TimedTestWindow, TheLimitUnderAnOpenBoxEndsTheTestWhenTheBoxReturns) {
    // Cancel would normally return to the test and OK would end it. With the limit reached
    // meanwhile, both must lead to the same boxes and a single record.
    for (const int answer : {fw::kAnswerCancel, fw::kAnswerOK}) {
        const std::string file = goodFile();
        TimedTest& test = open(threeQuestions());
        auto asking = std::make_shared<BoxesWithAStep>();
        asking->answer = answer;
        // Runs under the first box, in the middle of Check. The 30 minutes are the whole limit of
        // this test, so one tick is enough to reach it.
        asking->whileOpen = [this, &test] {
            tickAfter(test, 30 * kMinute);
            EXPECT_TRUE(isOpen()) << "the tick only marks the limit while a box is open";
        };
        // Replaces the fixture's boxes for the click, so the titles collect in asking and not in
        // boxes().
        fw::services().setMessageBoxes(asking);
        fw::TestDriver::click(test.btnqCheck());
        EXPECT_FALSE(isOpen()) << answer;
        EXPECT_EQ(asking->titles, (std::vector<std::string>{"Not all questions answered!",
                                                            "Time is up", "Your Results"}));
        // The time is taken from the clock because it moves half an hour per round and is not set
        // back: 10:45 AM in the first, 11:15 AM in the second. A score of zero is written without
        // a digit before the point.
        EXPECT_EQ(plainOf(file), kHeader + kOldRecord + "Chapter 1 Test|3/4/09|" +
                                     fw::Date::now().shortTime() + "|0|3|.00%|");
        // Puts the fixture's boxes back before the next round opens its window.
        fw::services().setMessageBoxes(fakes->messageBoxes);
    }
}

TEST_F(TimedTestWindow, VerdictsOfAClosedTestAndScoringTwice) {
    // With tracking off, scoring is looked at on its own, with no file behind it.
    ModGlobal::TrackFile = "None";
    struct Case {
        std::string question; // also the case's name
        // Two letters of kind, a colon, then the key, which recordOf takes apart by position.
        std::string key;      // the record, from the question's kind and key
        std::string answer;
        bool correct;
        std::string reported;
    };
    // A "~" separates the spellings a short answer accepts, so "front~" also accepts an empty one.
    // Choices are stored as numbers and reported as letters: 2 is B and 3 is C. An answer to an
    // unknown kind counts as wrong and is reported as nothing.
    const std::vector<Case> cases = {
        {"Paris in capitals", "SA:Paris", " PARIS ", true, "PARIS"},
        {"Pari", "SA:Paris", "Pari", false, "Pari"},
        {"either spelling", "SA:colour~color", "COLOR", true, "COLOR"},
        {"a key ending in ~ takes no answer", "SA:front~", "", true, "No answer"},
        {"true/false unanswered", "TF:T", "", false, "No answer"},
        {"true against false", "TF:F", "T", false, "True"},
        {"lower-case kind and key", "tf:t", "T", true, "True"},
        {"3 against 2", "MC:3", "2", false, "B"},
        {"3 against 3", "MC:3", "3", true, "C"},
        {"an unknown kind", "XX:a", "a", false, ""},
        {"Spare", "MC:2", "2", true, "B"},
    };
    // The key's place depends on the kind: seventh field for multiple choice, eighth for
    // true/false, ninth for a short answer. The empty fields keep the S in the tenth for all of
    // them. The kind is written in its own letter case, since one case tests that, and the unknown
    // kind takes the short-answer layout.
    const auto recordOf = [](const Case& c) {
        const std::string kind = c.key.substr(0, 2);
        const std::string key = c.key.substr(3);
        const std::string upper = fw::Uppercase(kind);
        if (upper == "MC")
            return "|" + kind + "|" + c.question + "|Alpha|Beta|Gamma|Delta|" + key + "|||S|";
        if (upper == "TF")
            return "|" + kind + "|" + c.question + "||||||" + key + "||S|";
        return "|" + kind + "|" + c.question + "|||||||" + key + "|S|";
    };
    std::vector<std::string> records;
    for (const Case& c : cases)
        records.push_back(recordOf(c));
    TimedTest& test = open(bankText("Chapter 1 Test", records));
    // The questions come shuffled, one of them left out: each case is found by its question.
    ASSERT_EQ(test.qTotal, static_cast<int>(cases.size()) - 1);
    std::vector<const Case*> asked;
    for (int n = 1; n <= test.qTotal; ++n) {
        const auto it = std::find_if(cases.begin(), cases.end(), [&](const Case& c) {
            return c.question == test.question(n).question;
        });
        ASSERT_NE(it, cases.end());
        // Stores the answer directly, without the controls, so its blanks and capitals reach the
        // scoring as they stand in the table.
        test.qyourAnswer[static_cast<std::size_t>(n - 1)] = it->answer;
        // Keeps the cases in the order of the questions, so index i here fits Scored[i] and
        // FAnswer[i] below. The pointers stay good because cases does not change.
        asked.push_back(&*it);
    }
    test.curQ = 4;
    test.EditOK = false;
    // The second round must give the same figures: totals that were not reset would show 20
    // possible points.
    for (int round = 0; round < 2; ++round) {
        test.CalculateScore();
        EXPECT_EQ(test.curQ, 4) << "scoring leaves the question on show";
        for (std::size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(test.Scored[i], asked[i]->correct ? "Correct" : "Incorrect")
                << asked[i]->question;
            EXPECT_EQ(test.FAnswer[i], asked[i]->reported) << asked[i]->question;
        }
        // Counted from the questions actually asked: six of the eleven cases are right, so the
        // score is 50.00% if one of those was left out and 60.00% if not.
        const auto correct =
            std::count_if(asked.begin(), asked.end(), [](const Case* c) { return c->correct; });
        EXPECT_EQ(test.TotalCorrect, correct);
        EXPECT_EQ(test.TotalPossible, 10);
        EXPECT_EQ(test.PercentScore, std::to_string(correct * 10) + ".00%");
    }
    // A question shown after the end carries its verdict in colour.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        // Looks for one known wrong answer in the shuffled order; if it is the one left out, there
        // is nothing to show here.
        if (asked[i]->question != "3 against 2")
            continue;
        test.curQ = static_cast<int>(i) + 1;
        test.ShowQuestion();
        // The comment names the right choice by its letter, C for key 3, not by the number in the
        // bank.
        EXPECT_EQ(test.stComment().Text(), "Incorrect! You should have answered:  C");
        EXPECT_EQ(test.stComment().TextColor(),
                  std::optional<fw::Color>(fw::Color::rgb(0xFF, 0, 0)));
    }
}

TEST_F(TimedTestWindow, TheRecordWhenTheFileCannotTakeIt) {
    struct Case {
        const char* name;
        // Prepares the file and the tracking setting, and returns the path whose bytes must be the
        // same afterwards.
        std::function<std::string(TimedTestWindow&)> setUp;
        // Whether the result text stays in TestResults although the file did not take it, as it
        // does for the read-only file.
        bool keepsText;
        std::string tail;
    };
    const std::string notSaved = "Your data could not be saved.";
    const std::vector<Case> cases = {
        {"tracking off",
         [](TimedTestWindow& t) {
             const std::string file = t.goodFile();
             ModGlobal::TrackFile = "None";
             return file;
         },
         false, ""},
        {"a read-only file",
         [](TimedTestWindow& t) {
             const std::string file = t.goodFile();
             // The lock goes on after goodFile() has written the content, so the window can still
             // read the header but not add to the file.
             EXPECT_TRUE(fw::FolderItem::fromAbsolutePath(file)->setLocked(true));
             return file;
         },
         true, notSaved},
        {"an empty file",
         [](TimedTestWindow& t) {
             const std::string file = t.scratch.put("empty.tk3", "");
             pointAt(file);
             ModGlobal::TrackFile = file;
             return file;
         },
         false, notSaved},
    };
    for (const Case& c : cases) {
        const std::string file = c.setUp(*this);
        const std::string before = readFileBytes(file);
        // The bar in the title would split the record's fields, so the record is expected with a
        // hyphen in its place.
        TimedTest& test = open(threeQuestions("Chapter 1 | Test"));
        test.Close();
        EXPECT_EQ(readFileBytes(file), before) << c.name;
        EXPECT_EQ(test.TestResults,
                  c.keepsText ? kHeader + kOldRecord + "Chapter 1 - Test|3/4/09|10:15 AM|0|3|.00%|"
                              : "")
            << c.name;
        ASSERT_EQ(boxes().size(), 1u) << c.name;
        EXPECT_TRUE(boxes()[0].text.starts_with(
            "You correctly answered 0 out of 3 questions.\n\nYour score is: .00%\n\n"))
            << c.name;
        EXPECT_TRUE(boxes()[0].text.ends_with(c.tail) ||
                    boxes()[0].text.find(c.tail) != std::string::npos)
            << c.name << ": " << boxes()[0].text;
        boxes().clear();
        // Takes the lock off again, so it does not stand in the way of rewriting or removing the
        // scratch file.
        fw::FolderItem::fromAbsolutePath(file)->setLocked(false);
    }
}

TEST_F(TimedTestWindow, TheResultsExportRoundTripsUnderTheKey) {
    const std::string file = goodFile();
    TimedTest& test = open(threeQuestions());
    answerAll(test, true);
    // From 10:15:30 this leads to 10:22:30, which the report shows as 10:22 AM with 7 minutes. The
    // tick has to come before Close, because it is what brings MinutesUsed up to date.
    tickAfter(test, 7 * kMinute + 500);
    // Takes one right answer away before Close scores the test, which gives the 2 of 3 points in
    // the report.
    test.qyourAnswer[0].clear();
    test.Close();
    const std::string target = scratch.file("export.qvrx");

    // Cancel writes nothing.
    test.SaveEncryptedResults();
    // No reply has been queued for the dialog yet, which stands for the user cancelling it.
    ASSERT_EQ(fakes->fileDialogs->asked.size(), 1u);
    EXPECT_EQ(fakes->fileDialogs->asked[0].title, "Export to QVRX file.");
    EXPECT_FALSE(std::filesystem::exists(target));

    fakes->fileDialogs->replies.push_back(target);
    // Drops the results box that Close showed, so that the one box counted below is the export's
    // own.
    boxes().clear();
    test.SaveEncryptedResults();
    const std::string text = readFileBytes(target);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "one line, no line end";
    const auto report = assessment::readExportFile(text, "Precipitation Isobaric");
    ASSERT_TRUE(report);
    EXPECT_EQ(*report, "Name: Ann Lee\nStudent ID: 12345\nSection: B 2\nTest: Chapter 1 Test\n"
                       "Date and time: 3/4/09 10:22 AM\nMinutes: 7\nResults: 2 of 3 points\n"
                       "Score: 66.67%");
    // A wrong key has to give no report at all, rather than garbled text.
    EXPECT_FALSE(assessment::readExportFile(text, "Another Password"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Your encrypted results have been saved as:\n" + target +
                                   "\n\nAttach that file to an e-mail or otherwise send it to "
                                   "your instructor.");
    (void)file;
}

TEST(ResultsExport, TheFileNameTakesHyphensForBlanksAndSlashes) {
    // A plain TEST has no fixture to set the time zone, so it is set here and reset at the end;
    // the date in the name depends on it.
    fw::Date::setTestTimeZone("UTC");
    const fw::Date when = fw::Date::fromSecondsSinceEpoch(kMoment);
    struct Case {
        std::string tracking;
        std::string title;
        std::string name;
    };
    // First name, last name, number, title and date are joined by underscores, and hyphens replace
    // blanks and slashes inside them, so 12/345 becomes 12-345 and 3/4/09 becomes 3-4-09. The
    // section is left out. Without tracking text the three name parts are empty, and only their
    // three underscores stand before the title.
    const std::vector<Case> cases = {
        {"|Ann|Lee|12345|B2|", "Chapter 1 Test", "Ann_Lee_12345_Chapter-1-Test_3-4-09.QVRX"},
        {"|Mary Ann|Lee|12/345|B2|", "Midterm", "Mary-Ann_Lee_12-345_Midterm_3-4-09.QVRX"},
        {"", "Final", "___Final_3-4-09.QVRX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assessment::exportFileName({c.tracking, c.title, 0, 0, 0, ""}, when), c.name);
    // A test that was not scored still gives a full report, with zero points and nothing after the
    // score's label.
    const std::string unscored = assessment::exportReport({"", "Final", 0, 0, 0, ""}, when);
    EXPECT_TRUE(unscored.ends_with("Results: 0 of 0 points\nScore: ")) << unscored;
    fw::Date::setTestTimeZone("");
}

} // namespace
