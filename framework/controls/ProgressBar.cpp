/*
 * Stores value and maximum as the program gave them, apart from negatives, and lets apply() fit
 * them to the QProgressBar after each change.
 */
#include "framework/controls/ProgressBar.h"

#include <QProgressBar>

#include <algorithm>

namespace fw {

ProgressBar::ProgressBar() : Control("ProgressBar") {
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    adopt(bar);
    apply();
}

void ProgressBar::setValue(int value) {
    value_ = value < 0 ? -1 : value;
    apply();
}

void ProgressBar::setMaximum(int value) {
    maximum_ = std::max(value, 0);
    apply();
}

void ProgressBar::apply() {
    auto* bar = static_cast<QProgressBar*>(widget());
    if (value_ < 0) {
        bar->setRange(0, 0); // busy
        return;
    }
    bar->setRange(0, maximum_);
    // Only the shown value is capped: 150 of 100 shows full, and raising Maximum to 200 then shows
    // 150.
    bar->setValue(std::min(value_, maximum_));
}

} // namespace fw
