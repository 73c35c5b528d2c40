#pragma once

// What the book window does not own yet and the book-file readers need: its hidden tables
// (lbTitles, lbDat, lbVidInfo) and the menu bar, held here until the window builds its own
// controls and shows the framework's menu bar; then the window's view points at those instead.

#include "book/CellTable.h"
#include "book/ReaderMenus.h"

#include <functional>
#include <string>

namespace book {

struct BookWindowStandIns {
    MemoryCellTable lbTitles{1};
    MemoryCellTable lbDat{17};
    MemoryCellTable lbVidInfo{2};
    MenuModel menus;
    // Message boxes of the readers (OK button only); by default written to standard error.
    std::function<void(const std::string& text, const std::string& title)> showMessage;
};

BookWindowStandIns& bookWindowStandIns();

} // namespace book
