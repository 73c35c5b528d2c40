#pragma once

// The book window's hidden list boxes used as tables of text cells (the title list, the working
// table of book-file rows, the video information): rows counted from 0, cells from column 0; a
// cell that a row did not fill reads as empty; the column count only grows.

#include <string>
#include <string_view>
#include <vector>

namespace book {

class CellTable {
public:
    virtual ~CellTable() = default;
    // Removes every row; the column count stays.
    virtual void DeleteAllRows() = 0;
    // Adds a row at the end whose cell 0 holds the text.
    virtual void AddRow(const std::string& firstCell) = 0;
    virtual int ListCount() const = 0;
    virtual int ColumnCount() const = 0;
    // Raises the column count; a smaller value leaves it as it is.
    virtual void setColumnCount(int columns) = 0;
    // "" for a cell outside the rows or columns, or one the row did not fill.
    virtual std::string Cell(int row, int column) const = 0;
    // Ignored outside the rows or columns.
    virtual void setCell(int row, int column, const std::string& text) = 0;
};

// A table held in memory: the stand-in for a hidden list box until the window's own exists.
class MemoryCellTable : public CellTable {
public:
    explicit MemoryCellTable(int columns) : columns_(columns) {}
    void DeleteAllRows() override { rows_.clear(); }
    void AddRow(const std::string& firstCell) override;
    int ListCount() const override { return int(rows_.size()); }
    int ColumnCount() const override { return columns_; }
    void setColumnCount(int columns) override;
    std::string Cell(int row, int column) const override;
    void setCell(int row, int column, const std::string& text) override;

private:
    int columns_;
    std::vector<std::vector<std::string>> rows_;
};

// Stores one line's fields as a new row: the table is widened to the number of fields when it
// has fewer columns, then field n goes to column n (cell 0 the first field).
void appendFieldsRow(CellTable& table, const std::vector<std::string>& fields);

// The "|"-separated fields of a line; an empty line is one empty field.
std::vector<std::string> barFields(std::string_view line);

} // namespace book
