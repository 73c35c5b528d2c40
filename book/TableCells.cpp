/*
 * Cuts lines into fields and stores fields as table rows, with kMaxRowFields as the limit in both
 * steps. Rows pass through keptFields, which trims the fields and widens the table before the row
 * is added. cutLineFields yields views, so the line must outlive them; lineFields copies them into
 * strings of their own.
 */
#include "book/TableCells.h"

#include "framework/text/Strings.h"

namespace book {

void appendFieldsRow(TableCells& table, const std::vector<std::string>& fields) {
    const std::vector<std::string_view> texts(fields.begin(), fields.end());
    appendFieldTextsRow(table, texts);
}

namespace {

// The fields a row keeps (at most kMaxRowFields, one empty field for none), with the table
// widened to them.
std::span<const std::string_view> keptFields(TableCells& table,
                                             std::span<const std::string_view> fields) {
    // Static, because the returned span may point at it after the call; adding a row needs at
    // least one cell.
    static constexpr std::string_view kOneEmptyField[] = {std::string_view()};
    if (fields.size() > size_t(kMaxRowFields))
        fields = fields.first(size_t(kMaxRowFields));
    if (fields.empty())
        fields = kOneEmptyField;
    const int count = int(fields.size());
    if (table.ColumnCount() < count)
        table.setColumnCount(count);
    return fields;
}

} // namespace

void appendFieldTextsRow(TableCells& table, std::span<const std::string_view> fields) {
    table.addRowTexts(keptFields(table, fields));
}

void appendLineFieldsRow(TableCells& table, std::string_view line,
                         std::span<const std::string_view> fields) {
    table.addLineRow(line, keptFields(table, fields));
}

void cutLineFields(std::string_view line, std::string_view separator,
                   std::vector<std::string_view>& fields) {
    fields.clear();
    for (size_t from = 0;;) {
        // An empty separator would match at `from` without ever moving on, so it counts as not
        // found and the whole line is one field.
        const size_t at = separator.empty()       ? std::string_view::npos
                          : separator.size() == 1 ? line.find(separator.front(), from)
                                                  : line.find(separator, from);
        // `from` and `at` lie within the line: the view is made without substr's checks.
        fields.emplace_back(line.data() + from,
                            (at == std::string_view::npos ? line.size() : at) - from);
        if (at == std::string_view::npos || fields.size() == size_t(kMaxRowFields))
            return;
        // "a||b" gives "a", "" and "b"; after a trailing separator `from` equals the line's size,
        // which adds a last empty field.
        from = at + separator.size();
    }
}

std::vector<std::string> lineFields(std::string_view line, std::string_view separator) {
    std::vector<std::string_view> texts;
    cutLineFields(line, separator, texts);
    return std::vector<std::string>(texts.begin(), texts.end());
}

} // namespace book
