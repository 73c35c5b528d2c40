#pragma once

// Rows of text cells, the storage of the list kinds (TextTable, ListBox). Rules:
// - A never-filled cell reads "".
// - Writing a column at or past ColumnCount is accepted and widens the table; ColumnCount only
//   grows (DeleteAllRows keeps it).
// - A row outside 0..ListCount-1, or a negative column, is an error (OutOfBoundsError): the
//   program sizes its loops by ListCount, so such a row is a fault worth reporting.
// Each cell may also carry a small number (the list box keeps its check marks and cell types
// there); it moves with its row.
// The texts of all cells lie one after another in one buffer of the table, so that a row of
// many cells costs no allocation of its own: a long book file fills a table in a few steps.

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class CellTable {
public:
    explicit CellTable(int columns = 1);

    int ColumnCount() const { return columns_; }
    // Widens the table; a smaller count is ignored.
    void setColumnCount(int columns);

    int ListCount() const { return int(rows_.size()); }
    // The row added or inserted last (it moves with the rows above it), -1 when there is none
    // or it was removed.
    int LastIndex() const { return lastIndex_; }

    // A new last row whose cells are the given texts (the first one at least).
    void AddRow(const std::string& first);
    void AddRow(const std::vector<std::string>& cells);
    void AddRow(std::vector<std::string>&& cells);
    // The same from texts held elsewhere (copied; they may be this table's own cells).
    void appendRow(std::span<const std::string_view> cells);
    // The same from the fields of one line held elsewhere, views into `line`: the line's text
    // from the first field to the last is copied in one piece (a field outside the line makes
    // the row as appendRow does).
    void appendLineRow(std::string_view line, std::span<const std::string_view> cells);
    // Makes room for that many rows in all and for that many more bytes of their text, so that
    // adding them moves no row.
    void reserveRows(int rows, std::size_t textBytes = 0);
    // A new row at position row (0..ListCount).
    void InsertRow(int row, const std::string& first);
    void RemoveRow(int row);
    void DeleteAllRows();
    // Exchanges two rows with everything they hold.
    void swapRows(int a, int b);

    std::string Cell(int row, int column) const;
    // The cell's text without a copy ("" for a never-filled cell), valid until the table changes.
    std::string_view cellText(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    // How many cells the row holds: from there to ColumnCount its cells read "".
    int CellCount(int row) const;
    // Every cell of a row, padded to ColumnCount.
    std::vector<std::string> rowCells(int row) const;
    std::vector<std::vector<std::string>> allRows() const;

    int mark(int row, int column) const;
    void setMark(int row, int column, int value);

    // Orders the rows by the text of a column, ignoring case (stable).
    void sortBy(int column, bool ascending);

private:
    // Where a cell's text lies in text_.
    struct CellText {
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    // A row's cells are cellTexts_[firstCell .. firstCell + cellCount - 1].
    struct Row {
        std::size_t firstCell = 0;
        int cellCount = 0;
        std::map<int, int> marks;
    };
    void checkRow(int row, const char* what) const;
    void checkColumn(int column) const;
    std::string_view textOf(const CellText& cell) const;
    // Adds the texts (none of them in text_) at the end of text_ and their places at the end of
    // cellTexts_; the index of the first place.
    template <class Texts> std::size_t storeTexts(const Texts& texts);
    void addStoredRow(std::size_t firstCell, int cellCount);
    bool holdsText(std::string_view text) const;
    // What the row's cells hold and keep out of use once it is gone or rewritten.
    void forgetCells(const Row& row);
    // Writes the texts and places again, in row order, once most of them are out of use.
    void compactIfWasteful();
    int columns_ = 1;
    int lastIndex_ = -1;
    std::vector<Row> rows_;
    std::string text_;
    std::vector<CellText> cellTexts_;
    std::size_t textInUse_ = 0;  // bytes of text_ that some row's cell shows
    std::size_t cellsInUse_ = 0; // entries of cellTexts_ that belong to some row
};

} // namespace fw
