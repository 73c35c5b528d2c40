#pragma once

// What the book window does not own yet and the book-file readers need: its hidden tables
// (lbTitles, lbDat, lbVidInfo), held here until the window builds its own lists; then the
// window's view points at those instead.

#include "book/TableCells.h"
#include "framework/controls/CellTable.h"

namespace book {

struct BookWindowStandIns {
    fw::CellTable lbTitles{1};
    fw::CellTable lbDat{17};
    fw::CellTable lbVidInfo{2};
    TableCellsOf<fw::CellTable> titlesCells{lbTitles};
    TableCellsOf<fw::CellTable> datCells{lbDat};
    TableCellsOf<fw::CellTable> vidInfoCells{lbVidInfo};
};

BookWindowStandIns& bookWindowStandIns();

} // namespace book
