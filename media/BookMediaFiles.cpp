/*
 * Finds, fetches, reads and hands on the files of the book folder. bookFolderFile does the name
 * look-up, and cachedBookFile builds on it for web-hosted books, downloading a missing copy and
 * giving up when the book window goes. The remaining functions take an item already found and read
 * it, copy it or pass it to the desktop.
 */
#include "media/BookMediaFiles.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "book/WebBookFetch.h"

#include "framework/desktop/DesktopUrlOpener.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Window.h"

#include <algorithm>

namespace media {

bool bookWindowGone(MediaHost& page) {
    const fw::Window& window = page.window();
    return window.isClosing() || window.isClosed();
}

std::optional<fw::FolderItem> bookFolderFile(const std::string& name) {
    return ModGlobal::bookFile(name);
}

// For the name "lab.mov", a file LAB.MOV matches because both endings become "MOV"; lab.mp4 gives
// "MP4" and does not.
bool endsLikeName(const fw::FolderItem& file, const std::string& name) {
    return fw::Uppercase(fw::Right(file.absolutePath(), 3)) == fw::Uppercase(fw::Right(name, 3));
}

std::optional<fw::FolderItem> cachedBookFile(MediaHost& page, const std::string& name,
                                             EmptyCopy empty, bool unlessStopped) {
    if (bookWindowGone(page))
        return std::nullopt;
    const auto file = bookFolderFile(name);
    if (book::isLocalBook())
        return file;
    page.reading().LocalFile = file;
    if (!file)
        return file;
    // Comes before the existence test below, so that a deleted empty copy counts as missing and is
    // fetched in the same call.
    if (empty == EmptyCopy::Refetch && file->exists() && file->length() == 0)
        book::removeWebBookCopy(*file, fw::RemovedFile::EmptyOnly);
    if (!file->exists() && ModGlobal::WriteOKTemporary &&
        !(unlessStopped && page.reading().StopWebDownload)) {
        book::WebFetchState state = page.reading().webFetch();
        book::downloadWebFile(state, ModGlobal::PageLoc, name);
    }
    // Asked again because the window can close while the download lets events run.
    if (bookWindowGone(page))
        return std::nullopt;
    return file;
}

std::string bookFileText(const std::optional<fw::FolderItem>& file) {
    std::string text;
    if (file)
        fw::readTextFile(file->absolutePath(), fw::Encoding::UTF8OrMacRoman, text);
    return text;
}

fw::FolderItem documentsCopyOf(const fw::FolderItem& video) {
    const auto documents = fw::SpecialFolder::Documents();
    const auto copy = documents ? documents->child(video.name()) : std::nullopt;
    if (!copy)
        return video;
    // Equal length is the whole test; the contents are not compared.
    if (copy->exists())
        return copy->length() == video.length() ? *copy : video;
    if (!video.copyFileTo(*copy))
        return video;
    // Reached only after a successful copy, so a file that was already in Documents is not listed
    // for deletion here.
    auto& listed = ModGlobal::DelVideoFiles;
    if (std::find(listed.begin(), listed.end(), copy->absolutePath()) == listed.end())
        listed.push_back(copy->absolutePath());
    return *copy;
}

bool showBookFileOnDesktop(const fw::FolderItem& file) {
    // Registered first, since the opener is asked for the path on the next line.
    fw::DesktopUrlOpener::registerGeneratedFile(file.absolutePath());
    return fw::ShowURL(file.absolutePath());
}

bool showBookVideoOnDesktop(const fw::FolderItem& video) {
    return fw::OpenBookVideo(video.absolutePath());
}

} // namespace media
