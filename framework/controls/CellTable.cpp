#include "framework/controls/CellTable.h"

#include "framework/core/Errors.h"
#include "framework/text/Strings.h"

#include <algorithm>

namespace fw {

CellTable::CellTable(int columns) : columns_(std::max(columns, 1)) {}

void CellTable::setColumnCount(int columns) {
    columns_ = std::max(columns_, columns);
}

void CellTable::checkRow(int row, const char* what) const {
    if (row < 0 || row >= ListCount())
        throw OutOfBoundsError(std::string(what) + ": row " + std::to_string(row) +
                               " is outside the list of " + std::to_string(ListCount()) + " rows");
}

void CellTable::checkColumn(int column) const {
    if (column < 0)
        throw OutOfBoundsError("Cell: column " + std::to_string(column) + " is negative");
}

void CellTable::AddRow(const std::string& first) {
    AddRow(std::vector<std::string>{first});
}

void CellTable::AddRow(const std::vector<std::string>& cells) {
    AddRow(std::vector<std::string>(cells));
}

void CellTable::AddRow(std::vector<std::string>&& cells) {
    const int count = int(cells.size());
    rows_.push_back(Row{std::move(cells), {}});
    setColumnCount(count);
    lastIndex_ = ListCount() - 1;
}

void CellTable::reserveRows(int rows) {
    if (rows > 0)
        rows_.reserve(static_cast<std::size_t>(rows));
}

void CellTable::InsertRow(int row, const std::string& first) {
    if (row < 0 || row > ListCount())
        throw OutOfBoundsError("InsertRow: row " + std::to_string(row) +
                               " is outside the list of " + std::to_string(ListCount()) + " rows");
    rows_.insert(rows_.begin() + row, Row{{first}, {}});
    lastIndex_ = row;
}

void CellTable::RemoveRow(int row) {
    checkRow(row, "RemoveRow");
    rows_.erase(rows_.begin() + row);
    if (lastIndex_ == row)
        lastIndex_ = -1; // that row is gone
    else if (lastIndex_ > row)
        --lastIndex_;
}

void CellTable::DeleteAllRows() {
    rows_.clear();
    lastIndex_ = -1;
}

void CellTable::swapRows(int a, int b) {
    checkRow(a, "swapRows");
    checkRow(b, "swapRows");
    std::swap(rows_[a], rows_[b]);
}

std::string CellTable::Cell(int row, int column) const {
    return std::string(cellText(row, column));
}

std::string_view CellTable::cellText(int row, int column) const {
    checkRow(row, "Cell");
    checkColumn(column);
    const auto& cells = rows_[row].cells;
    return column < int(cells.size()) ? std::string_view(cells[column]) : std::string_view();
}

int CellTable::CellCount(int row) const {
    checkRow(row, "Cell");
    return int(rows_[row].cells.size());
}

void CellTable::setCell(int row, int column, const std::string& text) {
    checkRow(row, "Cell");
    checkColumn(column);
    auto& cells = rows_[row].cells;
    if (column >= int(cells.size()))
        cells.resize(column + 1);
    cells[column] = text;
    setColumnCount(column + 1);
}

std::vector<std::string> CellTable::rowCells(int row) const {
    checkRow(row, "Cell");
    std::vector<std::string> cells = rows_[row].cells;
    cells.resize(columns_);
    return cells;
}

std::vector<std::vector<std::string>> CellTable::allRows() const {
    std::vector<std::vector<std::string>> all;
    for (int r = 0; r < ListCount(); ++r)
        all.push_back(rowCells(r));
    return all;
}

int CellTable::mark(int row, int column) const {
    checkRow(row, "Cell");
    checkColumn(column);
    const auto& marks = rows_[row].marks;
    const auto it = marks.find(column);
    return it == marks.end() ? 0 : it->second;
}

void CellTable::setMark(int row, int column, int value) {
    checkRow(row, "Cell");
    checkColumn(column);
    if (value == 0)
        rows_[row].marks.erase(column);
    else
        rows_[row].marks[column] = value;
}

void CellTable::sortBy(int column, bool ascending) {
    checkColumn(column);
    auto text = [column](const Row& r) {
        return column < int(r.cells.size()) ? r.cells[column] : std::string();
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        const int c = CompareNoCase(text(a), text(b));
        return ascending ? c < 0 : c > 0;
    });
}

} // namespace fw
