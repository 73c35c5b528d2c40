#pragma once

// The folders the book-file readers look in, and how they read a file.

#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Encodings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// The application folder: ModGlobal.fMaster once the program has set it, else the framework's.
fw::FolderItem applicationFolder();

// The book folder: the application folder's child named ModGlobal.TitleFolder.
std::optional<fw::FolderItem> bookFolder();

// The item names an existing regular file (or a link to one): not a folder, a named pipe or a
// device, which the readers take as missing.
bool isFile(const std::optional<fw::FolderItem>& item);

// The bytes of a file, unchanged; nothing when the file is missing or cannot be read.
std::optional<std::string> fileBytes(const std::optional<fw::FolderItem>& file);

// The lines of a file's bytes read in an encoding, ended by CR, LF or CR LF (no bytes are one
// empty line).
std::vector<std::string> linesOf(std::string bytes, fw::Encoding encoding);

// Every line of a text stream (its encoding set), ended by CR, LF or CR LF: a line is read before
// the end is tested, so an empty stream is one empty line. The stream is closed.
std::vector<std::string> readAllLines(fw::TextInputStream& stream);

// The lines of a text file read in an encoding, ended by CR, LF or CR LF (an empty file is one
// empty line); nothing when the file is missing or cannot be read.
std::optional<std::vector<std::string>> readLines(const std::optional<fw::FolderItem>& file,
                                                  fw::Encoding encoding);

} // namespace book
