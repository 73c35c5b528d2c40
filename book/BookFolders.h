#pragma once

// The folders the book-file readers look in.

#include "framework/FolderItem.h"

#include <optional>

namespace book {

// The application folder: ModGlobal.fMaster once the program has set it, else the framework's.
fw::FolderItem applicationFolder();

// The book folder: the application folder's child named ModGlobal.TitleFolder.
std::optional<fw::FolderItem> bookFolder();

} // namespace book
