#include "book/TableCells.h"

#include "framework/Strings.h"

#include <algorithm>

namespace book {

void appendFieldsRow(TableCells& table, const std::vector<std::string>& fields) {
    const int count = int(std::min<size_t>(fields.size(), kMaxRowFields));
    if (table.ColumnCount() < count)
        table.setColumnCount(count);
    table.AddRow(fields.empty() ? std::string() : fields.front());
    const int row = table.ListCount() - 1;
    for (int column = 0; column < count; ++column)
        table.setCell(row, column, fields[size_t(column)]);
}

std::vector<std::string> lineFields(std::string_view line, std::string_view separator) {
    std::vector<std::string> fields = fw::Split(line, separator);
    if (fields.empty())
        fields.emplace_back();
    return fields;
}

} // namespace book
