/*
 * Stores rows in three levels: a row refers to a run of places, and each place to a stretch of one
 * shared text buffer. Adding appends the texts, then their places, then the row; sorting and
 * swapping exchange row records alone. Dropped rows and replaced texts leave spare bytes and
 * places behind, and two running totals of what is still in use decide when both buffers are
 * written afresh. Rows and places hold indexes, not pointers, so they survive a reallocation,
 * which views handed out do not.
 */
#include "framework/controls/CellTable.h"

#include "framework/core/Errors.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace fw {

namespace {

// Text out of use the table keeps before it writes its cells again: the buffers stay at most
// about twice what the rows show.
constexpr std::size_t kSpareText = 4096;
// The same allowance for places; it keeps small tables from being rewritten after every few edits.
constexpr std::size_t kSpareCells = 256;

} // namespace

// At least one column, so a row made from a single text always fits the column count.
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

std::string_view CellTable::textOf(const CellText& cell) const {
    return std::string_view(text_.data() + cell.offset, cell.length);
}

// The texts must lie outside text_, because append may reallocate it and leave a view into it
// dangling. Callers turn the returned index into the row's firstCell.
template <class Texts> std::size_t CellTable::storeTexts(const Texts& texts) {
    const std::size_t first = cellTexts_.size();
    for (const auto& text : texts) {
        const std::string_view view(text);
        cellTexts_.push_back(CellText{text_.size(), view.size()});
        text_.append(view);
        textInUse_ += view.size();
    }
    cellsInUse_ += cellTexts_.size() - first;
    return first;
}

// Compares with std::less, which orders even pointers into unrelated buffers. The range runs to
// the capacity, not just the size, and an empty text counts as outside since nothing is read from
// it.
bool CellTable::holdsText(std::string_view text) const {
    const std::less<const char*> before;
    return !text.empty() && !before(text.data(), text_.data()) &&
           before(text.data(), text_.data() + text_.capacity());
}

void CellTable::addStoredRow(std::size_t firstCell, int cellCount) {
    rows_.push_back(Row{firstCell, cellCount, {}});
    setColumnCount(cellCount);
    lastIndex_ = ListCount() - 1;
}

void CellTable::AddRow(const std::string& first) {
    const std::string_view cells[] = {first};
    appendRow(cells);
}

void CellTable::AddRow(const std::vector<std::string>& cells) {
    addStoredRow(storeTexts(cells), int(cells.size()));
}

void CellTable::AddRow(std::vector<std::string>&& cells) {
    const std::vector<std::string>& texts = cells;
    AddRow(texts);
}

void CellTable::appendRow(std::span<const std::string_view> cells) {
    if (std::any_of(cells.begin(), cells.end(),
                    [this](std::string_view text) { return holdsText(text); })) {
        // Storing would move the texts it copies from.
        AddRow(std::vector<std::string>(cells.begin(), cells.end()));
        return;
    }
    addStoredRow(storeTexts(cells), int(cells.size()));
}

void CellTable::appendLineRow(std::string_view line, std::span<const std::string_view> cells) {
    // Where each cell lies in the line, as numbers: a cell outside it is stored as appendRow does.
    const auto lineStart = reinterpret_cast<std::uintptr_t>(line.data());
    // Starts as an empty range, start at the line's end and end at 0, so a line whose cells are
    // all empty still has start >= end after the loop and goes to appendRow.
    std::size_t start = line.size();
    std::size_t end = 0;
    for (const std::string_view cell : cells) {
        if (cell.empty())
            continue;
        // A cell that begins before the line wraps round to a huge unsigned number, so the one
        // test below catches cells on either side. Subtracting at from the size, rather than
        // adding to it, keeps the length test from overflowing.
        const std::size_t at = reinterpret_cast<std::uintptr_t>(cell.data()) - lineStart;
        if (at >= line.size() || cell.size() > line.size() - at) {
            appendRow(cells);
            return;
        }
        start = std::min(start, at);
        end = std::max(end, at + cell.size());
    }
    if (start >= end || holdsText(line)) {
        appendRow(cells);
        return;
    }
    // Turns a position in the line into an offset in text_. With 100 bytes stored and the line
    // "ab,cd,ef" giving cells "cd" and "ef", start is 3 and base 97: "cd,ef" is appended and the
    // cells lie at 100 and 103. If start exceeds the stored size, base wraps and adding at wraps
    // it back.
    const std::size_t base = text_.size() - start;
    text_.append(line.substr(start, end - start));
    const std::size_t first = cellTexts_.size();
    cellTexts_.resize(first + cells.size());
    CellText* place = cellTexts_.data() + first;
    for (const std::string_view cell : cells) {
        const std::size_t at =
            cell.empty() ? start : reinterpret_cast<std::uintptr_t>(cell.data()) - lineStart;
        *place++ = CellText{base + at, cell.size()};
        // Counts cell bytes only; separators copied along with them are spare text from the
        // outset.
        textInUse_ += cell.size();
    }
    cellsInUse_ += cells.size();
    addStoredRow(first, int(cells.size()));
}

void CellTable::reserveRows(int rows, std::size_t textBytes) {
    text_.reserve(text_.size() + textBytes);
    if (rows <= ListCount())
        return;
    rows_.reserve(static_cast<std::size_t>(rows));
    // A row has a cell at least.
    cellTexts_.reserve(cellTexts_.size() + static_cast<std::size_t>(rows - ListCount()));
}

