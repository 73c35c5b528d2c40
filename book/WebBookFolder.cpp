/*
 * Each function here asks ModGlobal for the book folder anew and keeps nothing between calls. The
 * check answers in text and a flag and shows nothing itself. Whether a download is wanted hangs
 * only on "done.dat" being present, so the marking function must not be called before the
 * transfers have succeeded.
 */
#include "book/WebBookFolder.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "book/WebBookFetch.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"

#include <vector>

namespace book {

BookFolderCheck checkBookFolder() {
    const auto folder = ModGlobal::bookFolder();
    const std::string path = folder ? folder->absolutePath() : ModGlobal::TitleFolder;
    BookFolderCheck check;
    if (isLocalBook()) {
        if (!folder || !folder->isDirectory()) {
            check.problem = "Could not find folder " + path + fw::EndOfLine() + "Cannot continue.";
            check.problemTitle = "Missing folder";
        }
        return check;
    }
    // Tested before existence, so a missing folder is created only when isWriteable answers true
    // for it.
    if (!folder || !folder->isWriteable()) {
        check.problem =
            "Do not have Write rights to folder " + path + fw::EndOfLine() + "Cannot continue.";
        check.problemTitle = "Insufficient Write rights";
        return check;
    }
    if (!folder->exists())
        folder->createAsFolder();
    const auto done = folder->child("done.dat");
    // A child that cannot be named counts as unfilled too.
    check.needsDownload = !done || !done->exists();
    return check;
}

void markWebBookFolderFilled() {
    const auto folder = ModGlobal::bookFolder();
    const auto done = folder ? folder->child("done.dat") : std::nullopt;
    if (!done)
        return;
    if (auto out = done->createTextFile()) {
        out->writeLine("download complete");
        out->close();
    }
}

void deleteZeroByteFiles() {
    const auto folder = ModGlobal::bookFolder();
    if (!folder)
        return;
    // Collected first and removed afterwards, so the folder does not change while its items are
    // walked.
    std::vector<fw::FolderItem> empty;
    for (const fw::FolderItem& item : folder->items())
        if (!item.isDirectory() && item.length() == 0 && item.isWriteable())
            empty.push_back(item);
    for (const fw::FolderItem& item : empty)
        removeWebBookCopy(item, fw::RemovedFile::EmptyOnly);
}

} // namespace book
