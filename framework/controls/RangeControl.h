#pragma once

// The common part of scroll bars and sliders: Minimum, Maximum and Value as the program set
// them. The control keeps the given Minimum and Maximum even when Maximum is below Minimum (a
// page that fits its view); Value then stays at Minimum. ValueChanged runs whenever Value
// changes, by the user or by code (setting the value it already has raises nothing). Live
// scrolling is off: a dragged thumb reports its value when released. Wraps QAbstractSlider.

#include "framework/ui/Control.h"

namespace fw {

class RangeControl : public Control {
public:
    ~RangeControl() override;

    int Minimum() const;
    void setMinimum(int value);
    int Maximum() const;
    void setMaximum(int value);
    int Value() const;
    // Clamped to Minimum..Maximum (to Minimum when Maximum is below it).
    void setValue(int value);
    int LineStep() const;
    void setLineStep(int step);
    int PageStep() const;
    void setPageStep(int step);
    bool LiveScroll() const;
    void setLiveScroll(bool on);

    std::function<void()> onValueChanged;

    fw::Value dumpValue() const override { return std::int64_t(Value()); }

    struct RangeImpl;

protected:
    // kind names the control; the widget is the kind's QAbstractSlider.
    RangeControl(std::string kind, QWidget* slider);

private:
    std::unique_ptr<RangeImpl> r_;
    void apply();
};

} // namespace fw
