/*
 * Hands Button a QPushButton with Qt's default-button roles turned off; Push clicks that widget,
 * so a push from code takes the same signal path as a user's.
 */
#include "framework/controls/PushButton.h"

#include <QPushButton>

namespace fw {

namespace {
QPushButton* makeButton() {
    auto* b = new QPushButton;
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
} // namespace

PushButton::PushButton() : Button("PushButton", makeButton()) {}

void PushButton::Push() {
    if (auto* b = static_cast<QPushButton*>(widget()))
        b->click();
}

} // namespace fw
