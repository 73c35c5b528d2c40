#pragma once

// The program's global module: the state that every window, reader and dialog shares for the
// whole run, the configurable message texts, the text scrambler of tracking files and question
// banks, and the keystroke filters. Everything runs on the user-interface thread; no locks.

#include "app/ModGlobalVariables.h"

#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw {
class FileLock;
}

namespace ModGlobal {

#define MODGLOBAL_DECLARE(type, name, init) inline type name{init};
MODGLOBAL_ALL(MODGLOBAL_DECLARE)
#undef MODGLOBAL_DECLARE

// Folder items and pictures (none by default).

// The application folder: it holds the title list, the book description or project file and the
// book folder.
inline std::optional<fw::FolderItem> fMaster;
// The enciphered description or project file that was read; its folder also holds the search
// index.
inline std::optional<fw::FolderItem> TPFFilePath;
// The book's hot-link volume "Hotlinks.dat".
inline std::optional<fw::FolderItem> VVHotLinksFile;
// Picture of the go-to-page text button, kept when the tool-bar graphics are loaded.
inline std::optional<fw::Picture> btnGotoPageTextGraphic;

// Program settings: built-in values that a deployment may change. resetToDefaults() restores them.

// Password of the enciphered question banks (midterm and final).
inline std::string QuestionBankPassword = "Kept by the quiz builder";
// Key of the results export files (".QVRX") that a student sends the instructor.
inline std::string ResultsExportKey = "Precipitation Isobaric";

// Puts every global back to the value it holds when the program starts (for tests).
void resetToDefaults();

// Registers every text, number and switch global (and the application folder's path) with the
// test driver's dump, as "ModGlobal." followed by its name; the page the book description opens
// the book at also shows as "Pages.OpenToPage", the book window's name for it.
void registerDumpState();

// --- Keystroke filters: set KeyIsInvalid to whether the typed key is refused. ---------------

void StripInvalidKey(std::string_view key);   // name, ID and page-number fields
void StripInvalidKey2(std::string_view key);  // the message window's fields
void StripInvalidKeyQC(std::string_view key); // the link editor's answer and text fields

// Records the platform name the rest of the program compares with ("Mac").
void CheckOS();

// Lets the event loop handle the pending events, twice (dialogs call it around their buttons).
void CleanPause();

// --- Text scrambler ---------------------------------------------------------------------------
//
// A scrambled text is Base64(Base64(shifted)) followed by the shift digit d, the last decimal
// digit of the plain text's length. Each plain character is one MacRoman byte, shifted by d
// modulo 256; both Base64 steps wrap their lines at 76 columns with CR LF.

// The scrambled form of a plain text.
std::string scrambleText(std::string_view plainText);

// The plain text of a scrambled text, or nothing when the text is not a scrambled text (empty,
// no shift digit at its end, or characters that are not Base64).
std::optional<std::string> unscrambleText(std::string_view scrambledText);

// --- Scrambled files and the tracking-file pointer ----------------------------------------------
//
// The readers return nothing when the file is missing, cannot be read or is not what it should
// be; a caller then has no text to append to, so it never writes a tracking file back after a
// failed read.

// Writes the scrambled text as the whole file at the absolute path, replacing it in one step
// (temporary file, then rename). A locked or read-only file is left alone, and so is anything
// but a regular file (a folder, a named pipe, a link out of its folder). The result says whether
// the file was written, and if not, why. A failure also sets WriteFailedFlag, which this never
// clears.
struct ScrambledWrite {
    std::string failure; // "" when the file was written; else one sentence naming the file
    explicit operator bool() const { return failure.empty(); }
};
[[nodiscard]] ScrambledWrite QVR_Encrypt(std::string_view text, const std::string& path);
// The same for the file a writers' lock holds: exactly that file is replaced, and only while the
// place it was locked at still holds it (AtomicFile.h), so a file put in its place since it was
// read is never written over with this text.
[[nodiscard]] ScrambledWrite QVR_Encrypt(std::string_view text, const fw::FileLock& lock);

// The plain text of the tracking file at the absolute path, provided the saved-folder pointer
// ("QVR-savedfolder.dat" in the per-user folder) names an existing item.
std::optional<std::string> QVR_Decrypt(const std::string& path);
// The same, read from the file a writers' lock holds (never through its path again); nothing
// when the lock is not held.
std::optional<std::string> QVR_Decrypt(const fw::FileLock& lock);

// The plain text of a scrambled file in the book folder, or in the Temporary folder.
std::optional<std::string> QVR_RawDecrypt(const std::string& name);
std::optional<std::string> QVR_RawDecryptTemp(const std::string& name);

// The plain text of an enciphered question bank in the book folder (QuestionBankPassword).
std::optional<std::string> QVR_ReadQZ2(const std::string& name);

// Takes curID, curSection and NewTrackingFields from the header of the tracking file that the
// saved-folder pointer names; leaves them as they are when it names no existing file.
void ReadNewTrackingFields();

// The saved-folder pointer "QVR-savedfolder.dat" in the per-user folder holds the Base64 text of
// the current tracking file's absolute path, on one line. It is the one record, from run to run,
// of which tracking file is current; every reader and writer of the tracking file finds it
// through this pointer.

// The item the pointer names (existing or not). A missing or empty pointer names the application
// folder; nothing when the text does not resolve (a relative text such as "None", or a folder on
// the path that is not there, as with a removed medium).
std::optional<fw::FolderItem> ReadSavedFolderFile();

// Points the pointer at an absolute path: SavedFolder := the path's Base64 text, written as one
// line that replaces the old pointer in one step (a pointer that already names the path is left
// as it is). When the per-user folder cannot be written it beeps and the old pointer stays;
// false then, and fw::lastWriteError() says why.
bool WriteSavedFolderFile(const std::string& path);

// Removes the pointer (no tracking file is current).
void DeleteSavedFolderFile();

// The saved-instructor file "QVR-savedinstructor.dat" in the per-user folder holds the Base64
// text of the instructor ID (UTF-8) last accepted for a submission, on one line.

// The ID it holds: "" when there is no such file (no ID was ever accepted); nothing when the
// file is there but cannot be read.
std::optional<std::string> ReadSavedInstructorID();
// The ID a saved-instructor file's text holds.
std::string savedInstructorIDOf(std::string_view content);

// Replaces the file with the ID; false (the old file kept) when it cannot be written.
bool WriteSavedInstructorID(const std::string& instructorID);

// The per-user folder: Preferences, or Documents when Preferences is not writeable and Documents
// is (WriteOKPreferences, WriteOKDocuments).
std::optional<fw::FolderItem> perUserFolder();

// The book folder: the child TitleFolder of the application folder fMaster.
std::optional<fw::FolderItem> bookFolder();
// The book folder's file of a name the book supplies (a hot link's target, a box file's entry, a
// quiz bank), which need not exist: nullopt when there is no book folder, the name is not a plain
// name, or the file is a symbolic link out of the book folder (or under one): a book can show,
// play or hand over only its own files.
std::optional<fw::FolderItem> bookFile(std::string_view name);

// --- Whether results are saved -------------------------------------------------------------------

// What TrackFile says of saving results: nothing chosen yet (empty), saving off ("None" in any
// letter case), or a file named (any other text).
enum class TrackingChoice { NotChosen, Off, File };
TrackingChoice trackingChoice();
// Switches saving off: TrackFile becomes "None".
void switchTrackingOff();
// A tracking file's name ends in "TK3" in any letter case.
bool isTrackingFileName(std::string_view path);
// Saving is on: TrackFile names a tracking file ("None", the empty text and other names switch
// it off).
bool trackingOn();

// --- Tracking file header -----------------------------------------------------------------------

// Takes curID, curSection and NewTrackingFields from the header of a tracking file's plain text:
// "|" first name "|" last name "|" student ID "|" class section "|", records following.
void applyTrackingHeader(std::string_view trackingText);

} // namespace ModGlobal
