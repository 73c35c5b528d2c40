#include "framework/controls/BevelButton.h"

#include <QToolButton>

namespace fw {

namespace {
// Once down, a click leaves it down; only the program releases it.
class StickyButton : public QToolButton {
protected:
    void nextCheckState() override { setChecked(true); }
};

QToolButton* button(const Control* c) {
    return static_cast<QToolButton*>(c->widget());
}
} // namespace

BevelButton::BevelButton() : Control("BevelButton") {
    auto* b = new StickyButton;
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QObject::connect(b, &QToolButton::clicked, [this] { raise(onAction); });
    adopt(b);
}

std::string BevelButton::Text() const {
    return button(this) ? button(this)->text().toStdString() : std::string();
}

void BevelButton::setText(const std::string& caption) {
    if (button(this))
        button(this)->setText(QString::fromStdString(caption));
}

bool BevelButton::Value() const {
    return button(this) && button(this)->isChecked();
}

void BevelButton::setValue(bool down) {
    if (button(this))
        button(this)->setChecked(down);
}

fw::Value BevelButton::dumpValue() const {
    return Value();
}

} // namespace fw
