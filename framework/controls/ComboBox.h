#pragma once

// An editable combo box: Text is the text in its entry field, which adding or removing rows
// never changes; choosing a row puts the row's text there. KeyDown, mouse and focus events of
// the entry field are the combo's own; its contextual menu is the program's. Typing is never
// completed from the rows and Return never adds a row. Wraps an editable QComboBox.

#include "framework/controls/ContextualMenu.h"
#include "framework/controls/PopupMenu.h"

namespace fw {

class ComboBox : public PopupMenu, public ContextualMenuEvents {
public:
    ComboBox();

    void AddRow(const std::string& text) override;
    void InsertRow(int row, const std::string& text) override;
    void RemoveRow(int row) override;
    void DeleteAllRows() override;
    std::string Text() const override;
    void setText(const std::string& text) override;
    std::string SelText() const;
    void setSelText(const std::string& text);

    // The entry field's text changed, by typing or by code.
    std::function<void()> onTextChange;

    Value dumpValue() const override { return Text(); }

private:
    // Runs a row change, then puts the entry text back as it was.
    template <class F> void keepingText(F&& change);
};

} // namespace fw
