#include "book/TableCells.h"

#include "framework/text/Strings.h"

namespace book {

void appendFieldsRow(TableCells& table, std::vector<std::string> fields) {
    if (fields.size() > size_t(kMaxRowFields))
        fields.resize(size_t(kMaxRowFields));
    if (fields.empty())
        fields.emplace_back();
    const int count = int(fields.size());
    if (table.ColumnCount() < count)
        table.setColumnCount(count);
    table.AddRowCells(std::move(fields));
}

std::vector<std::string> lineFields(std::string_view line, std::string_view separator) {
    std::vector<std::string> fields;
    size_t count = 1;
    for (size_t at = line.find(separator);
         !separator.empty() && at != std::string_view::npos && count < size_t(kMaxRowFields);
         at = line.find(separator, at + separator.size()))
        ++count;
    fields.reserve(count);
    for (size_t from = 0; fields.size() < count;) {
        const size_t at = separator.empty() ? std::string_view::npos : line.find(separator, from);
        if (at == std::string_view::npos) {
            fields.emplace_back(line.substr(from));
            break;
        }
        fields.emplace_back(line.substr(from, at - from));
        from = at + separator.size();
    }
    return fields;
}

} // namespace book
