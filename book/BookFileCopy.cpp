/*
 * Serves two user requests through message boxes: copying a book file to a folder the user picks,
 * and telling which tracking file is in use. The copy is confirmed first, then the folder is
 * checked, and an existing file is replaced only after a second question. showDataLoc follows a
 * saved path to the tracking file and leaves the student ID and section from it in ModGlobal.
 */
#include "book/BookFileCopy.h"

#include "app/ModGlobal.h"
#include "book/UserFolders.h"
#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/Base64.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace book {

CopyResult copyFileFromBookFolder(const std::string& name, WebFetchState& fetch) {
    // Located before the user is asked, but a file that was not found is reported only when the
    // copy is due.
    const auto source = locateBookFile(name, fetch);
    fw::cleanPause();
    const int answer = fw::MsgBox("Click OK to copy the file " + fw::shownName(name) +
                                      " to a new location." + fw::EndOfLine(),
                                  1, "");
    fw::cleanPause();
    if (answer != fw::kAnswerOK)
        return CopyResult::Cancelled;
    const auto documents = fw::SpecialFolder::Documents();
    const auto chosen = fw::services().fileDialogs().selectFolder(
        "Title Property", "Prompt Text", documents ? documents->absolutePath() : "");
    if (!chosen)
        return CopyResult::Cancelled;
    const auto folder = fw::FolderItem::fromAbsolutePath(*chosen);
    // Tested before the target is worked out, so an unsuitable folder gets its own message and
    // result.
    if (!folder || !folder->isDirectory() || !folder->isWriteable()) {
        fw::MsgBox("Could not write to " + (folder ? folder->absolutePath() : *chosen) + ".");
        return CopyResult::Unwritable;
    }
    // The located file's own name is preferred to the requested one. Without a source, the
    // requested name still gives a target for the messages below.
    const auto target = source ? folder->child(source->name()) : folder->child(name);
    fw::cleanPause();
    if (!target) {
        fw::MsgBox("The file " + fw::shownName(name) + " could not be copied.");
        return CopyResult::Failed;
    }
    if (target->exists()) {
        const int replace = fw::MsgBox("Do you want to over-write the existing copy of " +
                                           target->absolutePath() + ".",
                                       4, "");
        if (replace != fw::kAnswerYes) {
            fw::MsgBox("The existing copy  of the file " + target->absolutePath() +
                       " was not over-written.");
            return CopyResult::NotOverwritten;
        }
    }
    // The order matters: source is tested before it is used. Comparing lengths afterwards makes an
    // incomplete copy count as failed.
    const bool copied = source && source->exists() && !source->isDirectory() &&
                        source->copyFileTo(*target) && target->exists() &&
                        target->length() == source->length();
    if (!copied) {
        fw::MsgBox("The file " + fw::shownName(name) + " could not be copied to " +
                   fw::shownName(target->absolutePath()) + ".");
        return CopyResult::Failed;
    }
    target->setLocked(false);
    fw::MsgBox(target->absolutePath() + " was successfully copied.");
    return CopyResult::Copied;
}

void showDataLoc() {
    const auto folder = ModGlobal::perUserFolder();
    const std::string saved =
        readWholeText(folder ? folder->child("QVR-savedfolder.dat") : std::nullopt);
    // Line ends are removed first, so that only the Base64 text itself is decoded.
    const std::string path =
        fw::DecodeBase64(fw::ReplaceAll(fw::ReplaceAll(saved, "\r", ""), "\n", ""));
    const auto file = path.empty() ? std::nullopt : fw::FolderItem::fromAbsolutePath(path);
    if (!file || !file->exists()) {
        fw::MsgBox("No tracking file has been  selected at this time.");
        return;
    }
    // A file that does not decrypt is treated as empty text, and the message is still shown.
    std::string text = ModGlobal::QVR_Decrypt(path).value_or("");
    // One bar is taken off each end so that the fields count from 1: "|A|B|7|2|" becomes
    // "A|B|7|2", which gives first A, last B, ID 7 and section 2.
    if (!text.empty() && text.back() == '|')
        text.pop_back();
    if (!text.empty() && text.front() == '|')
        text.erase(0, 1);
    const std::string first = fw::NthField(text, "|", 1);
    const std::string last = fw::NthField(text, "|", 2);
    ModGlobal::curID = fw::NthField(text, "|", 3);
    ModGlobal::curSection = fw::NthField(text, "|", 4);
    fw::MsgBox("Use tracking file for " + first + " " + last + ", Student ID: " + ModGlobal::curID +
               " Class Section: " + ModGlobal::curSection + " saved in folder:" + fw::EndOfLine() +
               file->absolutePath());
}

} // namespace book
