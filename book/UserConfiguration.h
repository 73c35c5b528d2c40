#pragma once

// The user configuration file: the reader's own settings for one book on this computer, named
// ModGlobal.ConfigFile (the book folder's name + ".conf") and kept in the per-user folder. One
// setting a line, "KEY|value"; further fields are ignored. Keys and the four switch values are
// compared in upper case; fields are not trimmed. The start-up reader (ReadOptionalConfigFile)
// and the options window locate, read, apply and write it by the rules here.
//
// Keys, in the order the options window writes them:
//   RunVideoFromHD|True or False     always     ModGlobal.RunVideoFromHDFlag
//   PlayVideoExternal|True or False  always     ModGlobal.PlayVideoExternal
//   CloseModal|False                 when off   ModGlobal.CloseModal
//   ShowTracking|False               when off   ModGlobal.ShowTrackingDialog
//   SCORENETSUBMIT|address           when it differs from the book's own (case ignored)
//                                               ModGlobal.ScorenetSubmitURL

#include "book/BookReading.h"
#include "book/TableCells.h"

#include "framework/files/FolderItem.h"

#include <optional>
#include <string>
#include <string_view>

namespace book {

// The file: the item named ModGlobal.ConfigFile in the Preferences folder when that can be
// written, else in the Documents folder when that can be written, else in Preferences. The
// folders are probed each time, so the reader at start-up finds a file the options window wrote
// into Documents.
std::optional<fw::FolderItem> userConfigurationFile();

// Appends one row per line of the file to the table (cells: the line's "|"-separated fields),
// reading it as UTF-8 when that is valid, else as MacRoman. False, with the table unchanged,
// when the file is missing or cannot be read.
bool readUserConfiguration(const std::optional<fw::FolderItem>& file, TableCells& table);

// Walks every row of the table, first to last, and applies the five keys; a later row wins.
// Other keys, other switch values and empty lines are ignored. A submit address is taken only
// when it is an http or https address.
void applyUserConfiguration(const TableCells& table);

// The file's text for the present settings: one line a setting, each ended by "\n", and one
// more "\n" at the end.
std::string userConfigurationText();

// Replaces the file as a whole with userConfigurationText(); false when it could not be written
// (the old file, if any, is untouched).
bool writeUserConfiguration(const fw::FolderItem& file);

// Deletes the file; true when it is gone afterwards (also when there was none).
bool deleteUserConfiguration(const fw::FolderItem& file);

// Pages.ReadOptionalConfigFile: the reader's saved options (user configuration file).
void ReadOptionalConfigFile(BookReading& pages);

// The user configuration file's bytes, as ReadOptionalConfigFile: its rows join lbDat and the
// options are applied.
void applyConfiguration(BookReading& pages, std::string_view bytes);

} // namespace book
