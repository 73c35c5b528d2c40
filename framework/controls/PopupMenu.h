#pragma once

// A pop-up menu control: a list of rows, one of them chosen (ListIndex, -1 none); Text is the
// chosen row's text. Change runs when the chosen row changes, by the user or by code. Wraps a
// non-editable QComboBox. ComboBox builds on it.

#include "framework/ui/Control.h"

namespace fw {

class PopupMenu : public Control {
public:
    PopupMenu();
    ~PopupMenu() override;

    virtual void AddRow(const std::string& text);
    virtual void InsertRow(int row, const std::string& text);
    // A row outside the list is an OutOfBoundsError.
    virtual void RemoveRow(int row);
    virtual void DeleteAllRows();
    int ListCount() const;
    // The text of a row (OutOfBoundsError outside the list).
    std::string List(int row) const;
    int ListIndex() const;
    // -1 chooses none; another index outside the list is an OutOfBoundsError.
    void setListIndex(int row);
    std::string Text() const override;
    // Chooses the first row with that text (ignoring case), none when there is none.
    void setText(const std::string& text) override;

    std::function<void()> onChange;

    Value dumpValue() const override;
    std::vector<std::vector<std::string>> dumpRows() const override;

protected:
    PopupMenu(std::string kind, bool editable);
    struct PopupImpl;
    std::unique_ptr<PopupImpl> p_;
    void checkRow(int row, const char* what) const;
};

} // namespace fw
