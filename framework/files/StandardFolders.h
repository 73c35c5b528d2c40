#pragma once

// The folders the program keeps its files in. Wraps QStandardPaths (XDG folders) and
// QCoreApplication::applicationDirPath.
//
// - Preferences: the program's XDG config folder (~/.config/<organisation>/<program>), created
//   when missing.
// - Documents: the user's documents folder, created when missing.
// - Temporary: a private per-user folder (mode 0700) under the XDG cache folder, never the
//   shared /tmp itself, so personal results written there cannot be read or swapped by others.
// - The application folder: where the program looks for the title list and the books. It is the
//   executable's folder, unless the command line (--app-folder DIR, through
//   setApplicationFolder) or the environment variable TESSEL_APP_FOLDER names another.
// - Resources: the pictures the program ships, in "resources" beside the executable.

#include "framework/files/FolderItem.h"

#include <optional>
#include <string>

namespace fw {

// Sets the application folder (a relative path is taken from the current folder); an empty
// path returns to the default.
void setApplicationFolder(const std::string& path);
FolderItem applicationFolder();
// The folder of the running executable.
FolderItem executableFolder();

namespace SpecialFolder {
std::optional<FolderItem> Preferences();
std::optional<FolderItem> Documents();
// nullopt when no private folder can be made (it would not be private).
std::optional<FolderItem> Temporary();
// Where each of the three folders is, or would be when it cannot be made: for messages.
std::string PreferencesPath();
std::string DocumentsPath();
std::string TemporaryPath();
FolderItem ApplicationFolder();
FolderItem Resources();
} // namespace SpecialFolder

} // namespace fw
