#pragma once

// A static text. Shows its text as plain text (book text with "<" never turns into markup, and
// "&" shows as itself), wraps when Multiline, aligns left, centre or right. Keeps every press,
// so a press on a label never reaches the control under it. Wraps QLabel.

#include "framework/ui/Control.h"

namespace fw {

class Label : public Control {
public:
    enum Align { kLeft = 0, kCenter = 1, kRight = 2 };

    Label();
    std::string Text() const override;
    void setText(const std::string& text) override;
    void setMultiline(bool on);
    bool Multiline() const;
    void setAlignment(int align);
    int Alignment() const;
    // Transparent: the parent shows through (the default); else BackColor fills it.
    void setTransparent(bool on);
    bool Transparent() const;
    // Kept as a flag: selectable text would take the presses the program expects.
    void setSelectable(bool on) { selectable_ = on; }
    bool Selectable() const { return selectable_; }

protected:
    PressPolicy pressPolicy() const override { return PressPolicy::Keep; }

private:
    int align_ = kLeft;
    bool transparent_ = true;
    bool selectable_ = false;
};

} // namespace fw
