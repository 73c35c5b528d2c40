#pragma once

// The book window's hidden lists used as tables of text cells (the title list, the working
// table of book-file rows, the video information), as the book-file readers use them: rows
// counted from 0, cells from column 0, a cell that a row did not fill reads as empty, the column
// count only grows. TableCellsOf lets a reader work on any of the framework's tables (the cell
// table itself, a text table, a list box).

#include "book/ReaderText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace book {

class TableCells {
public:
    virtual ~TableCells() = default;
    // Removes every row; the column count stays.
    virtual void DeleteAllRows() = 0;
    // Adds a row at the end whose cell 0 holds the text.
    virtual void AddRow(const std::string& firstCell) = 0;
    // Adds a row at the end holding copies of the cells (at least one), in one step.
    virtual void addRowTexts(std::span<const std::string_view> cells) = 0;
    // The same for cells that are fields of one line held elsewhere (views into `line`).
    virtual void addLineRow(std::string_view line, std::span<const std::string_view> cells) = 0;
    // Makes room for that many rows in all and for that many more bytes of their text, so that
    // adding them moves no row.
    virtual void reserveRows(int rows, std::size_t textBytes) = 0;
    virtual int ListCount() const = 0;
    virtual int ColumnCount() const = 0;
    // Raises the column count; a smaller value leaves it as it is.
    virtual void setColumnCount(int columns) = 0;
    virtual std::string Cell(int row, int column) const = 0;
    // The cell's text without a copy, valid until the table changes.
    virtual std::string_view cellText(int row, int column) const = 0;
    virtual void setCell(int row, int column, const std::string& text) = 0;
    // How many cells the row holds: from there on its cells read empty (a reader walking a
    // row's cells stops there, however wide another row made the table).
    virtual int CellCount(int row) const = 0;
};

template <class Table> class TableCellsOf : public TableCells {
public:
    explicit TableCellsOf(Table& table) : table_(table) {}
    void DeleteAllRows() override { table_.DeleteAllRows(); }
    void AddRow(const std::string& firstCell) override { table_.AddRow(firstCell); }
    void addRowTexts(std::span<const std::string_view> cells) override { table_.appendRow(cells); }
    void addLineRow(std::string_view line, std::span<const std::string_view> cells) override {
        table_.appendLineRow(line, cells);
    }
    void reserveRows(int rows, std::size_t textBytes) override {
        table_.reserveRows(rows, textBytes);
    }
    int ListCount() const override { return table_.ListCount(); }
    int ColumnCount() const override { return table_.ColumnCount(); }
    void setColumnCount(int columns) override { table_.setColumnCount(columns); }
    std::string Cell(int row, int column) const override { return table_.Cell(row, column); }
    std::string_view cellText(int row, int column) const override {
        return table_.cellText(row, column);
    }
    void setCell(int row, int column, const std::string& text) override {
        table_.setCell(row, column, text);
    }
    int CellCount(int row) const override { return table_.CellCount(row); }

private:
    Table& table_;
};

// The most columns a line of a book file can give a table. The readers use the first 17
// (a chapter row's further fields are its sub-items); a line with more fields keeps its first
// kMaxRowFields, so that a damaged file's endless line cannot make a list of endless columns.
inline constexpr int kMaxRowFields = 256;

// Stores one line's fields as a new row: the table is widened to the number of fields (at most
// kMaxRowFields) when it has fewer columns, then field n goes to column n (cell 0 the first
// field); fields past kMaxRowFields are dropped.
void appendFieldsRow(TableCells& table, const std::vector<std::string>& fields);
// The same for fields that are views into text held elsewhere.
void appendFieldTextsRow(TableCells& table, std::span<const std::string_view> fields);
// The same for the fields of one line, views into `line`.
void appendLineFieldsRow(TableCells& table, std::string_view line,
                         std::span<const std::string_view> fields);

// The fields of a line at a separator ("|", Tab), at most kMaxRowFields (the line's further
// fields are not split off: no table keeps them); an empty line is one empty field.
std::vector<std::string> lineFields(std::string_view line, std::string_view separator);
// The same as views into the line, in `fields` (emptied first).
void cutLineFields(std::string_view line, std::string_view separator,
                   std::vector<std::string_view>& fields);

// Stores a row for each line of the text (as forEachLine cuts it), with the fields
// `fieldsOf(line, fields)` cuts from the line into `fields` (views into the line), as
// appendFieldsRow stores them; room for every row and its text is made first.
template <class FieldsOf>
void appendLineRows(TableCells& table, std::string_view text, FinalLineEnd finalLineEnd,
                    FieldsOf&& fieldsOf) {
    // At most a row a line end and one more (a CR LF counts twice: room to spare, no cutting).
    std::size_t lines = 1;
    for (const char end : {'\r', '\n'}) {
        for (const char* at = text.empty() ? nullptr : text.data(); at;) {
            at = static_cast<const char*>(
                std::memchr(at, end, static_cast<std::size_t>(text.data() + text.size() - at)));
            if (at) {
                ++lines;
                ++at;
            }
        }
    }
    table.reserveRows(table.ListCount() + static_cast<int>(std::min<std::size_t>(
                                              lines, std::numeric_limits<int>::max() / 2)),
                      text.size());
    std::vector<std::string_view> fields;
    forEachLine(text, finalLineEnd, [&](std::string_view line) {
        fieldsOf(line, fields);
        appendLineFieldsRow(table, line, fields);
    });
}

} // namespace book
