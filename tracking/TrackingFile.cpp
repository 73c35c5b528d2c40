/*
 * Resolves the saved-folder pointer to a place, reads and decrypts the tracking text found there,
 * and judges whether a place can be written. Reading goes from pointedTrackingFile to
 * readTrackingTextOrSay, which turns each failure into a message box and an empty result.
 */
#include "tracking/TrackingFile.h"

#include "app/ModGlobal.h"

#include "framework/files/AtomicFile.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace tracking {

std::string cannotReadText(const std::string& advice) {
    const std::string text = "Cannot read Tracking data from: " + ModGlobal::TrackFile;
    return advice.empty() ? text : text + fw::EndOfLine() + advice;
}

PointedFile pointedTrackingFile() {
    auto item = ModGlobal::ReadSavedFolderFile();
    if (!item)
        return {};
    // Worked out before the item is moved into the result.
    const bool isFile = item->exists() && !item->isDirectory();
    return {isFile ? PointedFile::State::File : PointedFile::State::NoFile, std::move(item)};
}

std::optional<ReadTrackingText> readTrackingTextOrSay() {
    const PointedFile pointed = pointedTrackingFile();
    if (pointed.state == PointedFile::State::Unreachable) {
        fw::MsgBox(cannotReadText(kCheckTheMediaAdvice));
        return std::nullopt;
    }
    ReadTrackingText read{pointed.item->absolutePath(), ""};
    // With NoFile the text stays empty, as it does when decryption gives nothing, so both end in
    // the message below.
    if (pointed.state == PointedFile::State::File)
        read.text = ModGlobal::QVR_Decrypt(read.path).value_or("");
    if (fw::Trim(read.text).empty()) {
        fw::MsgBox(cannotReadText(""));
        return std::nullopt;
    }
    return read;
}

std::string unwriteablePlaceReason(const fw::FolderItem& item) {
    // Asked first, so that a folder is named as one and not as read-only.
    if (std::string refusal = fw::replacementRefusal(item.absolutePath()); !refusal.empty())
        return refusal;
    if (item.exists() && (item.isLocked() || !item.isWriteable()))
        return kMarkedReadOnly;
    // An existing item that is not writeable has returned above, so this reason is left for a
    // place where nothing exists yet.
    if (!item.isWriteable())
        return "cannot be written in its folder";
    return {};
}

bool isWriteablePlace(const fw::FolderItem& item) {
    return unwriteablePlaceReason(item).empty();
}

bool isTrackingFileItem(const fw::FolderItem& item) {
    return item.exists() && !item.isDirectory() && fw::EndsWithNoCase(item.name(), ".tk3");
}

} // namespace tracking
