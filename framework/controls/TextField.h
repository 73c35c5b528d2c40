#pragma once

// A one-line text field. TextChange (onTextChange) is raised for the user's edits and, at once,
// for every Text set by code (also when the text does not change). LimitText (0: none) and a
// Mask ("###": digits only, up to three) hold for typing and pasting, but never cut a text the
// program sets. Password, ReadOnly, Border and Alignment as the book-reader uses them; SelStart,
// SelLength and SelText work on the selection. Its contextual menu is the program's (none without
// a ConstructContextualMenu handler). Wraps QLineEdit with a validator.

#include "framework/controls/ContextualMenu.h"
#include "framework/ui/Control.h"

namespace fw {

class TextField : public Control, public ContextualMenuEvents {
public:
    TextField();
    ~TextField() override;

    std::string Text() const override;
    void setText(const std::string& text) override;
    int LimitText() const;
    void setLimitText(int limit);
    // '#' is a digit; other characters stand for themselves. Empty: no mask.
    const std::string& Mask() const;
    void setMask(const std::string& mask);
    void setPassword(bool on);
    void setReadOnly(bool on);
    bool ReadOnly() const;
    void setBorder(bool on);
    // 0 left, 1 centre, 2 right.
    void setAlignment(int align);
    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);
    std::string SelText() const;
    // Replaces the selection (inserts at the cursor when nothing is selected).
    void setSelText(const std::string& text);

    std::function<void()> onTextChange;

    struct FieldImpl;

private:
    std::unique_ptr<FieldImpl> f_;
};

} // namespace fw
