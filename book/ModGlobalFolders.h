#pragma once

// Folder items of the global module that the book-file readers need and the module does not
// hold yet: the enciphered description or project file that was read.

#include "framework/FolderItem.h"

#include <optional>

namespace ModGlobal {

// The enciphered description or project file of the book (set when no plain description
// exists); the search index and the project file writer take its folder and name from it.
inline std::optional<fw::FolderItem> TPFFilePath;

} // namespace ModGlobal
