// The timed test road through the real program on a copy of the sample book: a tracking file
// created from the File menu, the chapter 1 test taken from the tool bar (Yes to start), checked
// with its last question unanswered (OK), then the midterm (90 minutes) left with Close (OK).
// A second road lets the chapter test run out of time on the script's clock and quits in the
// middle of the final. Every ending leaves one record, which the cipher tool unscrambles.
#include "DumpText.h"
#include "SampleBookRun.h"

#include "framework/text/Strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kChapterTest = "Chapter 1 Test: The Atmosphere";
const std::string kMidterm = "Midterm: Chapters 1 and 2";
const std::string kFinal = "Final Examination";
const std::string kHeader = "|Ann|Lee|S42|B2|";

class TimedTestRoad : public SampleBookRun {
protected:
    void SetUp() override {
        SampleBookRun::SetUp();
        fs::create_directories(root / "files");
    }
    std::string trackingPath() const { return (root / "files/tracking-S42.tk3").string(); }
    // The record's last three fields as the dump's last results box tells them ("7|11|63.64%|").
    static std::string lastResults(const std::string& dump) {
        const std::string said = "You correctly answered ";
        const std::size_t at = dump.rfind(said);
        if (at == std::string::npos)
            return "(no results box)";
        const std::size_t n = at + said.size();
        const std::string correct = dump.substr(n, dump.find(' ', n) - n);
        const std::size_t of = dump.find(" out of ", n) + 8;
        const std::string possible = dump.substr(of, dump.find(' ', of) - of);
        const std::size_t score = dump.find("Your score is: ", of) + 15;
        return correct + "|" + possible + "|" + dump.substr(score, dump.find('\\', score) - score) +
               "|";
    }

    // The tracking file created from the File menu, then page 2 (chapter 1) on show.
    std::string trackingFileSteps() const {
        return newTrackingFileSteps(trackingPath()) + "type Pages.efPage \"2\\r\"\n" +
               pageShownSteps(8);
    }
    // Starts a test from a tool-bar button, answering Yes to the start question.
    static std::string startSteps(const std::string& button) {
        return "answer 6\nclick Pages." + button + "\nwaitfor Test.btnqCheck 10000\n";
    }
};

