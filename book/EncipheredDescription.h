#pragma once

// The enciphered forms of the book description: the enciphered description (book folder name +
// ".inx") and the author's project file (".tpf"). Both are Base64 text of a password-cipher
// block whose plain text is UTF-8 lines of "|"-separated fields. Used by the splash window's
// title reader and by the book window's description reader.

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

// The rows of a deciphered description: lines cut at each carriage return, fields at "|"; a
// field whose first character is a control character loses that character, so the line feed of
// a CR LF line end does not stay at the head of the next key.
std::vector<DescriptionRow> splitEncipheredRows(std::string_view plainText);

} // namespace book
