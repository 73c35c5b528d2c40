#pragma once

// What the book window does not own yet and the book-file readers need: its hidden tables
// (lbTitles, lbDat, lbVidInfo), held here until the window builds its own list boxes; then the
// window's view points at those instead.

#include "book/CellTable.h"

namespace book {

struct BookWindowStandIns {
    MemoryCellTable lbTitles{1};
    MemoryCellTable lbDat{17};
    MemoryCellTable lbVidInfo{2};
};

BookWindowStandIns& bookWindowStandIns();

} // namespace book
