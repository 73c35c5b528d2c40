#pragma once

// A bevel button that stays down when clicked (a sticky toggle) and comes up again when Value is
// set false. Action runs on clicks only, never on Value sets. Wraps a checkable QToolButton.

#include "framework/Control.h"

namespace fw {

class BevelButton : public Control {
public:
    BevelButton();
    std::string Text() const override;
    void setText(const std::string& caption) override;
    bool Value() const;
    void setValue(bool down);
    fw::Value dumpValue() const override;
};

} // namespace fw
