#pragma once

// The enciphered forms of the book description: the enciphered description (book folder name +
// ".inx") and the author's project file (".tpf"). Both are Base64 text of a password-cipher
// block whose plain text is UTF-8 lines of "|"-separated fields. Used by the splash window's
// title reader and by the book window's description reader.

#include "framework/files/FolderItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace book {

// Settings: the fixed texts joined to the file names to make the two passwords. Every reader
// and writer of a form uses the same rule.
inline std::string DescriptionPasswordText = "QuillAndLatch";                   // 13 letters
inline std::string ProjectPasswordText = "-LanternsGuideTheReaderThroughPages"; // 35 characters

// Password of the enciphered description: the book folder name in upper case + the fixed text.
std::string descriptionPassword(std::string_view titleFolder);
// Password of a project file: its name as the title list writes it (".tpf" and case kept) + the
// fixed text.
std::string projectPassword(std::string_view projectFileName);

using DescriptionRow = std::vector<std::string>;

// The rows of a deciphered description or project file: every line end (CR, LF or CR LF) ends a
// row, one at the very end starts an empty row; each line's fields as descriptionRowOf cuts them.
std::vector<DescriptionRow> rowsAtEveryLineEnd(std::string_view plainText);

// One line's fields at "|" (at most kMaxRowFields, as lineFields cuts them); a field whose first
// character is a control character loses that character.
DescriptionRow descriptionRowOf(std::string_view line);
// The same as views into the line, in `fields` (emptied first).
void cutDescriptionFields(std::string_view line, std::vector<std::string_view>& fields);

// An enciphered file as read: its Base64 envelope (whose salt a rewrite can use again) and the
// plain text it deciphers to.
struct EncipheredText {
    std::string envelope;
    std::string plain;
};
// Reads and deciphers the file under the password; nothing when it is no readable regular file
// or does not decipher (a wrong password or a damaged byte is never read as text).
std::optional<EncipheredText> readEncipheredFile(const fw::FolderItem& file,
                                                 std::string_view password);

} // namespace book
