#pragma once

// The keyword rows of the book description: book settings, the chapter table and the book
// menus. The second pass of the description reader hands each row of the working table to
// applyDescriptionRow, which runs the handler of the keyword the row's key names.

#include "book/BookReading.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // The Contents menu and its chapter items 0 to 22, looked up at the first chapter row, and
    // the items 1 to 6 of the File, Web Links and Help arrays, at the first row of their menu
    // (the rows change their texts and add sub-items, never other items).
    bool menuItemsFound = false;
    fw::MenuItem* contentsMenu = nullptr;
    std::array<fw::MenuItem*, 23> chapterItems{};
    struct BookMenuItems {
        bool found = false;
        std::array<fw::MenuItem*, 6> items{};
    };
    BookMenuItems fileItems{}, webItems{}, helpItems{};
    // The pixel rows ignored because their number lies past what a window can show, one
    // "KEY number" a row.
    std::vector<std::string> ignoredPixelRows{};

    // Cell k of the current row ("" when the row did not fill it).
    std::string cell(int column) const { return pages.lbDat.Cell(row, column); }
    // The same without a copy, valid until the table changes.
    std::string_view cellText(int column) const { return pages.lbDat.cellText(row, column); }
};

// One of the description's keywords, with what its rows do.
struct DescriptionKeyword;

// The keyword a row's first cell names, compared upper-cased; null when the cell names none (no
// keyword is empty). Looked up once per row, for both passes.
const DescriptionKeyword* descriptionKeyword(std::string_view cell);

// Applies the current row, whose first cell names the keyword.
void applyDescriptionRow(DescriptionReading& reading, const DescriptionKeyword& keyword);

// The colour of a PAGEBACKCOLOR value: "&hRRGGBB", "&cRRGGBB", "#RRGGBB" or six hex digits;
// false for any other text (the window keeps its colour).
bool parseColour(const std::string& text, std::uint32_t& rgb);

} // namespace book
