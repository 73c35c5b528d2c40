#pragma once

// Where a page's hot-link records come from. A book keeps them in one of three places, looked at
// in this order, and only the first that the book has is read (a page it holds nothing for has no
// records; no later source stands in):
// 1. the hot-link volume "Hotlinks.dat": one entry per page, named like the page's file;
// 2. the bulk hot-link file (book folder name + ".dtx", UTF-8): a section per page, headed by a
//    line holding the page's file name;
// 3. the page's own hot-link file ("page12.dat") in the book folder.
// Volume entries and page files are read "UTF-8 when valid, else MacRoman"; lines end at CR, LF
// or CR LF. A source that is missing or cannot be read gives no records.

#include "framework/FolderItem.h"
#include "framework/TextStreams.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hotspots {

struct HotLinkSources {
    bool useVolume = false;                   // ModGlobal.VVHotLinkFlag
    std::optional<fw::FolderItem> volume;     // ModGlobal.VVHotLinksFile
    std::optional<fw::FolderItem> bulkFile;   // set when the book has a bulk hot-link file
    std::optional<fw::FolderItem> bookFolder; // where the bulk file and the page files lie
};

// The page's record lines, one per line of its source (blank lines of a volume entry or page
// file included; a file of no bytes is one blank line).
std::vector<std::string> readPageHotLinks(const HotLinkSources& sources,
                                          const std::string& pageFileName);

// The lines of the page's section in a bulk hot-link file: after the first line equal to the
// page's file name (case ignored), up to an empty line, a line starting "PAGE" (any case) or the
// end. The rest of the file is not read.
std::vector<std::string> bulkSection(fw::TextInputStream& in, std::string_view pageFileName);

} // namespace hotspots
