/*
 * Reads a page's record lines from the one place the store selects and writes text back by the
 * same selection. bookHotLinkStore gathers the places, readPageHotLinks fetches the lines, and
 * hotLinkText builds the text that writePageHotLinks stores. Lines that linesPastCapacity picks
 * out are meant to go back in as the kept lines of hotLinkText, so that a rewrite does not lose
 * them. An empty text asks for the page's file or entry to be removed. The only state held here is
 * a counter of reads.
 */
#include "book/HotLinkStore.h"

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "book/HotLinkRecords.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/VirtualVolume.h"
#include "framework/text/Strings.h"

#include <atomic>

namespace book {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Atomic so that reads on several threads are all counted; relaxed order is enough because no
// other data depends on the count.
std::atomic<int> g_pageReads{0};

// Each step runs only if the one before it gave something, so a missing volume, a bad name and an
// entry that does not open all end at the one test of the stream.
std::vector<std::string> volumeEntry(const std::optional<fw::FolderItem>& volumeFile,
                                     const std::string& pageFileName) {
    const auto volume = volumeFile ? fw::VirtualVolume::open(*volumeFile) : std::nullopt;
    const auto entry = volume ? volume->child(pageFileName) : std::nullopt;
    const auto stream = entry ? entry->openAsTextFile() : nullptr;
    if (!stream)
        return {};
    // Set before the first read, since it decides how the bytes are decoded.
    stream->setEncoding(fw::Encoding::UTF8OrMacRoman);
    return readAllLines(*stream);
}

StoreResult failed(std::string path, std::string reason) {
    return {StoreWrite::Failed, std::move(path), std::move(reason)};
}

// A place that could not be written, for the reason the writer gave.
StoreResult writeFailed(std::string path) {
    return failed(std::move(path), fw::lastWriteError());
}

// Replaces what `out` stands for with the text; false when any part of it failed.
bool writeWhole(std::unique_ptr<fw::TextOutputStream> out, const std::string& text) {
    if (!out)
        return false;
    out->setEncoding(fw::Encoding::UTF8);
    out->write(text);
    // The write itself is not tested; close gives the verdict on the whole text, so its result has
    // to reach the caller.
    return out->close();
}

StoreResult writeVolumeEntry(const std::optional<fw::FolderItem>& volumeFile,
                             const std::string& pageFileName, const std::string& text) {
    // Worked out before the volume is opened, because a failure needs a file to name even when the
    // store has no volume.
    const std::string path = volumeFile ? volumeFile->absolutePath() : "Hotlinks.dat";
    auto volume = volumeFile ? fw::VirtualVolume::open(*volumeFile) : std::nullopt;
    if (!volume) {
        // A volume that is gone or damaged holds nothing for the page: an empty list needs no
        // place, and anything else has none.
        return text.empty() ? StoreResult{}
                            : failed(path, path + " is missing or is no hot-link volume.");
    }
    const auto entry = volume->child(pageFileName);
    if (!entry)
        return failed(path, pageFileName + " is no name for a hot-link entry.");
    if (!volumeFile->isWriteable())
        return failed(path, path + " cannot be written.");
    if (text.empty()) {
        // The default result is Nothing, which stored() counts as success: the page has no
        // records, as asked.
        if (!entry->exists())
            return {};
        return entry->remove() ? StoreResult{StoreWrite::Removed, {}} : writeFailed(path);
    }
    return writeWhole(entry->createTextFile(), text) ? StoreResult{StoreWrite::Written, {}}
                                                     : writeFailed(path);
}

StoreResult writePageFile(const std::optional<fw::FolderItem>& folder,
                          const std::string& pageFileName, const std::string& text) {
    // The name can be refused even when there is a folder, so the message below tells the two
    // cases apart.
    const auto file = folder ? folder->child(pageFileName) : std::nullopt;
    if (!file) {
        const std::string path =
            folder ? folder->absolutePath() + "/" + pageFileName : pageFileName;
        return failed(path, folder ? pageFileName + " is no name for a page's file."
                                   : "The book has no folder to write " + pageFileName + " in.");
    }
    const std::string path = file->absolutePath();
    // Handled before the folder is tested, so a page with no file and no records succeeds even in
    // a folder that cannot be written.
    if (text.empty()) {
        // What stands there and is no file (a folder) holds no records either.
        if (!isFile(file))
            return {};
        return file->remove() ? StoreResult{StoreWrite::Removed, {}}
                              : failed(path, path + " could not be removed.");
    }
    if (!folder->isDirectory() || !folder->isWriteable())
        return failed(path, folder->absolutePath() + " cannot be written.");
    // The writer refuses a folder, a device or a link out of the book folder, and says why.
    return writeWhole(file->createTextFile(), text) ? StoreResult{StoreWrite::Written, {}}
                                                    : writeFailed(path);
}

} // namespace

