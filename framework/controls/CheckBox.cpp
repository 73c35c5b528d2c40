#include "framework/controls/CheckBox.h"

#include <QCheckBox>

namespace fw {

namespace {
QCheckBox* box(const Control* c) {
    return static_cast<QCheckBox*>(c->widget());
}
} // namespace

CheckBox::CheckBox() : Control("CheckBox") {
    auto* b = new QCheckBox;
    QObject::connect(b, &QCheckBox::clicked, [this] { raise(onAction); });
    adopt(b);
}

std::string CheckBox::Text() const {
    return box(this) ? box(this)->text().toStdString() : std::string();
}

void CheckBox::setText(const std::string& caption) {
    if (box(this))
        box(this)->setText(QString::fromStdString(caption));
}

bool CheckBox::Value() const {
    return box(this) && box(this)->isChecked();
}

void CheckBox::setValue(bool checked) {
    if (box(this))
        box(this)->setChecked(checked);
}

fw::Value CheckBox::dumpValue() const {
    return Value();
}

} // namespace fw
