/*
 * Ties a Qt button to the Control base: clicks come in through one connection, while caption and
 * checked state are read from and written to the widget itself.
 */
#include "framework/controls/Button.h"

#include <QAbstractButton>

namespace fw {

namespace {
QAbstractButton* button(const Control* c) {
    return static_cast<QAbstractButton*>(c->widget());
}
} // namespace

Button::Button(std::string kind, QWidget* widget) : Control(std::move(kind)) {
    auto* b = static_cast<QAbstractButton*>(widget);
    // Qt emits clicked for presses and click(), not for setChecked, so setting the state from code
    // raises no Action.
    QObject::connect(b, &QAbstractButton::clicked, [this] { clicked(); });
    adopt(b);
}

void Button::clicked() {
    raise(onAction);
}

std::string Button::Text() const {
    return button(this) ? button(this)->text().toStdString() : std::string();
}

void Button::setText(const std::string& caption) {
    if (button(this))
        button(this)->setText(QString::fromStdString(caption));
    fitText();
}

bool Button::checked() const {
    return button(this) && button(this)->isChecked();
}

void Button::setChecked(bool on) {
    if (button(this))
        button(this)->setChecked(on);
}

} // namespace fw
