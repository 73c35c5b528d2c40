#pragma once

// The keyword rows of the book description: book settings, the chapter table and the book
// menus. The second pass of the description reader hands each row of the working table to
// applyDescriptionRow, which runs the one handler whose key equals the row's key.

#include "book/BookReading.h"

#include <cstdint>
#include <string>

namespace book {

// One reading of the book description, as far as the keyword handlers need it.
struct DescriptionReading {
    BookReading& pages;
    int row = 0;                     // the row being applied
    std::int32_t pageLimit = 0;      // LastPage as the first pass left it
    std::int32_t highestChapter = 0; // largest chapter number of this reading's chapter rows
    std::int32_t lastChapter = 0;    // chapter number of the chapter row applied last
    int nextSubItemIndex = 0;        // index of the next chapter sub-item (0: none made yet)

    // Cell k of the current row ("" when the row did not fill it).
    std::string cell(int column) const { return pages.lbDat.Cell(row, column); }
};

// Applies the current row; false when its key is none of the description's keywords.
bool applyDescriptionRow(DescriptionReading& reading);

// The colour of a PAGEBACKCOLOR value: "&hRRGGBB", "&cRRGGBB", "#RRGGBB" or six hex digits;
// false for any other text (the window keeps its colour).
bool parseColour(const std::string& text, std::uint32_t& rgb);

} // namespace book
