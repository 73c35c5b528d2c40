#pragma once

// The book's full-text search over its search index text (ModGlobal.TXPSearchText): lines
// separated by CR LF, the lines of each printed body page after a marker line holding
// kPageMarker; pages are counted by markers from 1.

#include <string>
#include <string_view>
#include <vector>

namespace tools {

inline constexpr std::string_view kPageMarker = "%----------------------- Page";

// One result: the page the line belongs to (0 before the first marker) and the whole line.
struct SearchRow {
    int page = 0;
    std::string line;
};

// Every line, in order, that holds the search text (ignoring case, as one phrase) and is no
// marker line; a line is listed once however often it holds it. No rows for an empty text.
std::vector<SearchRow> searchIndexRows(std::string_view indexText, std::string_view searchText);

} // namespace tools
