// The ways a timed test ends: the count-down reaching its limit (which tells the reader so),
// Check and Close. Each closes the window; closing scores and records.
#include "assessment/TimedTest.h"

#include "framework/controls/Label.h"
#include "framework/controls/ProgressBar.h"
#include "framework/services/Services.h"
#include "framework/ui/Timer.h"

#include <algorithm>

namespace assessment {

namespace {

constexpr int kOkCancelQuestion = 33;
constexpr int kNote = 64;
constexpr std::int64_t kMinuteMs = 60'000;

} // namespace

// Derives the minutes from the clock instead of counting ticks. At 125,000 ms the division gives 2
// whole minutes, so a 30-minute test shows 28. The clamp keeps a clock set back from giving a
// negative count, and a long gap between ticks from passing the limit.
void Test::tmrTest_Action() {
    if (isClosed() || qTotal == 0)
        return;
    const std::int64_t elapsed = fw::services().clock().milliseconds() - countdownStartMs_;
    const auto minutes =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(elapsed / kMinuteMs, 0, MaxMinutes));
    // The timer looks every second but the display changes once a minute, so the label and bar are
    // left alone in between.
    if (minutes != MinutesUsed) {
        MinutesUsed = minutes;
        stMinutesLeft().setText(std::to_string(MaxMinutes - MinutesUsed));
        pbTimer().setValue(MinutesUsed);
    }
    if (MinutesUsed < MaxMinutes)
        return;
    // Stopped before any message appears, so later ticks cannot announce the end twice.
    tmrTest().setMode(fw::Timer::kOff);
    // Under Check's or Close's question the test ends when the box returns.
    if (asking_) {
        timeUp_ = true;
        return;
    }
    endAtTheLimit();
}

void Test::endAtTheLimit() {
    // The window may close while the box is open. The weak handle is tested before isClosed(),
    // since a destroyed window must not be touched.
    const std::weak_ptr<fw::Window> self = handle(this);
    const BoxText box = timeUpBox(MaxMinutes);
    fw::MsgBox(box.text, kNote, box.title);
    if (!self.expired() && !isClosed())
        Close();
}

bool Test::confirm(const BoxText& box) {
    const std::weak_ptr<fw::Window> self = handle(this);
    asking_ = true;
    const int answer = fw::MsgBox(box.text, kOkCancelQuestion, box.title);
    // Returns without resetting asking_, because the object may no longer exist.
    if (self.expired() || isClosed())
        return false;
    asking_ = false;
    if (timeUp_) {
        endAtTheLimit();
        return false;
    }
    return answer == fw::kAnswerOK;
}

bool Test::answersConfirmed(const BoxText& ask) {
    // Stored first, so the answer on screen counts when the list is searched for empty ones.
    SaveAnswers();
    if (!AlreadyPrompted && std::any_of(qyourAnswer.begin(), qyourAnswer.end(),
                                        [](const std::string& answer) { return answer.empty(); })) {
        if (!confirm(ask))
            return false;
    }
    // Also set when every answer was filled in. After a Cancel it stays false, so the next attempt
    // asks again.
    AlreadyPrompted = true;
    return true;
}

bool Test::btnqCheck_MouseDown() {
    if (!answersConfirmed(notAllAnsweredBox(wording_)))
        return false;
    EditOK = false;
    Close();
    return false;
}

bool Test::btnqClose_MouseDown() {
    if (AlreadyPrompted || confirm(exitTestBox()))
        Close();
    return false;
}

} // namespace assessment