TEST_F(TimedTestRoad, TheChapterTestIsCheckedAndTheMidtermClosed) {
    std::string script = trackingFileSteps() + startSteps("btnTest") + dumpStep("t1-open");
    // Questions 1 to 10 get an answer in every kind of control (only the kind on show is
    // stored); question 11 none.
    for (int question = 1; question <= 10; ++question)
        script += "click Test.rbMC(2)\nclick Test.rbTrue\ntype Test.efSA \"isobar\"\n"
                  "click Test.btnqNext\n";
    script += "answer 1\nclick Test.btnqCheck\nwaitgone Test\n" + dumpStep("t2-checked") +
              startSteps("btnMidterm") + dumpStep("m1-open") +
              "click Test.rbMC(1)\nclick Test.rbTrue\ntype Test.efSA \"troposphere\"\n"
              "click Test.btnqNext\n" +
              dumpStep("m2-answered") + "answer 1\nclick Test.btnqClose\nwaitgone Test\n" +
              dumpStep("m3-closed") + "quit\n";
    const ProgramOutcome outcome = run("timed-test.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string opened = dump("t1-open");
    EXPECT_EQ(state(opened, "Test.qTotal"), "11");
    EXPECT_EQ(state(opened, "Test.MaxMinutes"), "30");
    EXPECT_EQ(state(opened, "Test.MinutesUsed"), "0");
    EXPECT_EQ(state(opened, "Test.EditOK"), "true");
    EXPECT_EQ(state(opened, "Pages.PollTimer.Enabled"), "false");
    EXPECT_TRUE(has(opened, "\"title\": \"" + kChapterTest + "\"")) << opened;
    EXPECT_TRUE(has(opened, "Do you want to start this test?"));
    // The test's own option rows, wherever the question on show put them: each radio button at
    // its box's left and 3 below its top (the third row's 2 below), 30 x 20; each text 46 right
    // and 2 below, 654 x 40. And its two sockets.
    const std::string test = roaddump::windowIn(opened, "Test");
    for (int i = 1; i <= 4; ++i) {
        using roaddump::controlIn;
        using roaddump::shownOf;
        const roaddump::Shown box = shownOf(controlIn(test, "MCBox", i));
        const roaddump::Shown radio = shownOf(controlIn(test, "rbMC", i));
        const roaddump::Shown text = shownOf(controlIn(test, "rbMCText", i));
        EXPECT_EQ(box.left, 20) << i;
        EXPECT_EQ(radio.left - box.left, 0) << i;
        EXPECT_EQ(radio.top - box.top, i == 3 ? 2 : 3) << i;
        EXPECT_EQ(radio.width, 30) << i;
        EXPECT_EQ(radio.height, 20) << i;
        EXPECT_EQ(text.left - box.left, 46) << i;
        EXPECT_EQ(text.top - box.top, 2) << i;
        EXPECT_EQ(text.width, 654) << i;
        EXPECT_EQ(text.height, 40) << i;
    }
    for (const char* socket : {"HTTPSocket1", "HTTPSocket2"})
        EXPECT_TRUE(has(roaddump::controlIn(test, socket), "\"kind\": \"HTTPSocket\"")) << socket;

    // Scored when it closed; the state is gone with the window, the boxes remain.
    const std::string checked = dump("t2-checked");
    EXPECT_EQ(state(checked, "Test.qTotal"), "null");
    EXPECT_EQ(state(checked, "Pages.PollTimer.Enabled"), "true");
    EXPECT_TRUE(has(checked, "Not all questions answered!"));
    EXPECT_TRUE(has(checked, "Your data has been saved in:" + trackingPath()));

    const std::string midterm = dump("m1-open");
    EXPECT_EQ(state(midterm, "Test.MaxMinutes"), "90");
    EXPECT_EQ(state(midterm, "Test.qTotal"), "23");
    EXPECT_TRUE(has(midterm, "\"title\": \"" + kMidterm + "\""));
    EXPECT_TRUE(has(midterm, "\"text\": \"90\"")) << "the count-down shows 90 minutes";

    const std::string closed = dump("m3-closed");
    EXPECT_TRUE(has(closed, "About to exit"));
    EXPECT_EQ(state(closed, "Test.qTotal"), "null");

    // One record each, with the totals of its results box.
    const std::string chapterResults = lastResults(checked);
    EXPECT_TRUE(chapterResults.find("|11|") != std::string::npos) << chapterResults;
    const std::string midtermResults = lastResults(closed);
    EXPECT_TRUE(midtermResults.find("|23|") != std::string::npos) << midtermResults;
    EXPECT_EQ(unscrambled(trackingPath()), kHeader + kChapterTest + "|3/4/09|10:15 AM|" +
                                               chapterResults + kMidterm + "|3/4/09|10:15 AM|" +
                                               midtermResults);
}

TEST_F(TimedTestRoad, TheTimeRunsOutAndQuittingMidTestStillRecords) {
    const std::string script = trackingFileSteps() + startSteps("btnTest") +
                               "click Test.rbMC(2)\nclick Test.btnqNext\n"
                               "clock +1801\nwaitgone Test 5000\n" +
                               dumpStep("r1-timed-out") + startSteps("btnFinal") +
                               dumpStep("r2-final") + "quit\n";
    const ProgramOutcome outcome = run("timed-out.script", script);
    ASSERT_FALSE(outcome.timedOut) << outcome.errors;
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    const std::string timedOut = dump("r1-timed-out");
    EXPECT_FALSE(has(timedOut, "About to exit")) << "the limit asks nothing";
    // It says the time is up, then shows the results.
    const std::size_t timeUp = timedOut.find("\"The 30 minutes of this test are up, and the test "
                                             "has ended.");
    const std::size_t results = timedOut.find("Your data has been saved in:" + trackingPath());
    ASSERT_NE(timeUp, std::string::npos);
    ASSERT_NE(results, std::string::npos);
    EXPECT_LT(timeUp, results);
    EXPECT_TRUE(has(timedOut, "\"title\": \"Time is up\""));
    const std::string final = dump("r2-final");
    EXPECT_EQ(state(final, "Test.MaxMinutes"), "90");
    EXPECT_EQ(state(final, "Test.qTotal"), "35");

    const std::string plain = unscrambled(trackingPath());
    EXPECT_TRUE(plain.starts_with(kHeader + kChapterTest + "|3/4/09|10:45 AM|")) << plain;
    EXPECT_TRUE(has(plain, kFinal + "|3/4/09|10:45 AM|0|35|.00%|")) << plain;
    EXPECT_EQ(fw::CountFields(plain, "|"), 5 + 6 + 6 + 1) << plain;
}

} // namespace
