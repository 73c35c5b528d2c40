#pragma once

// The hot-link list window "RuzOzeve" of authoring mode. It stands beside the book window while
// authoring mode is on and lists the page's hot-link records in lbHot, one row each: "#" (the
// row's number from 1), "Type", "Left", "Top", "Width", "Height" (page-canvas pixels) and
// "Link", plus two cells that are kept with the row but neither shown nor saved (the record's
// seventh field, and one spare). The page loader fills it, the authoring drawing adds and
// re-draws rows, the outlines and the answer fields of the page follow it.
//
// A click on a row makes it the current record (its outline highlighted); a re-draw of a row's
// rectangle can be requested for the next rectangle drawn on the page.

#include "authoring/AuthoringPage.h"

#include "framework/Window.h"

#include <memory>
#include <string>

namespace fw {
class BevelButton;
class ListBox;
} // namespace fw

namespace authoring {

class HotList : public fw::Window {
public:
    HotList();
    ~HotList() override;

    // Columns of lbHot: the seven shown, then the two kept cells.
    static constexpr int kShownColumns = 7;
    static constexpr int kColumns = 9;

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;

    fw::ListBox* lbHot() const;
    fw::BevelButton* bbRedraw() const;

    // The number of the selected row (row index + 1); 0 for none.
    int curHotRow = 0;

    // The book window whose page the list holds; every reach through hotList(page) sets it.
    void attachPage(AuthoringPage& page);
    // Null once that window is gone.
    AuthoringPage* page() const;

    bool lbHot_CellClick(int row, int column);
    // Requests the re-draw of the selected row (the Redraw button).
    void bbRedraw_Action();
    // Requests that the next rectangle drawn on the page replace row `row`'s rectangle.
    void requestRedraw(int row);

    // Lays one answer field over the page for each "TXT", "TXTB" and "TXTC" row (the n-th row of
    // a question in field n, n below 20), showing the row's link; hides the others.
    void ShowAnswersInTextBoxes();

private:
    AuthoringPage* page_ = nullptr;
    std::weak_ptr<fw::Window> pageWindow_;
};

// The hot-link list window, built (hidden) on the first reach; it lists the page's records of
// that book window.
HotList& hotList(AuthoringPage& page);
// The window while it is open; never builds one.
HotList* hotListIfOpen();

// The list window's title after a page's records are loaded: "RuzOzeve" for a project book whose
// hot links lie in the hot-link volume, else the page's hot-link file name.
std::string hotListTitleFor(const std::string& pageFileName);

} // namespace authoring
