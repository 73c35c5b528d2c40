#include "media/MovieStrip.h"

#include "framework/controls/Slider.h"
#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Timer.h"
#include "framework/ui/Window.h"

#include <cmath>
#include <limits>

namespace media {

double MoviePlayerStrip::position() const {
    return player_.position();
}

void MoviePlayerStrip::setPosition(double seconds) {
    player_.setPosition(seconds);
}

void MoviePlayerStrip::play() {
    player_.play();
}

void MoviePlayerStrip::stop() {
    player_.stop();
}

namespace {

// A position as the slider shows it: whole seconds, truncated.
int wholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    if (seconds >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

} // namespace

void MovieStrip::timerTick() {
    readerChanges_ = false;
    slider_.setValue(wholeSeconds(player_.position()));
    readerChanges_ = true;
}

void MovieStrip::sliderValueChanged() {
    if (!readerChanges_)
        return;
    timer_.setMode(fw::Timer::kOff);
    player_.setPosition(slider_.Value());
    // Read afresh at every pass: a further change the reader makes meanwhile is waited for too.
    fw::pumpUntil([this] { return player_.position() == double(slider_.Value()); }, seekWaitMs_);
    // The wait lets events run: a window that closed meanwhile has stopped its movie for good.
    if (const fw::Window* window = slider_.window();
        window && (window->isClosing() || window->isClosed()))
        return;
    player_.play();
    timer_.setMode(fw::Timer::kMultiple);
}

bool MovieStrip::sliderPressed() {
    player_.stop();
    return false;
}

bool MovieStrip::startPressed() {
    readerChanges_ = false;
    player_.play();
    return false;
}

bool MovieStrip::pausePressed() {
    readerChanges_ = false;
    player_.stop();
    return false;
}

} // namespace media
