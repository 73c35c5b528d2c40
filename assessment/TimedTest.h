#pragma once

// The timed test window "Test": a chapter test, the midterm or the final. It asks questions of
// the bank in ModGlobal.QuizText as the quiz window does (thirty at random in thirty minutes, a
// hundred in ninety when the title names a midterm or a final) and counts the minutes down
// while the student works. However the test ends (Check, Close, the time running out, the close
// box, quitting the program) the window closes, and closing scores the saved answers and adds
// the one result record to the tracking file. There is no review: the Study button stays hidden.
//
// The clock service keeps the time: MinutesUsed is the whole minutes elapsed on it since the
// count-down began, so a late or lost tick never stretches a test. tmrTest only looks at the
// clock every second.

#include "assessment/Quiz.h"
#include "assessment/QuizTexts.h"

#include <cstdint>
#include <string>

namespace fw {
class ProgressBar;
class Timer;
} // namespace fw

namespace assessment {

class Test : public Quiz {
public:
    explicit Test(tools::BookWindowView* book);

    void Layout() override;
    // The quiz's controls (the option rows placed as a test's) and the count-down row:
    // stTimeLeft, stMinutesLeft, pbTimer, tmrTest; and a second socket, HTTPSocket2, which
    // nothing fetches through.
    void CreateControls() override;
    // Loads the button pictures, takes the questions, fixes the time limit, shows question 1 and
    // starts the count-down.
    void OpenEvent() override;
    // Scores the saved answers and records the result (once), then gives the book window its
    // keyboard polling back. A window that had no question records nothing.
    void CloseEvent() override;
    // Once per window: the record through the tracking file's one writer; TestResults keeps the
    // tracking text as rewritten.
    void SaveScore() override;

    // Close: asks before leaving unless Check already confirmed; the test is scored either way.
    bool btnqClose_MouseDown() override;
    // Check: stores the shown answer and, after asking when a question is unanswered, ends the
    // test.
    bool btnqCheck_MouseDown() override;
    // The Study button is hidden in a test; its click (asking first when a question is
    // unanswered) scores and records the test and opens the test's study guide page.
    bool btnqStudy_MouseDown(int x, int y) override;
    // Every second: the minutes used by the clock, the label and bar, and the end at the limit.
    void tmrTest_Action();
    // As HTTPSocket1's handlers: HTTPTransferStatus.
    void HTTPSocket2_Error(std::int32_t code);
    void HTTPSocket2_DownloadComplete(std::int32_t httpStatus);
    // Asks where to save the result as an enciphered ".QVRX" file for the instructor and writes
    // it. Nothing in the program offers it; it serves once the test has been scored and saved.
    void SaveEncryptedResults();

    fw::Timer& tmrTest() const;
    fw::ProgressBar& pbTimer() const;
    fw::Label& stTimeLeft() const;
    fw::Label& stMinutesLeft() const;
    fw::HTTPSocket& HTTPSocket2() const;

    // Whole minutes elapsed since the count-down began, and the limit (30 or 90).
    std::int32_t MinutesUsed = 0;
    std::int32_t MaxMinutes = 0;
    // The tracking text with this test's record added, once SaveScore has read the file.
    std::string TestResults;

    // How often tmrTest looks at the clock.
    static constexpr int kTickMs = 1000;

private:
    // Shows an OK/Cancel question; true for OK. When the limit came while it was open, the test
    // ends as it returns (false); nothing acts on a window that closed meanwhile.
    bool confirm(const BoxText& box);
    // The time is up: the reader is told so, then the window closes (and scores and records).
    void endAtTheLimit();
    // The saved answers, and when a question is unanswered (before the first confirmation) the
    // question `ask` whether to go on: false when the student goes back to the test.
    bool answersConfirmed(const BoxText& ask);

    std::int64_t countdownStartMs_ = 0;
    bool asking_ = false;
    bool timeUp_ = false;
};

} // namespace assessment
