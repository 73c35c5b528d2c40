/*
 * Scans the index text once, line by line, counting page markers and copying each matching line
 * with the count reached so far.
 */
#include "tools/SearchIndex.h"

#include "framework/text/Strings.h"

namespace tools {

std::vector<SearchRow> searchIndexRows(std::string_view indexText, std::string_view searchText) {
    std::vector<SearchRow> rows;
    if (searchText.empty())
        return rows;
    int page = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = indexText.find("\r\n", start);
        const std::string_view line = indexText.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The marker is tested first, so a search for "Page" does not list the marker lines
        // themselves.
        if (fw::InStr(line, kPageMarker) > 0)
            ++page;
        else if (fw::InStr(line, searchText) > 0)
            rows.push_back({page, std::string(line)});
        // The last line may lack a CR LF; it has been examined by now.
        if (end == std::string_view::npos)
            break;
        start = end + 2;
    }
    return rows;
}

} // namespace tools
