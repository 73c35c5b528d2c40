#pragma once

// The current tracking file as its readers and writers find it: through the saved-folder
// pointer (ModGlobal::ReadSavedFolderFile), afresh at every use. ModGlobal::TrackFile only
// switches saving on or off and names the file in messages.

#include "framework/files/FolderItem.h"

#include <optional>
#include <string>

namespace tracking {

// The second line of "Cannot read Tracking data from: " when the pointer names a place that is
// not there.
inline constexpr const char* kCheckTheMediaAdvice =
    "Check that the media is correctly inserted into the drive and try again.";

// "Cannot read Tracking data from: " and ModGlobal::TrackFile, with `advice` on a second line
// when it is not empty.
std::string cannotReadText(const std::string& advice);

// What the pointer names, for the commands that read the tracking file.
struct PointedFile {
    enum class State {
        Unreachable, // no place at all: a relative text ("None"), a missing folder on the path
        NoFile,      // a place without a file: nothing there, a folder, the application folder
        File,        // an existing file
    };
    State state = State::Unreachable;
    std::optional<fw::FolderItem> item; // set for NoFile and File
};
PointedFile pointedTrackingFile();

// The tracking text for a command that shows or exports it, with the path it was read from.
// When there is none it shows, in a plain box, "Cannot read Tracking data from: " and
// ModGlobal::TrackFile (with kCheckTheMediaAdvice on a second line when the pointer names a
// place that is not there) and gives nothing. A text that is only white space counts as none.
struct ReadTrackingText {
    std::string path;
    std::string text;
};
std::optional<ReadTrackingText> readTrackingTextOrSay();

// A place a file may be written to or replaced at: nothing yet in a folder that can be written,
// or a regular file (or a link to one in its folder) that is writeable and not locked.
bool isWriteablePlace(const fw::FolderItem& item);

// What a file that is a read-only file "is" (the words of the open dialog's refusal).
inline constexpr const char* kMarkedReadOnly = "is marked as read-only";
// Why the item is no writeable place, as what it is ("is a folder, not a regular file",
// kMarkedReadOnly, "cannot be written in its folder"); "" when it is one. Never waits on what it
// looks at.
std::string unwriteablePlaceReason(const fw::FolderItem& item);

// An item a tracking record may be written to: an existing file (not a folder) whose name ends
// in ".tk3" in any letter case.
bool isTrackingFileItem(const fw::FolderItem& item);

} // namespace tracking
