#pragma once

// The user's own folders: the probe of the folders the program writes (Preferences, Temporary,
// Documents), and the two per-user files of a book: the bookmark ("<TitleID>-bookmark.dat")
// and the author settings ("<TitleID>-options.dat"), both in the per-user folder.

#include "framework/files/FolderItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace book {

struct FolderRights {
    bool writeOKPreferences = false;
    bool writeOKTemporary = false;
    bool writeOKDocuments = false;
    // Every failing check of the Temporary and Documents folders, in order; empty when both
    // can be written and read. Each failing folder is named by its path.
    std::string notice;
};

// Probes the three folders (a missing folder can be neither written nor read).
FolderRights probeFolderRights(const std::optional<fw::FolderItem>& preferences,
                               const std::optional<fw::FolderItem>& temporary,
                               const std::optional<fw::FolderItem>& documents);

// Pages.TestReadWriteLocations: probes the special folders, sets ModGlobal.WriteOKPreferences,
// WriteOKTemporary and WriteOKDocuments, and when the Temporary or Documents folder is unusable
// shows the notice and quits with status 1. Returns false when it quit.
bool testReadWriteLocations();

// The bookmark of the book ModGlobal.TitleID in the per-user folder. Writing replaces the file
// as a whole, and removes the bookmark the other folder holds (Preferences or Documents: the
// per-user folder moves when Preferences cannot be written) where it can; false when it could not
// be written (nothing changed; fw::lastWriteError() says why). Reading takes the bookmark written
// last: the per-user folder's, or the other folder's when that one is newer (left there while
// that folder cannot be written), so the book opens where it was closed whichever way the
// folders' rights change; 0 when there is none or it does not start with a number.
std::optional<fw::FolderItem> bookMarkFile();
bool writeBookMarkPage(std::int32_t curPage);
std::int32_t readBookMarkPage();

// The author settings "IPSizingMode|<ModGlobal.IPSizingMode>|<ModGlobal.HotSpotBorderWidth>",
// kept in ModGlobal.AuthOptions. Writing replaces the file as a whole; reading sets
// ModGlobal.IPSizingMode (1 without a file) and ModGlobal.HotSpotBorderWidth (kept without a
// third field).
bool writeAuthorSettings();
void readAuthorSettings();

// The readers' text entries: the bookmark's page in the bookmark file's text, and the author
// settings taken from the settings file's text (as readAuthorSettings, which reads the file).
std::int32_t bookMarkPageOf(std::string_view text);
void applyAuthorSettings(std::string text);

// The whole text of a file as the per-user readers take it ("" when it cannot be opened).
std::string readWholeText(const std::optional<fw::FolderItem>& file);

} // namespace book
