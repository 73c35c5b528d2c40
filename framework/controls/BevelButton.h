#pragma once

// A bevel button that stays down when clicked (a sticky toggle) and comes up again when Value is
// set false. Action runs on clicks only, never on Value sets. Wraps a checkable QToolButton.

#include "framework/controls/Button.h"

namespace fw {

class BevelButton : public Button {
public:
    BevelButton();
    bool Value() const { return checked(); }
    void setValue(bool down) { setChecked(down); }
    fw::Value dumpValue() const override { return Value(); }
};

} // namespace fw
