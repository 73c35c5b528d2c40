/*
 * Keeps Minimum, Maximum and Value in its own RangeImpl and mirrors them into a QAbstractSlider.
 * Changes from code go through setValue, which clamps, stores, updates the slider and then raises
 * onValueChanged; the user's moves arrive by the slider's signal. The steps and the tracking flag
 * live in the slider alone, so without a widget they read as 0 or false.
 */
#include "framework/controls/RangeControl.h"

#include <QAbstractSlider>
#include <QSignalBlocker>

#include <algorithm>

namespace fw {

namespace {
// The control's slider; null once its window's widgets are gone.
QAbstractSlider* slider(const Control* c) {
    return static_cast<QAbstractSlider*>(c->widget());
}
} // namespace

struct RangeControl::RangeImpl {
    int minimum = 0;
    int maximum = 100;
    int value = 0;

    // std::clamp needs an upper bound not below the lower one: Minimum 0 and Maximum -40 give 0
    // here, which pins Value to 0.
    int top() const { return std::max(minimum, maximum); }
};

RangeControl::RangeControl(std::string kind, QWidget* slider)
    : Control(std::move(kind)), r_(std::make_unique<RangeImpl>()) {
    auto* s = static_cast<QAbstractSlider*>(slider);
    s->setTracking(false);
    adopt(s);
    apply();
    // The user moved it (code changes go through setValue, with the signal blocked).
    QObject::connect(s, &QAbstractSlider::valueChanged, s, [this](int v) {
        if (v == r_->value)
            return;
        r_->value = v;
        raise(onValueChanged);
    });
}

RangeControl::~RangeControl() = default;

void RangeControl::apply() {
    QAbstractSlider* s = slider(this);
    if (!s)
        return;
    // setRange can move the slider's value by itself; blocked, that does not come back as a move
    // by the user.
    QSignalBlocker block(s);
    s->setRange(r_->minimum, r_->top());
    s->setValue(r_->value);
}

int RangeControl::Minimum() const {
    return r_->minimum;
}

void RangeControl::setMinimum(int value) {
    r_->minimum = value;
    // Setting the old value again clamps it to the new range: at Value 20 a Minimum of 30 moves it
    // to 30 and raises onValueChanged, while a Value of 50 stays and raises nothing.
    setValue(r_->value);
}

int RangeControl::Maximum() const {
    return r_->maximum;
}

void RangeControl::setMaximum(int value) {
    r_->maximum = value;
    setValue(r_->value);
}

int RangeControl::Value() const {
    return r_->value;
}

void RangeControl::setValue(int value) {
    value = std::clamp(value, r_->minimum, r_->top());
    const bool changed = value != r_->value;
    r_->value = value;
    apply();
    if (changed)
        raise(onValueChanged);
}

int RangeControl::LineStep() const {
    return slider(this) ? slider(this)->singleStep() : 0;
}

void RangeControl::setLineStep(int step) {
    if (slider(this))
        slider(this)->setSingleStep(step);
}

int RangeControl::PageStep() const {
    return slider(this) ? slider(this)->pageStep() : 0;
}

void RangeControl::setPageStep(int step) {
    if (slider(this))
        slider(this)->setPageStep(step);
}

bool RangeControl::LiveScroll() const {
    return slider(this) && slider(this)->hasTracking();
}

void RangeControl::setLiveScroll(bool on) {
    if (slider(this))
        slider(this)->setTracking(on);
}

} // namespace fw
