#include "framework/controls/RangeControl.h"

#include <QAbstractSlider>
#include <QSignalBlocker>

#include <algorithm>

namespace fw {

struct RangeControl::RangeImpl {
    QAbstractSlider* slider = nullptr;
    int minimum = 0;
    int maximum = 100;
    int value = 0;

    int top() const { return std::max(minimum, maximum); }
};

RangeControl::RangeControl(std::string kind, QWidget* slider)
    : Control(std::move(kind)), r_(std::make_unique<RangeImpl>()) {
    auto* s = static_cast<QAbstractSlider*>(slider);
    r_->slider = s;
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
    QSignalBlocker block(r_->slider);
    r_->slider->setRange(r_->minimum, r_->top());
    r_->slider->setValue(r_->value);
}

int RangeControl::Minimum() const {
    return r_->minimum;
}

void RangeControl::setMinimum(int value) {
    r_->minimum = value;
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
    return r_->slider->singleStep();
}

void RangeControl::setLineStep(int step) {
    r_->slider->setSingleStep(step);
}

int RangeControl::PageStep() const {
    return r_->slider->pageStep();
}

void RangeControl::setPageStep(int step) {
    r_->slider->setPageStep(step);
}

bool RangeControl::LiveScroll() const {
    return r_->slider->hasTracking();
}

void RangeControl::setLiveScroll(bool on) {
    r_->slider->setTracking(on);
}

} // namespace fw
