#pragma once

// The search window "Search": every line of the book's search index that holds the text of the
// book window's search field, with its printed page. A click on a row chooses its page
// (ModGlobal.goPageNum) and enables Continue; a double click chooses and closes; Cancel hands
// back 0. With no line to show it closes itself as soon as it is active.

#include "framework/ui/Window.h"

#include <string>

namespace tools {

class BookWindowView;

class Search : public fw::Window {
public:
    explicit Search(const BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    // Places the window, orders its buttons and lists the lines.
    void OpenEvent() override;
    // Closes the window when it lists nothing.
    void ActivateEvent() override;

    // The window lists no line.
    bool empty() const;

private:
    // Hands back the row's page; false when there is no such row.
    bool chooseRow(int row);
    void closeWindow();

    const BookWindowView* book_;
};

} // namespace tools
