/*
 * Drives a QTimer from the mode, the period and the enabled state, and turns its timeouts into the
 * Action. The setters end in restart(), which stops the timer and starts it again only if the
 * control is alive, enabled and has a mode; fire() handles each timeout. Once windowClosed() has
 * set dead, no later call starts the timer again.
 */
#include "framework/ui/Timer.h"

#include "framework/ui/Window.h"

#include <QTimer>

namespace fw {

struct Timer::TimerImpl {
    QTimer timer;
    int mode = kOff;
    int period = 1000;
    bool inAction = false;
    bool dead = false;
};

Timer::Timer() : Control("Timer"), t_(std::make_unique<TimerImpl>()) {
    t_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&t_->timer, &QTimer::timeout, [this] { fire(); });
}

Timer::~Timer() = default;

int Timer::Mode() const {
    return t_->mode;
}

void Timer::setMode(int mode) {
    t_->mode = (mode == kSingle || mode == kMultiple) ? mode : kOff;
    restart();
}

int Timer::Period() const {
    return t_->period;
}

void Timer::setPeriod(int ms) {
    t_->period = std::max(ms, 1);
    restart();
}

void Timer::setEnabled(bool on) {
    Control::setEnabled(on);
    restart();
}

void Timer::Reset() {
    restart();
}

bool Timer::isRunning() const {
    return t_->timer.isActive();
}

Value Timer::dumpValue() const {
    return std::int64_t(t_->mode);
}

bool Timer::eventsAllowed() const {
    const Window* w = window();
    return !t_->dead && (!w || (!w->isBuilding() && !w->isClosed()));
}

void Timer::windowClosed() {
    t_->dead = true;
    t_->timer.stop();
}

void Timer::restart() {
    t_->timer.stop();
    if (t_->dead || t_->mode == kOff || !Enabled())
        return;
    t_->timer.setSingleShot(t_->mode == kSingle);
    t_->timer.start(t_->period);
}

void Timer::fire() {
    if (t_->inAction)
        return;
    // The mode goes to off before the Action runs, so a handler that sets it again keeps its
    // setting.
    if (t_->mode == kSingle) {
        t_->mode = kOff;
        t_->timer.stop();
    }
    t_->inAction = true;
    raise(onAction);
    t_->inAction = false;
}

} // namespace fw
