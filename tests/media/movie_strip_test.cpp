// The strip under a movie on the page: the slider follows the movie, a change the reader makes
// seeks and plays on, the buttons play and pause, and a seek that never lands still ends.
#include "media/MovieStrip.h"

#include "framework/controls/Slider.h"
#include "framework/core/EventLoop.h"
#include "framework/ui/Timer.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A player that records what the strip asks of it and lands a seek as `landing` says.
class RecordingPlayer : public media::StripPlayer {
public:
    double position() const override { return at; }
    void setPosition(double seconds) override {
        calls.push_back("seek " + std::to_string(static_cast<int>(seconds)));
        if (onSeek)
            onSeek();
        at = landing ? landing(seconds) : seconds;
    }
    void play() override { calls.push_back("play"); }
    void stop() override { calls.push_back("stop"); }

    double at = 0;
    std::function<double(double)> landing; // where a seek ends; exactly there when unset
    std::function<void()> onSeek;
    std::vector<std::string> calls;
};

class MovieStrip : public ::testing::Test {
public:
    void SetUp() override {
        slider.setMaximum(100);
        timer.setPeriod(1000);
        timer.setMode(fw::Timer::kMultiple);
        timer.setEnabled(false); // its ticks come from the test
    }
    // The slider moved to `value`, and its value-changed event (a control outside a window
    // raises none of its own).
    void change(int value) {
        slider.setValue(value);
        strip.sliderValueChanged();
    }

    RecordingPlayer player;
    fw::Slider slider;
    fw::Timer timer;
    bool readerChanges = false;
    media::MovieStrip strip{player, slider, timer, readerChanges, 300};
};

TEST_F(MovieStrip, TheSliderFollowsTheMovieWithoutMovingIt) {
    // Before the first tick a change is the program's and moves nothing.
    change(12);
    EXPECT_TRUE(player.calls.empty());

    player.at = 7.9;
    strip.timerTick();
    EXPECT_EQ(slider.Value(), 7); // whole seconds
    EXPECT_TRUE(readerChanges);
    EXPECT_TRUE(player.calls.empty());
    EXPECT_EQ(timer.Mode(), fw::Timer::kMultiple);
}

TEST_F(MovieStrip, AReadersChangeSeeksWithTheTimerPausedAndPlaysOn) {
    strip.timerTick();
    int modeDuringSeek = -1;
    player.onSeek = [&] { modeDuringSeek = timer.Mode(); };
    change(30);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"seek 30", "play"}));
    EXPECT_EQ(modeDuringSeek, fw::Timer::kOff);
    EXPECT_EQ(player.at, 30);
    EXPECT_EQ(timer.Mode(), fw::Timer::kMultiple);
}

TEST_F(MovieStrip, ASeekThatNeverLandsEndsAtItsBoundAndTheSliderFollowsAgain) {
    strip.timerTick();
    // The slider runs past the movie's end: the player stops at 8 seconds.
    player.landing = [](double seconds) { return std::min(seconds, 8.0); };
    change(95);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"seek 95", "play"}));
    EXPECT_EQ(timer.Mode(), fw::Timer::kMultiple);
    strip.timerTick();
    EXPECT_EQ(slider.Value(), 8);
    EXPECT_EQ(player.calls.size(), 2u); // the tick's own change seeks nothing
}

TEST_F(MovieStrip, AChangeDuringASeeksWaitIsWaitedForToo) {
    strip.timerTick();
    // The first seek lands nowhere near; while it waits the reader moves the slider again.
    player.landing = [](double seconds) { return seconds == 20 ? 19.5 : seconds; };
    fw::defer([this] { change(40); }, 20);
    change(20);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"seek 20", "seek 40", "play", "play"}));
    EXPECT_EQ(player.at, 40);
    EXPECT_EQ(timer.Mode(), fw::Timer::kMultiple);
}

TEST_F(MovieStrip, TheButtonsPlayAndPauseAndAChangeBeforeTheNextTickIsIgnored) {
    strip.timerTick();
    EXPECT_FALSE(strip.sliderPressed()); // the slider keeps the press
    EXPECT_FALSE(strip.pausePressed());
    EXPECT_FALSE(readerChanges);
    player.at = 5;
    change(50); // dragged after the pause, before the tick
    EXPECT_EQ(player.calls, (std::vector<std::string>{"stop", "stop"}));
    strip.timerTick();
    EXPECT_EQ(slider.Value(), 5); // back at the movie's position
    EXPECT_FALSE(strip.startPressed());
    EXPECT_EQ(player.calls.back(), "play");
    EXPECT_FALSE(readerChanges);
}

// A window whose close comes while a seek waits (the program's end, the close box): its movie
// stays stopped.
class StripWindow : public fw::Window {
public:
    StripWindow() : fw::Window("StripWindow") {}
    void CreateControls() override { slider = add<fw::Slider>("slMovie"); }
    fw::Slider* slider = nullptr;
};

TEST(MovieStripInAWindow, AWindowClosedDuringASeekPlaysNoMore) {
    auto* window = fw::makeWindow<StripWindow>();
    window->slider->setMaximum(100);
    RecordingPlayer player;
    player.landing = [](double seconds) { return seconds - 1; }; // never lands: the wait runs on
    fw::Timer timer;
    bool readerChanges = false;
    media::MovieStrip strip{player, *window->slider, timer, readerChanges, 3000};
    strip.timerTick();
    fw::defer([window] { window->closeWithoutAsking(false); }, 50);
    bool ended = false;
    // The reader's change, as the slider's own handler makes it.
    fw::defer([&] {
        window->slider->setValue(30);
        strip.sliderValueChanged();
        EXPECT_TRUE(window->isClosed());
        ended = true;
    });
    EXPECT_TRUE(fw::pumpUntil([&ended] { return ended; }, 10000));
    EXPECT_EQ(player.calls, (std::vector<std::string>{"seek 30"}));
}

} // namespace
