#pragma once

// A hidden list used as a table: rows of text cells and no widget (the book's title list, its
// description table, the definitions). The rules are CellTable's: never-filled cells read "",
// writing past ColumnCount widens the table, ColumnCount only grows, DeleteAllRows keeps the
// width, and a row outside the list is an OutOfBoundsError.

#include "framework/controls/CellTable.h"
#include "framework/ui/Control.h"

namespace fw {

class TextTable : public Control {
public:
    explicit TextTable(int columns = 1);

    int ColumnCount() const { return table_.ColumnCount(); }
    void setColumnCount(int columns) { table_.setColumnCount(columns); }
    int ListCount() const { return table_.ListCount(); }
    int LastIndex() const { return table_.LastIndex(); }
    void AddRow(const std::string& first) { table_.AddRow(first); }
    void AddRow(const std::vector<std::string>& cells) { table_.AddRow(cells); }
    void AddRow(std::vector<std::string>&& cells) { table_.AddRow(std::move(cells)); }
    void appendRow(std::span<const std::string_view> cells) { table_.appendRow(cells); }
    void appendLineRow(std::string_view line, std::span<const std::string_view> cells) {
        table_.appendLineRow(line, cells);
    }
    void reserveRows(int rows, std::size_t textBytes = 0) { table_.reserveRows(rows, textBytes); }
    void InsertRow(int row, const std::string& first) { table_.InsertRow(row, first); }
    void RemoveRow(int row) { table_.RemoveRow(row); }
    void DeleteAllRows() { table_.DeleteAllRows(); }
    std::string Cell(int row, int column) const { return table_.Cell(row, column); }
    std::string_view cellText(int row, int column) const { return table_.cellText(row, column); }
    int CellCount(int row) const { return table_.CellCount(row); }
    void setCell(int row, int column, const std::string& text) {
        table_.setCell(row, column, text);
    }
    // Cell 0 of a row, as the book-reader's List(row) reads it.
    std::string List(int row) const { return table_.Cell(row, 0); }

    std::vector<std::vector<std::string>> dumpRows() const override { return table_.allRows(); }

private:
    CellTable table_;
};

} // namespace fw
