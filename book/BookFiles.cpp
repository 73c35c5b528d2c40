/*
 * Turns a book file's name into a folder item, fetching a web-hosted book's missing copy on the
 * way.
 */
#include "book/BookFiles.h"

#include "app/ModGlobal.h"
#include "framework/text/Strings.h"

namespace book {

bool isLocalBook() {
    return fw::EqualsNoCase(ModGlobal::PageLoc, "Local");
}

std::optional<fw::FolderItem> locateBookFile(const std::string& name, WebFetchState& fetch) {
    auto file = ModGlobal::bookFile(name);
    if (!file)
        return std::nullopt;
    // The download's outcome is not looked at, so the returned item may still not exist.
    if (!isLocalBook() && !file->exists() && ModGlobal::WriteOKTemporary)
        downloadWebFile(fetch, ModGlobal::PageLoc, name);
    return file;
}

} // namespace book
