#pragma once

// The folders the book-file readers look in, and how they read a file.

#include "framework/Encodings.h"
#include "framework/FolderItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// The application folder: ModGlobal.fMaster once the program has set it, else the framework's.
fw::FolderItem applicationFolder();

// The book folder: the application folder's child named ModGlobal.TitleFolder.
std::optional<fw::FolderItem> bookFolder();

// The item names an existing file (not a folder).
bool isFile(const std::optional<fw::FolderItem>& item);

// The bytes of a file, unchanged; nothing when the file is missing or cannot be read.
std::optional<std::string> fileBytes(const std::optional<fw::FolderItem>& file);

// The lines of a file's bytes read in an encoding, ended by CR, LF or CR LF (no bytes are one
// empty line).
std::vector<std::string> linesOf(std::string bytes, fw::Encoding encoding);

// linesOf the file's bytes; nothing when the file is missing or cannot be read.
std::optional<std::vector<std::string>> readLines(const std::optional<fw::FolderItem>& file,
                                                  fw::Encoding encoding);

} // namespace book
