#pragma once

// A radio button. Buttons form a group by their parent (the window, a group box, a panel), or
// by a group name the program gives (arrays that span two parents). Checking one clears the
// others of its group; setting Value false clears a checked one, so a whole group can be
// cleared; a click on a checked button leaves it checked. Action runs when the user checks it;
// setting Value from code raises nothing. Wraps QRadioButton with the grouping done here.

#include "framework/Control.h"

namespace fw {

class RadioButton : public Control {
public:
    RadioButton();
    std::string Text() const override;
    void setText(const std::string& caption) override;
    bool Value() const;
    void setValue(bool checked);
    // Groups this button with every one that has the same name, whatever their parents.
    void setGroup(const std::string& name);
    const std::string& group() const { return group_; }
    // The buttons of its group, itself included.
    std::vector<RadioButton*> groupMembers() const;
    fw::Value dumpValue() const override;
    // On the box, which alone takes clicks when the caption is short.
    Point clickPoint() const override { return {8, Height() / 2}; }

private:
    void clearOthers();
    std::string group_;
};

} // namespace fw
