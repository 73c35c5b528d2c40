#include "tracking/TrackingFileCopy.h"

#include "app/ModGlobal.h"
#include "tools/Backup.h"
#include "tracking/TrackingFile.h"

#include "framework/files/AtomicFile.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <optional>
#include <string>

namespace tracking {

namespace {

constexpr int kStop = 16;
constexpr int kNote = 64;

// The words of one command.
struct CopyCommand {
    const char* title;
    const char* info;
    const char* cancelled; // the save dialog cancelled
    const char* cancelTitle;
    const char* ontoItself; // first line of the refusal of the file's own place
    const char* notDone;    // first line when the chosen place cannot take the file
    const char* notDoneEnd; // the last line then
    const char* notDoneTitle;
};

const CopyCommand kBackUp{
    "Back Up Tracking File",
    "You can back up your tracking file to any folder or device accessible from this computer. "
    "The backup process leaves your original file in its current location and makes a copy of it "
    "in the location that you select.",
    "Action cancelled. Tracking file not backed up.",
    "Backup Cancelled",
    "Cannot save Tracking file over itself.",
    "The Tracking file could not be copied to:",
    "Tracking file not backed up.",
    "Backup Failed"};

const CopyCommand kMove{
    "Move Tracking File",
    "Your Tracking file will be erased from its current location and moved to the new location "
    "you specify.",
    "Action cancelled. Tracking file not moved.",
    "Move Cancelled",
    "Cannot move Tracking file onto itself.",
    "The Tracking file could not be moved to:",
    "Tracking file not moved.",
    "Move Failed"};

std::string eol() {
    return fw::EndOfLine();
}

// The chosen place cannot take the file (the student cancelled nothing): where, why when that is
// known (one or more sentences), and that nothing was done.
void sayNotDone(const CopyCommand& command, const std::string& place, const std::string& why) {
    fw::MsgBox(std::string(command.notDone) + eol() + place + eol() + eol() +
                   (why.empty() ? why : why + eol()) + command.notDoneEnd,
               kStop, command.notDoneTitle);
}

// Steps shared by both commands: the confirmation, the tracking file and the chosen place. The
// current file and the place, or nothing when the command ends here (its message shown).
struct CopyPlaces {
    fw::FolderItem current;
    fw::FolderItem chosen;
};

std::optional<CopyPlaces> choosePlace(const tools::BookWindowView* book,
                                      const CopyCommand& command) {
    if (!tools::confirmBackup(book, command.title, command.info))
        return std::nullopt;
    const PointedFile pointed = pointedTrackingFile();
    if (pointed.state == PointedFile::State::Unreachable) {
        fw::MsgBox(cannotReadText(kCheckTheMediaAdvice));
        return std::nullopt;
    }
    if (pointed.state == PointedFile::State::NoFile) {
        fw::MsgBox("Cannot find tracking file " + ModGlobal::TrackFile + eol() +
                       "Cannot continue with copy procedure.",
                   kStop, "File not found");
        return std::nullopt;
    }
    const fw::FolderItem& current = *pointed.item;
    const auto documents = fw::SpecialFolder::Documents();
    std::optional<std::string> chosen;
    for (;;) {
        chosen = fw::services().fileDialogs().saveFile(
            "", documents ? documents->absolutePath() : std::string(), current.name(),
            {"Tracking Files", {"tk3"}});
        if (!chosen || fw::EndsWithNoCase(*chosen, ".tk3"))
            break;
        fw::MsgBox("Tracking file must have .tk3 extension." + eol() +
                   "Please enter a tracking file name that ends with: .tk3");
    }
    if (!chosen) {
        fw::MsgBox(command.cancelled, kStop, command.cancelTitle);
        return std::nullopt;
    }
    const auto place = fw::FolderItem::fromAbsolutePath(*chosen);
    if (!place) {
        sayNotDone(command, *chosen, "It names no place on this computer.");
        return std::nullopt;
    }
    if (place->absolutePath() == current.absolutePath() || place->isSameFileAs(current)) {
        fw::MsgBox(std::string(command.ontoItself) + eol() + command.cancelled, kStop,
                   command.cancelTitle);
        return std::nullopt;
    }
    if (const std::string why = unwriteablePlaceReason(*place); !why.empty()) {
        sayNotDone(command, place->absolutePath(), "It " + why + ".");
        return std::nullopt;
    }
    return CopyPlaces{current, *place};
}

// The file system refused the copy or the move: why, when the write that failed told it.
void sayRefusedByDisk(const CopyCommand& command, const fw::FolderItem& place) {
    sayNotDone(command, place.absolutePath(), fw::lastWriteError());
}

} // namespace

void copyTrackingFile(const tools::BookWindowView* book) {
    const auto places = choosePlace(book, kBackUp);
    if (!places)
        return;
    fw::setLastWriteError({});
    if (!places->current.copyFileTo(places->chosen)) {
        sayRefusedByDisk(kBackUp, places->chosen);
        return;
    }
    fw::MsgBox("Your Tracking file has been saved as: " + eol() + places->chosen.absolutePath() +
                   eol() + eol() +
                   "Make a note of this location so you can easily find your backup in the "
                   "future.",
               kNote, "Backup Complete");
}

void moveTrackingFile(const tools::BookWindowView* book) {
    auto places = choosePlace(book, kMove);
    if (!places)
        return;
    fw::FolderItem moving = places->current;
    fw::setLastWriteError({});
    if (!moving.moveFileTo(places->chosen)) {
        sayRefusedByDisk(kMove, places->chosen);
        return;
    }
    ModGlobal::WriteSavedFolderFile(moving.absolutePath());
    ModGlobal::TrackFile = moving.absolutePath();
    fw::MsgBox("Your data has been saved in:" + eol() + ModGlobal::TrackFile, kNote,
               "Move Complete");
}

} // namespace tracking
