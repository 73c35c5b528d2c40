/*
 * Keeps at most one button of a group checked, without Qt's own exclusivity. Both a click and
 * setValue(true) clear the other members, which groupMembers() finds afresh among the window's
 * controls, so no group list has to be kept up to date.
 */
#include "framework/controls/RadioButton.h"

#include "framework/ui/Window.h"

#include <QRadioButton>

namespace fw {

namespace {
// Exclusivity is the group's business; a click never unchecks.
class Radio : public QRadioButton {
public:
    Radio() { setAutoExclusive(false); }

protected:
    void nextCheckState() override { setChecked(true); }
};
} // namespace

RadioButton::RadioButton() : Button("RadioButton", new Radio) {}

void RadioButton::clicked() {
    // The others are cleared before the base class handles the click, so what it runs sees the
    // group settled.
    clearOthers();
    Button::clicked();
}

void RadioButton::setValue(bool on) {
    setChecked(on);
    if (on)
        clearOthers();
}

std::vector<RadioButton*> RadioButton::groupMembers() const {
    if (!window())
        return {const_cast<RadioButton*>(this)};
    std::vector<RadioButton*> out;
    for (Control* c : window()->controls()) {
        auto* r = dynamic_cast<RadioButton*>(c);
        if (!r)
            continue;
        const bool sameParent =
            r->widget() && widget() && r->widget()->parentWidget() == widget()->parentWidget();
        // An unnamed button matches only unnamed ones with the same parent widget; a named one
        // matches by name alone.
        const bool same = group_.empty() ? r->group_.empty() && sameParent : r->group_ == group_;
        if (same || r == this)
            out.push_back(r);
    }
    return out;
}

void RadioButton::clearOthers() {
    for (RadioButton* r : groupMembers())
        if (r != this)
            r->setChecked(false);
}

} // namespace fw
