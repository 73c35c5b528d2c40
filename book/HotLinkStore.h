#pragma once

// Where a page's hot-link records are stored, one rule for the page loaders that read them and
// the hot-link list that writes them back. A book keeps them in one of three places, looked at in
// this order, and only the first that the book has is used (a page it holds nothing for has no
// records; no later place stands in):
// 1. the hot-link volume "Hotlinks.dat": one entry per page, named like the page's file;
// 2. the bulk hot-link file (book folder name + ".dtx", UTF-8): a section per page, headed by a
//    line holding the page's file name; it is only ever read;
// 3. the page's own hot-link file ("page12.dat") in the book folder.
// Volume entries and page files are written in UTF-8 and read "UTF-8 when valid, else MacRoman";
// lines end at CR, LF or CR LF when read and with CR LF when written. A place that is missing or
// cannot be read gives no records.

#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

struct HotLinkStore {
    bool useVolume = false;                   // ModGlobal.VVHotLinkFlag
    std::optional<fw::FolderItem> volume;     // ModGlobal.VVHotLinksFile
    std::optional<fw::FolderItem> bulkFile;   // set when the book has a bulk hot-link file
    std::optional<fw::FolderItem> bookFolder; // where the bulk file and the page files lie
};

// The book's store: the volume as the start-up found it, the bulk file given, the book folder.
HotLinkStore bookHotLinkStore(const std::optional<fw::FolderItem>& bulkFile);

// The page's record lines, one per line of its place (blank lines of a volume entry or page file
// included; a file of no bytes is one blank line).
std::vector<std::string> readPageHotLinks(const HotLinkStore& store,
                                          const std::string& pageFileName);
// Test-only: how often this process has read a page's records so far.
int pageHotLinkReadsForTesting();

// The lines of the page's section in a bulk hot-link file: after the first line equal to the
// page's file name (case ignored), up to an empty line, a line starting "PAGE" (any case) or the
// end. The rest of the file is not used.
std::vector<std::string> bulkSection(fw::TextInputStream& in, std::string_view pageFileName);

// A record as the hot-link list holds it: type, left, top, width, height, link.
using StoredRecord = std::array<std::string, 6>;

// The stored text of a page: each record with a type, its six cells exactly as they stand, each
// followed by "|", then CR LF; records without a type are left out. The kept lines (records the
// page does not use, past its 30th) follow unchanged, each ended with CR LF.
std::string hotLinkText(const std::vector<StoredRecord>& records,
                        const std::vector<std::string>& keptLines = {});

// The stored records a page does not use: the lines past the 30th that are not blank.
std::vector<std::string> linesPastCapacity(const std::vector<std::string>& lines);

enum class StoreWrite {
    Written,     // the page's place holds the text
    Removed,     // the text was empty and the page's file or entry is gone
    Nothing,     // the text was empty and there was nothing to remove
    BulkRefused, // the book's records come from the bulk file, which is never written
    Failed,      // nothing changed: the place could not be written (see `path`)
};
struct StoreResult {
    StoreWrite outcome = StoreWrite::Nothing;
    std::string path;     // the file that could not be written
    std::string reason{}; // why, in one sentence (a folder that cannot be written, a page file
                          // that is a link out of the book folder, a full disk)
    bool stored() const {
        return outcome != StoreWrite::BulkRefused && outcome != StoreWrite::Failed;
    }
};

// Stores the text as the page's records, whole or not at all: the volume entry (the volume file
// rewritten whole), or the page file (replaced in one step). An empty text removes the entry or
// the file. A volume that is missing or damaged, a folder that cannot be written, anything but
// a regular file standing where the file should be (a folder, a device, a link out of the book
// folder): Failed, and the old file, and what a link leads to, are left byte for byte.
StoreResult writePageHotLinks(const HotLinkStore& store, const std::string& pageFileName,
                              const std::string& text);

} // namespace book
