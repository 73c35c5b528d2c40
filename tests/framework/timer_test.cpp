/*
 * Checks when a timer calls its action, measured in real elapsed time. Each test sets a period and
 * a mode, lets fw::doEvents run the event loop for some milliseconds so that the timer can fire,
 * then looks at what the action's lambda recorded. Counts of repeated firings are held to bounds,
 * not exact numbers, because they depend on how promptly the machine runs.
 */
#include "FrameworkTest.h"

#include "framework/core/EventLoop.h"
#include "framework/ui/Timer.h"

namespace {

using TimerModes = FrameworkTest;

TEST_F(TimerModes, FireOnlyWithAModeAndEnabled) {
    struct Case {
        int mode;
        bool enabled;
        int minFires, maxFires;
        // A firing uses up kSingle, so the mode drops from 1 to 0; while disabled nothing fires
        // and it stays 1.
        int modeAfter;
    };
    for (const Case& c :
         {Case{fw::Timer::kOff, true, 0, 0, 0}, Case{fw::Timer::kSingle, true, 1, 1, 0},
          Case{fw::Timer::kMultiple, true, 3, 20, 2}, Case{fw::Timer::kMultiple, false, 0, 0, 2},
          Case{fw::Timer::kSingle, false, 0, 0, 1}}) {
        fw::Timer t;
        int fires = 0;
        t.onAction = [&] { ++fires; };
        t.setPeriod(10);
        t.setEnabled(c.enabled);
        t.setMode(c.mode);
        // 120 ms holds about 12 periods of 10 ms, hence the loose bounds of 3 and 20 for
        // kMultiple.
        fw::doEvents(120);
        EXPECT_GE(fires, c.minFires) << c.mode << c.enabled;
        EXPECT_LE(fires, c.maxFires) << c.mode << c.enabled;
        EXPECT_EQ(t.Mode(), c.modeAfter) << c.mode << c.enabled;
        EXPECT_EQ(t.Enabled(), c.enabled); // setting Mode never touches Enabled
    }
}

TEST_F(TimerModes, DisablingPausesWithoutChangingTheMode) {
    fw::Timer t;
    int fires = 0;
    t.onAction = [&] { ++fires; };
    t.setPeriod(10);
    t.setMode(fw::Timer::kMultiple);
    t.setEnabled(false);
    fw::doEvents(50);
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(t.Mode(), fw::Timer::kMultiple);
    t.setEnabled(true);
    fw::doEvents(50);
    EXPECT_GT(fires, 0);
}

TEST_F(TimerModes, AnActionThatWaitsIsNeverReentered) {
    fw::Timer t;
    int depth = 0, deepest = 0, fires = 0;
    t.onAction = [&] {
        ++fires;
        deepest = std::max(deepest, ++depth);
        // Eight 5 ms periods pass inside the action; a nested call would raise depth to 2.
        fw::doEvents(40); // ticks come meanwhile
        --depth;
    };
    t.setPeriod(5);
    t.setMode(fw::Timer::kMultiple);
    fw::doEvents(150);
    t.setMode(fw::Timer::kOff);
    EXPECT_GE(fires, 2);
    EXPECT_EQ(deepest, 1);
}

TEST_F(TimerModes, SettingTheModeAgainRestartsThePeriod) {
    // The gaps between restarts are a tenth of the period, so a loaded machine cannot make the
    // timer fire early; the one firing must come a whole period after the last restart.
    fw::Timer t;
    int fires = 0;
    std::int64_t firedAt = 0;
    t.onAction = [&] {
        ++fires;
        firedAt = fw::milliseconds();
    };
    t.setPeriod(1000);
    t.setMode(fw::Timer::kSingle);
    std::int64_t lastRestart = fw::milliseconds();
    for (int i = 0; i < 4; ++i) {
        fw::doEvents(100);
        t.setMode(fw::Timer::kSingle);
        lastRestart = fw::milliseconds();
    }
    EXPECT_EQ(fires, 0);
    EXPECT_TRUE(fw::pumpUntil([&] { return fires > 0; }, 5000));
    EXPECT_EQ(fires, 1);
    // Without restarts the firing would come only about 600 ms after the last one.
    EXPECT_GE(firedAt - lastRestart, 950);
}

} // namespace