HotLinkStore bookHotLinkStore(const std::optional<fw::FolderItem>& bulkFile) {
    // The values follow the member order of HotLinkStore. Three of them have the same type, so
    // exchanging two would still compile and send reads and writes to the wrong place.
    return {ModGlobal::VVHotLinkFlag, ModGlobal::VVHotLinksFile, bulkFile, bookFolder()};
}

std::vector<std::string> bulkSection(fw::TextInputStream& in, std::string_view pageFileName) {
    // Decoded at once and cut into lines here: a section near the end of a large file is found
    // without decoding every line before it on its own.
    const std::string text = in.readAll();
    in.close();
    // The lines cut below are views into text, so text must stay alive and unchanged until the
    // wanted ones are copied into the result.
    const std::string_view all = text;
    std::size_t at = 0;
    const auto nextLine = [&all, &at] {
        std::size_t end = at;
        while (end < all.size() && all[end] != '\r' && all[end] != '\n')
            ++end;
        const std::string_view line = all.substr(at, end - at);
        at = end;
        // CR LF is stepped over as one line end, or each such pair would yield an extra empty line
        // and end the section early. In "a", CR LF, "b" the first call stops at 1 and moves on to
        // 3.
        if (at < all.size())
            at += all[at] == '\r' && at + 1 < all.size() && all[at + 1] == '\n' ? 2 : 1;
        return line;
    };
    std::vector<std::string> lines;
    while (at < all.size()) {
        const std::string_view line = nextLine();
        // The length test is the cheap one and spares most lines the comparison without case.
        if (line.size() == pageFileName.size() && fw::EqualsNoCase(line, pageFileName))
            break;
    }
    // If no heading matched, at is already at the end, this loop does not run and the result is
    // empty.
    while (at < all.size()) {
        const std::string_view line = nextLine();
        // A line starting "PAGE" is taken as the next section's heading, so sections need no empty
        // line between them.
        if (line.empty() || fw::StartsWithNoCase(line, "PAGE"))
            break;
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> readPageHotLinks(const HotLinkStore& store,
                                          const std::string& pageFileName) {
    // Counted before a place is chosen, so a read that finds nothing counts too.
    g_pageReads.fetch_add(1, std::memory_order_relaxed);
    if (store.useVolume)
        return volumeEntry(store.volume, pageFileName);
    const std::optional<fw::FolderItem>& folder = store.bookFolder;
    if (store.bulkFile) {
        // Only the name of the bulk file is used; the file is looked up again in the store's book
        // folder.
        const auto file = folder ? folder->child(store.bulkFile->name()) : std::nullopt;
        const auto stream = isFile(file) ? file->openAsTextFile() : nullptr;
        if (!stream)
            return {};
        stream->setEncoding(fw::Encoding::UTF8);
        return bulkSection(*stream, pageFileName);
    }
    return readLines(folder ? folder->child(pageFileName) : std::nullopt,
                     fw::Encoding::UTF8OrMacRoman)
        .value_or(std::vector<std::string>{});
}

int pageHotLinkReadsForTesting() {
    return g_pageReads.load(std::memory_order_relaxed);
}

std::string hotLinkText(const std::vector<StoredRecord>& records,
                        const std::vector<std::string>& keptLines) {
    std::string text;
    for (const StoredRecord& record : records) {
        // If every record lacks a type and no lines are kept, the text stays empty, which
        // writePageHotLinks takes as a removal.
        if (record[0].empty())
            continue;
        for (const std::string& cell : record) {
            text += cell;
            // The bar also follows the last cell, so recordCells finds six fields and an empty
            // seventh when it reads the line back.
            text += '|';
        }
        text += kLineEnd;
    }
    for (const std::string& line : keptLines) {
        text += line;
        text += kLineEnd;
    }
    return text;
}

std::vector<std::string> linesPastCapacity(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    // Positions count blank lines too: of 32 lines with the last one blank, only the line at index
    // 30 is kept.
    for (std::size_t i = kMaxPageRecords; i < lines.size(); ++i) {
        if (!lines[i].empty())
            kept.push_back(lines[i]);
    }
    return kept;
}

StoreResult writePageHotLinks(const HotLinkStore& store, const std::string& pageFileName,
                              const std::string& text) {
    // Must test the places in the same order as readPageHotLinks, or a page would be written where
    // the next read does not look.
    if (store.useVolume)
        return writeVolumeEntry(store.volume, pageFileName, text);
    if (store.bulkFile)
        return {StoreWrite::BulkRefused, {}};
    return writePageFile(store.bookFolder, pageFileName, text);
}

} // namespace book
