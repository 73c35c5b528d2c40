#pragma once

// What page display needs of the book window and the platform layer does not offer yet: the
// hidden glossary list box (lbDefs), the three key-term lists (lstKeyTermsA) and the vertical
// scroll bar (VScroll). Held here until the window builds those controls; then the window's
// forwarding points at them instead.

#include "book/CellTable.h"

#include <array>

namespace book {

struct PageDisplayStandIns {
    MemoryCellTable lbDefs{3};
    std::array<MemoryCellTable, 3> lstKeyTermsA{MemoryCellTable{1}, MemoryCellTable{1},
                                                MemoryCellTable{1}};
    std::array<bool, 3> lstKeyTermsAVisible{false, false, false};
    // The scroll bar as laid out: width 21, range 0-100.
    int scrollValue = 0;
    int scrollWidth = 21;
};

PageDisplayStandIns& pageDisplayStandIns();

} // namespace book
