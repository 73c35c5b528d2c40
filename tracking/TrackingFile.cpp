#include "tracking/TrackingFile.h"

#include "app/ModGlobal.h"

#include "framework/Services.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"

namespace tracking {

std::string cannotReadText(const std::string& advice) {
    const std::string text = "Cannot read Tracking data from: " + ModGlobal::TrackFile;
    return advice.empty() ? text : text + fw::EndOfLine() + advice;
}

bool trackingOn() {
    return fw::EndsWithNoCase(ModGlobal::TrackFile, "TK3");
}

PointedFile pointedTrackingFile() {
    auto item = ModGlobal::ReadSavedFolderFile();
    if (!item)
        return {};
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
    if (pointed.state == PointedFile::State::File)
        read.text = ModGlobal::QVR_Decrypt(read.path).value_or("");
    if (fw::Trim(read.text).empty()) {
        fw::MsgBox(cannotReadText(""));
        return std::nullopt;
    }
    return read;
}

bool isWriteablePlace(const fw::FolderItem& item) {
    return !item.isDirectory() && item.isWriteable() && !(item.exists() && item.isLocked());
}

bool isTrackingFileItem(const fw::FolderItem& item) {
    return item.exists() && !item.isDirectory() && fw::EndsWithNoCase(item.name(), ".tk3");
}

} // namespace tracking
