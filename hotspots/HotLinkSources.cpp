/*
 * Reads one page's record lines from whichever source the flags select, testing the volume first,
 * then the bulk file, then the page's own file. The branches return at once, so a failed read in
 * one does not fall through to the next. A failure to open becomes an empty vector, which callers
 * cannot tell from a page without records.
 */
#include "hotspots/HotLinkSources.h"

#include "book/BookFolders.h"
#include "framework/Strings.h"
#include "framework/VirtualVolume.h"

namespace hotspots {

namespace {

std::vector<std::string> volumeEntry(const std::optional<fw::FolderItem>& volumeFile,
                                     const std::string& pageFileName) {
    // Each step needs the one before it, so a missing volume, an absent entry and a failed open
    // all meet at the null stream test.
    const auto volume = volumeFile ? fw::VirtualVolume::open(*volumeFile) : std::nullopt;
    const auto entry = volume ? volume->child(pageFileName) : std::nullopt;
    const auto stream = entry ? entry->openAsTextFile() : nullptr;
    if (!stream)
        return {};
    stream->setEncoding(fw::Encoding::UTF8OrMacRoman);
    return book::readAllLines(*stream);
}

} // namespace

std::vector<std::string> bulkSection(fw::TextInputStream& in, std::string_view pageFileName) {
    std::vector<std::string> lines;
    // Skips past the heading itself. When no line matches, the stream is already at its end and
    // the loop below adds nothing.
    while (!in.eof()) {
        if (fw::EqualsNoCase(in.readLine(), pageFileName))
            break;
    }
    while (!in.eof()) {
        std::string line = in.readLine();
        // With "page12.dat" sought, the heading "page13.dat" ends the section even without an
        // empty line between them.
        if (line.empty() || fw::StartsWithNoCase(line, "PAGE"))
            break;
        lines.push_back(std::move(line));
    }
    in.close();
    return lines;
}

std::vector<std::string> readPageHotLinks(const HotLinkSources& sources,
                                          const std::string& pageFileName) {
    if (sources.useVolume)
        return volumeEntry(sources.volume, pageFileName);
    const std::optional<fw::FolderItem>& folder = sources.bookFolder;
    if (sources.bulkFile) {
        // Only the name of bulkFile counts here; the file opened is the one in the book folder.
        const auto file = folder ? folder->child(sources.bulkFile->name()) : std::nullopt;
        const auto stream = book::isFile(file) ? file->openAsTextFile() : nullptr;
        if (!stream)
            return {};
        stream->setEncoding(fw::Encoding::UTF8);
        return bulkSection(*stream, pageFileName);
    }
    return book::readLines(folder ? folder->child(pageFileName) : std::nullopt,
                           fw::Encoding::UTF8OrMacRoman)
        .value_or(std::vector<std::string>{});
}

} // namespace hotspots
