#pragma once

// A check box: caption, Value, Action when the user clicks it. Setting Value from code raises
// nothing (the program calls its handler itself where it wants one). Wraps QCheckBox.

#include "framework/Control.h"

namespace fw {

class CheckBox : public Control {
public:
    CheckBox();
    std::string Text() const override;
    void setText(const std::string& caption) override;
    bool Value() const;
    void setValue(bool checked);
    fw::Value dumpValue() const override;
    // On the box, which alone takes clicks when the caption is short.
    Point clickPoint() const override { return {8, Height() / 2}; }
};

} // namespace fw
