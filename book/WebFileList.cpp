// Pages.ReadOptionalLSTFile: the file list of a web-hosted book. The book folder holds local
// copies of the files fetched from the web; every file there that the list does not name is
// stale and deleted. Deletion is kept narrow: only when the list was read and names at least
// one file, only regular files directly inside the book folder (never a folder, never a link or
// what it points to), never recursively, and only where a download would write them
// (removeWebBookCopy): never through a book folder that is, or becomes, a link out of the book.

#include "book/WebFileList.h"

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "book/EncipheredDescription.h"
#include "book/ReaderText.h"
#include "book/WebBookFetch.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"

#include <filesystem>
#include <set>

namespace book {

namespace {

std::filesystem::file_status entryStatus(const fw::FolderItem& item) {
    std::error_code error;
    return std::filesystem::symlink_status(item.absolutePath(), error);
}

void deleteStaleFiles(const std::set<std::string>& listed) {
    const auto folder = bookFolder();
    if (!folder || !std::filesystem::is_directory(entryStatus(*folder)))
        return; // no book folder yet, or a link in its place
    std::vector<fw::FolderItem> stale;
    for (const auto& entry : folder->items()) {
        if (std::filesystem::is_regular_file(entryStatus(entry)) &&
            !listed.contains(fw::Lowercase(entry.name())))
            stale.push_back(entry);
    }
    for (const auto& entry : stale) {
        if (entry.isWriteable())
            removeWebBookCopy(entry, fw::RemovedFile::RegularOnly);
    }
}

} // namespace

std::set<std::string> applyFileList(BookReading& pages, std::string_view bytes) {
    pages.lbDat.DeleteAllRows();
    const auto plain = ModGlobal::unscrambleText(fw::decodeText(bytes, fw::Encoding::MacRoman));
    std::set<std::string> listed;
    if (!plain)
        return listed;
    // Rows of the list: lines at any line end, fields at "|", each field without one leading
    // control character.
    appendLineRows(pages.lbDat, *plain, FinalLineEnd::EndsLastLine, cutDescriptionFields);
    for (int row = 0; row < pages.lbDat.ListCount(); ++row) {
        const std::string_view name = pages.lbDat.cellText(row, 0);
        if (!name.empty())
            listed.insert(fw::Lowercase(name));
    }
    return listed;
}

void ReadOptionalLSTFile(BookReading& pages, const std::string& fileName) {
    pages.lbDat.DeleteAllRows();
    const auto bytes = fileBytes(applicationFolder().child(fileName));
    if (!bytes)
        return;
    const std::set<std::string> listed = applyFileList(pages, *bytes);
    if (!listed.empty())
        deleteStaleFiles(listed);
}

} // namespace book
