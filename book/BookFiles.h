#pragma once

// Finding a file of the open book: it lies in the book folder; for a web-hosted book the copy
// there is the cache, fetched first when it is missing.

#include "book/WebBookFetch.h"

#include "framework/files/FolderItem.h"

#include <optional>
#include <string>

namespace book {

// True when ModGlobal.PageLoc is "Local" in any letter case.
bool isLocalBook();

// The book folder's item of that name. A web-hosted book's missing copy is fetched first through
// `fetch` (only while ModGlobal.WriteOKTemporary is set). nullopt when there is no book folder,
// the name is not a plain name, or the item is a link out of the book folder
// (ModGlobal.bookFile): a name taken from a book file or the network is then a missing file.
std::optional<fw::FolderItem> locateBookFile(const std::string& name, WebFetchState& fetch);

} // namespace book
