#include "framework/controls/PushButton.h"

#include <QPushButton>

namespace fw {

PushButton::PushButton() : Control("PushButton") {
    auto* b = new QPushButton;
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, [this] { raise(onAction); });
    adopt(b);
}

std::string PushButton::Text() const {
    auto* b = static_cast<QPushButton*>(widget());
    return b ? b->text().toStdString() : std::string();
}

void PushButton::setText(const std::string& caption) {
    if (auto* b = static_cast<QPushButton*>(widget()))
        b->setText(QString::fromStdString(caption));
}

void PushButton::Push() {
    if (auto* b = static_cast<QPushButton*>(widget()))
        b->click();
}

} // namespace fw
