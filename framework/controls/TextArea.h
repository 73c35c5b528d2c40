#pragma once

// A multi-line text field with a vertical scroll bar only (lines wrap at the width). LimitText
// caps the length for everything the user puts in, typed, pasted or dropped: what does not fit
// is cut off (0: no limit). Text set by code is kept whole. TextChange runs for user and code
// changes. Wraps QPlainTextEdit.

#include "framework/ui/Control.h"

namespace fw {

class TextArea : public Control {
public:
    TextArea();
    ~TextArea() override;

    std::string Text() const override;
    void setText(const std::string& text) override;
    // In characters; 0 is no limit.
    int LimitText() const;
    void setLimitText(int limit);
    bool ReadOnly() const;
    void setReadOnly(bool on);
    // The insertion point and the selection, in characters from the start.
    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);
    std::string SelText() const;
    // Replaces the selection, within the limit (as typing does).
    void setSelText(const std::string& text);

    std::function<void()> onTextChange;

    fw::Value dumpValue() const override { return Text(); }

    struct AreaImpl;

private:
    std::unique_ptr<AreaImpl> a_;
};

} // namespace fw
