/*
 * Holds table rows in memory and fills them from separated text. barFields cuts a line into
 * fields, and appendFieldsRow adds them as one row, widening the table when needed. Rows keep only
 * the cells written so far, so reads and writes check their bounds separately.
 */
#include "book/CellTable.h"

namespace book {

void MemoryCellTable::AddRow(const std::string& firstCell) {
    rows_.push_back({firstCell});
}

// The count only grows; a smaller number is ignored, so no column in use is lost.
void MemoryCellTable::setColumnCount(int columns) {
    if (columns > columns_)
        columns_ = columns;
}

std::string MemoryCellTable::Cell(int row, int column) const {
    if (row < 0 || row >= ListCount() || column < 0)
        return {};
    const auto& cells = rows_[size_t(row)];
    // A cell not yet written reads as empty, the same as one out of range.
    return size_t(column) < cells.size() ? cells[size_t(column)] : std::string();
}

void MemoryCellTable::setCell(int row, int column, const std::string& text) {
    if (row < 0 || row >= ListCount() || column < 0 || column >= columns_)
        return;
    auto& cells = rows_[size_t(row)];
    // The row is lengthened just far enough: writing column 4 of a one-cell row makes five cells,
    // those between empty.
    if (size_t(column) >= cells.size())
        cells.resize(size_t(column) + 1);
    cells[size_t(column)] = text;
}

void appendFieldsRow(CellTable& table, const std::vector<std::string>& fields) {
    const int count = int(fields.size());
    // Widened first, because setCell drops text for a column beyond the count.
    if (table.ColumnCount() < count)
        table.setColumnCount(count);
    table.AddRow(fields.empty() ? std::string() : fields.front());
    const int row = table.ListCount() - 1;
    for (int column = 0; column < count; ++column)
        table.setCell(row, column, fields[size_t(column)]);
}

// Empty fields are kept: "a||b" gives "a", "" and "b", a trailing bar adds an empty field, and an
// empty line is one empty field.
std::vector<std::string> barFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

} // namespace book
