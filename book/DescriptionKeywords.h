#pragma once

// The keyword rows of the book description: book settings, the chapter table and the book
// menus. The second pass of the description reader hands each row of the working table to
// applyDescriptionRow, which runs the one handler whose key equals the row's key.

#include "book/BookReading.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {
class MenuItem;
}

namespace book {

// One reading of the book description, as far as the keyword handlers need it.
struct DescriptionReading {
    BookReading& pages;
    int row = 0;                     // the row being applied
    std::int32_t pageLimit = 0;      // LastPage as the first pass left it
    std::int32_t highestChapter = 0; // largest chapter number of this reading's chapter rows
    std::int32_t lastChapter = 0;    // chapter number of the chapter row applied last
    int nextSubItemIndex = 0;        // index of the next chapter sub-item (0: none made yet)
    // The Contents menu and its chapter items 0 to 22, looked up at the first chapter row (the
    // rows change their texts and add sub-items, never other items).
    bool menuItemsFound = false;
    fw::MenuItem* contentsMenu = nullptr;
    std::array<fw::MenuItem*, 23> chapterItems{};

    // Cell k of the current row ("" when the row did not fill it).
    std::string cell(int column) const { return pages.lbDat.Cell(row, column); }
};

// A row's first cell as its key: upper-cased as the keywords are compared, "" when the cell is
// too long to be any keyword in any letter case (no keyword is empty).
std::string descriptionKey(std::string_view cell);

// Applies the current row, whose key (descriptionKey of its first cell) is given; false when the
// key is none of the description's keywords.
bool applyDescriptionRow(DescriptionReading& reading, const std::string& key);

// The colour of a PAGEBACKCOLOR value: "&hRRGGBB", "&cRRGGBB", "#RRGGBB" or six hex digits;
// false for any other text (the window keeps its colour).
bool parseColour(const std::string& text, std::uint32_t& rgb);

} // namespace book
