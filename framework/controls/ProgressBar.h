#pragma once

// A progress bar: Value out of Maximum; a Value of -1 shows the busy animation. Wraps
// QProgressBar.

#include "framework/ui/Control.h"

namespace fw {

class ProgressBar : public Control {
public:
    ProgressBar();

    int Value() const { return value_; }
    void setValue(int value);
    int Maximum() const { return maximum_; }
    void setMaximum(int value);
    bool isBusy() const { return value_ < 0; }

    fw::Value dumpValue() const override { return std::int64_t(value_); }

private:
    int value_ = 0;
    int maximum_ = 100;
    void apply();
};

} // namespace fw
