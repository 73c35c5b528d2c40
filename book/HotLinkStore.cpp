#include "book/HotLinkStore.h"

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "book/HotLinkRecords.h"
#include "framework/Strings.h"
#include "framework/VirtualVolume.h"

namespace book {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::vector<std::string> volumeEntry(const std::optional<fw::FolderItem>& volumeFile,
                                     const std::string& pageFileName) {
    const auto volume = volumeFile ? fw::VirtualVolume::open(*volumeFile) : std::nullopt;
    const auto entry = volume ? volume->child(pageFileName) : std::nullopt;
    const auto stream = entry ? entry->openAsTextFile() : nullptr;
    if (!stream)
        return {};
    stream->setEncoding(fw::Encoding::UTF8OrMacRoman);
    return readAllLines(*stream);
}

StoreResult failed(std::string path) {
    return {StoreWrite::Failed, std::move(path)};
}

// Replaces what `out` stands for with the text; false when any part of it failed.
bool writeWhole(std::unique_ptr<fw::TextOutputStream> out, const std::string& text) {
    if (!out)
        return false;
    out->setEncoding(fw::Encoding::UTF8);
    out->write(text);
    return out->close();
}

StoreResult writeVolumeEntry(const std::optional<fw::FolderItem>& volumeFile,
                             const std::string& pageFileName, const std::string& text) {
    const std::string path = volumeFile ? volumeFile->absolutePath() : "Hotlinks.dat";
    auto volume = volumeFile ? fw::VirtualVolume::open(*volumeFile) : std::nullopt;
    if (!volume) {
        // A volume that is gone or damaged holds nothing for the page: an empty list needs no
        // place, and anything else has none.
        return text.empty() ? StoreResult{} : failed(path);
    }
    const auto entry = volume->child(pageFileName);
    if (!entry || !volumeFile->isWriteable())
        return failed(path);
    if (text.empty()) {
        if (!entry->exists())
            return {};
        return entry->remove() ? StoreResult{StoreWrite::Removed, {}} : failed(path);
    }
    return writeWhole(entry->createTextFile(), text) ? StoreResult{StoreWrite::Written, {}}
                                                     : failed(path);
}

StoreResult writePageFile(const std::optional<fw::FolderItem>& folder,
                          const std::string& pageFileName, const std::string& text) {
    const auto file = folder ? folder->child(pageFileName) : std::nullopt;
    if (!file)
        return failed(folder ? folder->absolutePath() + "/" + pageFileName : pageFileName);
    const std::string path = file->absolutePath();
    if (text.empty()) {
        // What stands there and is no file (a folder) holds no records either.
        if (!isFile(file))
            return {};
        return file->remove() ? StoreResult{StoreWrite::Removed, {}} : failed(path);
    }
    if (!folder->isDirectory() || !folder->isWriteable() || file->isDirectory())
        return failed(path);
    return writeWhole(file->createTextFile(), text) ? StoreResult{StoreWrite::Written, {}}
                                                    : failed(path);
}

} // namespace

HotLinkStore bookHotLinkStore(const std::optional<fw::FolderItem>& bulkFile) {
    return {ModGlobal::VVHotLinkFlag, ModGlobal::VVHotLinksFile, bulkFile, bookFolder()};
}

std::vector<std::string> bulkSection(fw::TextInputStream& in, std::string_view pageFileName) {
    std::vector<std::string> lines;
    while (!in.eof()) {
        if (fw::EqualsNoCase(in.readLine(), pageFileName))
            break;
    }
    while (!in.eof()) {
        std::string line = in.readLine();
        if (line.empty() || fw::StartsWithNoCase(line, "PAGE"))
            break;
        lines.push_back(std::move(line));
    }
    in.close();
    return lines;
}

std::vector<std::string> readPageHotLinks(const HotLinkStore& store,
                                          const std::string& pageFileName) {
    if (store.useVolume)
        return volumeEntry(store.volume, pageFileName);
    const std::optional<fw::FolderItem>& folder = store.bookFolder;
    if (store.bulkFile) {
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

std::string hotLinkText(const std::vector<StoredRecord>& records,
                        const std::vector<std::string>& keptLines) {
    std::string text;
    for (const StoredRecord& record : records) {
        if (record[0].empty())
            continue;
        for (const std::string& cell : record) {
            text += cell;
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
    for (std::size_t i = kMaxPageRecords; i < lines.size(); ++i) {
        if (!lines[i].empty())
            kept.push_back(lines[i]);
    }
    return kept;
}

StoreResult writePageHotLinks(const HotLinkStore& store, const std::string& pageFileName,
                              const std::string& text) {
    if (store.useVolume)
        return writeVolumeEntry(store.volume, pageFileName, text);
    if (store.bulkFile)
        return {StoreWrite::BulkRefused, {}};
    return writePageFile(store.bookFolder, pageFileName, text);
}

} // namespace book
