#include "media/FlashMediaPass.h"

#include "framework/text/Strings.h"

#include <algorithm>

namespace media {

namespace {

bool linkEndsWith(const std::string& link, std::string_view ending) {
    return fw::Lowercase(fw::Right(link, 4)) == ending;
}

std::string baseName(const std::string& link) {
    return fw::Left(link, fw::Len(link) - 4);
}

} // namespace

std::vector<std::string> flashBoxHandOffs(const std::vector<RecordLink>& records) {
    // The shows the page opens in place, by lower-case base name; the empty name stands for a
    // link that is an extension alone.
    std::vector<std::string> shows{""};
    for (const RecordLink& record : records)
        if (fw::EqualsNoCase(record.kind, "HOT") && linkEndsWith(record.link, ".ips"))
            shows.push_back(fw::Lowercase(baseName(record.link)));
    std::vector<std::string> handOffs;
    for (const RecordLink& record : records) {
        if (!linkEndsWith(record.link, ".swf"))
            continue;
        const std::string base = baseName(record.link);
        if (std::find(shows.begin(), shows.end(), fw::Lowercase(base)) == shows.end())
            handOffs.push_back(base + ".ips");
    }
    return handOffs;
}

void DisplaySWF(const std::string&) {}

} // namespace media
