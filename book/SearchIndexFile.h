#pragma once

// The book's search index ("search.ndx"): the enciphered text that searches look in.

#include <optional>
#include <string>
#include <string_view>

namespace book {

// Setting: the password of the enciphered search index.
inline std::string SearchIndexPassword = "LocateWordsInIndexFile";

// Pages.ReadSearchFile: the enciphered search index into ModGlobal.TXPSearchText. False when the
// book has a search index that cannot be read or deciphered (the text then stays empty), with
// kDamagedSearchIndex the words that say so; true otherwise (also when the book has none).
bool ReadSearchFile();
inline constexpr const char* kDamagedSearchIndex =
    "The search index of this book cannot be read: search.ndx is damaged. The book can be "
    "read, but not searched.";
// Whether the book has a search index (a search.ndx that is not empty), without deciphering it:
// deciphering takes a noticeable moment, so the book window does it for the first search.
bool hasSearchIndex();

// The search text of the search index's bytes (the enciphered envelope); nothing when they do
// not decipher with SearchIndexPassword.
std::optional<std::string> searchIndexText(std::string_view bytes);
// The search text of the index's deciphered text: every line end CR LF, the first line dropped.
std::string searchTextOf(std::string_view plainText);

} // namespace book
