#pragma once

// A check box: caption, Value, Action when the user clicks it. Setting Value from code raises
// nothing (the program calls its handler itself where it wants one). Wraps QCheckBox.

#include "framework/controls/Button.h"

namespace fw {

class CheckBox : public Button {
public:
    CheckBox();
    bool Value() const { return checked(); }
    void setValue(bool on) { setChecked(on); }
    fw::Value dumpValue() const override { return Value(); }
    // On the box, which alone takes clicks when the caption is short.
    Point clickPoint() const override { return {8, Height() / 2}; }
};

} // namespace fw
