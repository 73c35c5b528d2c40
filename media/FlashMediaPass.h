#pragma once

// The Flash hand-off of a page load's second pass over the page's hot-link records: every record
// whose link is a Flash movie (".swf", any letter case) is handed to the Flash display service by
// the name of its in-place box file, unless the page has a hot spot that opens the in-place show
// of the same name (a "HOT" record whose link ends ".ips", names compared without letter case).

#include <string>
#include <vector>

namespace media {

struct RecordLink {
    std::string kind; // the record's type ("HOT", "IPVB", ...)
    std::string link;
};

// The box file names handed on, one per Flash record in record order (two records of one movie
// make two): the movie's name less its last four characters, as written, then ".ips" (Lab3.swf
// gives Lab3.ips). A link that is ".swf" alone hands nothing on.
std::vector<std::string> flashBoxHandOffs(const std::vector<RecordLink>& records);

// The Flash display service (Pages.DisplaySWF) that takes each hand-off by its box file's name.
// It shows nothing: in-place Flash boxes play from their hot spots.
void DisplaySWF(const std::string& boxFileName);

} // namespace media