void CellTable::InsertRow(int row, const std::string& first) {
    if (row < 0 || row > ListCount())
        throw OutOfBoundsError("InsertRow: row " + std::to_string(row) +
                               " is outside the list of " + std::to_string(ListCount()) + " rows");
    // The new text and place go to the end of their buffers wherever the row is inserted; only the
    // order of rows_ decides what the table shows.
    const std::string_view cells[] = {first};
    const std::size_t firstCell = storeTexts(cells);
    rows_.insert(rows_.begin() + row, Row{firstCell, 1, {}});
    lastIndex_ = row;
}

// Lowers the totals only. It reads the row's places, so it has to run before the row is erased.
void CellTable::forgetCells(const Row& row) {
    for (int column = 0; column < row.cellCount; ++column)
        textInUse_ -= cellTexts_[row.firstCell + std::size_t(column)].length;
    cellsInUse_ -= std::size_t(row.cellCount);
}

void CellTable::RemoveRow(int row) {
    checkRow(row, "RemoveRow");
    forgetCells(rows_[row]);
    rows_.erase(rows_.begin() + row);
    if (lastIndex_ == row)
        lastIndex_ = -1; // that row is gone
    else if (lastIndex_ > row)
        --lastIndex_;
    compactIfWasteful();
}

void CellTable::DeleteAllRows() {
    rows_.clear();
    text_.clear();
    cellTexts_.clear();
    textInUse_ = 0;
    cellsInUse_ = 0;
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
    const Row& r = rows_[row];
    return column < r.cellCount ? textOf(cellTexts_[r.firstCell + std::size_t(column)])
                                : std::string_view();
}

int CellTable::CellCount(int row) const {
    checkRow(row, "Cell");
    return rows_[row].cellCount;
}

void CellTable::setCell(int row, int column, const std::string& text) {
    checkRow(row, "Cell");
    checkColumn(column);
    Row& r = rows_[row];
    if (column >= r.cellCount) {
        // The row's places move to the end of the list of places, as many as the cells now.
        const std::size_t first = cellTexts_.size();
        for (int c = 0; c < r.cellCount; ++c) {
            const CellText kept = cellTexts_[r.firstCell + std::size_t(c)];
            cellTexts_.push_back(kept);
        }
        // The added places have length 0 and so read as empty. Writing column 4 of a two-cell row
        // copies 2 places, adds 3 and raises cellsInUse_ by 3; the 2 old places become spare.
        cellTexts_.resize(first + std::size_t(column) + 1);
        cellsInUse_ += std::size_t(column + 1 - r.cellCount);
        r.firstCell = first;
        r.cellCount = column + 1;
    }
    // Taken only after the places have grown, since the resize may move them.
    CellText& cell = cellTexts_[r.firstCell + std::size_t(column)];
    textInUse_ = textInUse_ - cell.length + text.size();
    // A text that fits overwrites exactly its own number of bytes, so nothing behind it shifts and
    // other offsets stay valid. Going from 10 bytes to 4 leaves 6 spare, and a later 8-byte text
    // is appended, as the length is by then 4.
    if (text.size() <= cell.length) {
        text_.replace(cell.offset, text.size(), text);
    } else {
        cell.offset = text_.size();
        text_.append(text);
    }
    cell.length = text.size();
    setColumnCount(column + 1);
    compactIfWasteful();
}

void CellTable::compactIfWasteful() {
    // Either buffer over its limit has both rewritten. With 10000 bytes in use, text_ may reach
    // 24096 bytes before that happens.
    if (text_.size() <= 2 * textInUse_ + kSpareText &&
        cellTexts_.size() <= 2 * cellsInUse_ + kSpareCells)
        return;
    std::string text;
    text.reserve(textInUse_);
    std::vector<CellText> cells;
    cells.reserve(cellsInUse_);
    for (Row& r : rows_) {
        const std::size_t first = cells.size();
        for (int c = 0; c < r.cellCount; ++c) {
            const CellText& old = cellTexts_[r.firstCell + std::size_t(c)];
            cells.push_back(CellText{text.size(), old.length});
            text.append(text_, old.offset, old.length);
        }
        // Set only once the row's old places have been read through the previous index.
        r.firstCell = first;
    }
    text_ = std::move(text);
    cellTexts_ = std::move(cells);
}

std::vector<std::string> CellTable::rowCells(int row) const {
    checkRow(row, "Cell");
    const Row& r = rows_[row];
    std::vector<std::string> cells;
    cells.reserve(std::size_t(columns_));
    for (int c = 0; c < r.cellCount; ++c)
        cells.emplace_back(textOf(cellTexts_[r.firstCell + std::size_t(c)]));
    // Only ever pads: each way of adding cells keeps columns_ at least as large as the row's cell
    // count.
    cells.resize(std::size_t(columns_));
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
    // Zero is stored as no entry, matching what mark returns for a missing one. Marks need no cell
    // at that column and do not widen the table.
    if (value == 0)
        rows_[row].marks.erase(column);
    else
        rows_[row].marks[column] = value;
}

void CellTable::sortBy(int column, bool ascending) {
    checkColumn(column);
    // Views suffice as sort keys because sorting moves only Row records and leaves text_ alone.
    // Rows too short for the column sort as empty text.
    auto text = [this, column](const Row& r) {
        return column < r.cellCount ? textOf(cellTexts_[r.firstCell + std::size_t(column)])
                                    : std::string_view();
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const Row& a, const Row& b) {
        const int c = CompareNoCase(text(a), text(b));
        // Descending order tests c > 0 instead of negating the ascending test, so equal texts
        // still compare as equal and keep their order.
        return ascending ? c < 0 : c > 0;
    });
}

} // namespace fw
