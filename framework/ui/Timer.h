#pragma once

// A timer control. Mode 0 off, 1 single (fires once, Period ms after it was set, then Mode
// turns 0), 2 repeating. Enabled is a separate switch: the timer fires only when Mode is not 0
// and it is enabled; setting Mode never changes Enabled, and disabling pauses without changing
// Mode. Setting Mode or Period (even to the same value) starts the period afresh. The Action
// (onAction) runs on the user-interface thread, also inside waits and under modal windows, and
// never re-enters itself: a tick that comes while the Action still runs is dropped.
// A timer outside any window runs too. Wraps QTimer.

#include "framework/ui/Control.h"

namespace fw {

class Timer : public Control {
public:
    enum Mode { kOff = 0, kSingle = 1, kMultiple = 2 };

    Timer();
    ~Timer() override;

    int Mode() const;
    void setMode(int mode);
    int Period() const;
    void setPeriod(int ms);
    void setEnabled(bool on) override;
    // Starts the period afresh.
    void Reset();
    // Whether a tick is due (Mode not 0 and enabled).
    bool isRunning() const;

    Value dumpValue() const override;

protected:
    bool eventsAllowed() const override;
    void windowClosed() override;

private:
    struct TimerImpl;
    std::unique_ptr<TimerImpl> t_;
    void restart();
    void fire();
};

} // namespace fw
