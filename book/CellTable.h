#pragma once

// The book-file tables as the key-term readers name them: the cell interface of the book-file
// readers, and a table held in memory (the stand-in for a hidden list until a window owns one).

#include "book/TableCells.h"
#include "framework/controls/CellTable.h"

namespace book {

using CellTable = TableCells;

namespace detail {
struct OwnedCellTable {
    explicit OwnedCellTable(int columns) : table(columns) {}
    fw::CellTable table;
};
} // namespace detail

class MemoryCellTable : private detail::OwnedCellTable, public TableCellsOf<fw::CellTable> {
public:
    explicit MemoryCellTable(int columns)
        : detail::OwnedCellTable(columns), TableCellsOf<fw::CellTable>(table) {}
};

// The fields of a "|"-separated line.
inline std::vector<std::string> barFields(std::string_view line) {
    return lineFields(line, "|");
}

} // namespace book
