#pragma once

// The common part of the button kinds (push, check, radio and bevel buttons): a caption with an
// "&" mnemonic and, for the kinds that have one, the checked state. Wraps QAbstractButton.

#include "framework/ui/Control.h"

namespace fw {

class Button : public Control {
public:
    std::string Text() const override;
    void setText(const std::string& caption) override;

protected:
    // Takes the kind's button widget and raises Action on each click of the user (or click()).
    Button(std::string kind, QWidget* button);
    bool checked() const;
    void setChecked(bool on);
    // A click of the user: raises Action (radio buttons first clear their group).
    virtual void clicked();
};

} // namespace fw
