#pragma once

// The file list of a web-hosted book: the files the book folder's local copies may be.

#include "book/BookReading.h"

#include <set>
#include <string>
#include <string_view>

namespace book {

// Pages.ReadOptionalLSTFile: a web-hosted book's file list; stale files of the local copy are
// deleted.
void ReadOptionalLSTFile(BookReading& pages, const std::string& fileName);

// The file list's bytes (the scrambled list), as ReadOptionalLSTFile: lbDat is emptied and
// takes the list's rows. Returns the names the list gives (lower case); none when the bytes do
// not unscramble.
std::set<std::string> applyFileList(BookReading& pages, std::string_view bytes);

} // namespace book
