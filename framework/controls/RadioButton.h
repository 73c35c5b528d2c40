#pragma once

// A radio button. Buttons form a group by their parent (the window, a group box, a panel), or
// by a group name the program gives (arrays that span two parents). Checking one clears the
// others of its group; setting Value false clears a checked one, so a whole group can be
// cleared; a click on a checked button leaves it checked. Action runs when the user checks it;
// setting Value from code raises nothing. Wraps QRadioButton with the grouping done here.

#include "framework/controls/Button.h"

namespace fw {

class RadioButton : public Button {
public:
    RadioButton();
    bool Value() const { return checked(); }
    void setValue(bool on);
    // Groups this button with every one that has the same name, whatever their parents.
    void setGroup(const std::string& name) { group_ = name; }
    const std::string& group() const { return group_; }
    // The buttons of its group, itself included.
    std::vector<RadioButton*> groupMembers() const;
    fw::Value dumpValue() const override { return Value(); }
    // On the circle, which alone takes clicks when the caption is short.
    Point clickPoint() const override { return {8, Height() / 2}; }

protected:
    void clicked() override;

private:
    void clearOthers();
    std::string group_;
};

} // namespace fw
