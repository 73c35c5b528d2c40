#include "book/BookFiles.h"

#include "app/ModGlobal.h"
#include "framework/Strings.h"

namespace book {

bool isLocalBook() {
    return fw::EqualsNoCase(ModGlobal::PageLoc, "Local");
}

std::optional<fw::FolderItem> locateBookFile(const std::string& name,
                                             const WebFileDownload& download) {
    const auto folder = ModGlobal::bookFolder();
    if (!folder || !fw::isPlainName(name))
        return std::nullopt;
    auto file = folder->child(name);
    if (!file)
        return std::nullopt;
    if (!isLocalBook() && !file->exists() && ModGlobal::WriteOKTemporary && download)
        download(ModGlobal::PageLoc, name, *file);
    return file;
}

} // namespace book
