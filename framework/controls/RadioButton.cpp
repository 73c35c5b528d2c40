#include "framework/controls/RadioButton.h"

#include "framework/Window.h"

#include <QRadioButton>

namespace fw {

namespace {
// Exclusivity is the group's business; a click never unchecks.
class Radio : public QRadioButton {
protected:
    void nextCheckState() override { setChecked(true); }
};

QRadioButton* radio(const Control* c) {
    return static_cast<QRadioButton*>(c->widget());
}
} // namespace

RadioButton::RadioButton() : Control("RadioButton") {
    auto* r = new Radio;
    r->setAutoExclusive(false);
    QObject::connect(r, &QRadioButton::clicked, [this] {
        clearOthers();
        raise(onAction);
    });
    adopt(r);
}

std::string RadioButton::Text() const {
    return radio(this) ? radio(this)->text().toStdString() : std::string();
}

void RadioButton::setText(const std::string& caption) {
    if (radio(this))
        radio(this)->setText(QString::fromStdString(caption));
}

bool RadioButton::Value() const {
    return radio(this) && radio(this)->isChecked();
}

void RadioButton::setValue(bool checked) {
    if (!radio(this))
        return;
    radio(this)->setChecked(checked);
    if (checked)
        clearOthers();
}

void RadioButton::setGroup(const std::string& name) {
    group_ = name;
}

std::vector<RadioButton*> RadioButton::groupMembers() const {
    std::vector<RadioButton*> out;
    if (!window())
        return {const_cast<RadioButton*>(this)};
    for (Control* c : window()->controls()) {
        auto* r = dynamic_cast<RadioButton*>(c);
        if (!r)
            continue;
        const bool same = group_.empty()
                              ? r->group_.empty() && r->widget() && widget() &&
                                    r->widget()->parentWidget() == widget()->parentWidget()
                              : r->group_ == group_;
        if (same || r == this)
            out.push_back(r);
    }
    return out;
}

void RadioButton::clearOthers() {
    for (RadioButton* r : groupMembers())
        if (r != this && radio(r))
            radio(r)->setChecked(false);
}

fw::Value RadioButton::dumpValue() const {
    return Value();
}

} // namespace fw
