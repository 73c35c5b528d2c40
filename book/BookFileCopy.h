#pragma once

// Taking a copy of a book file out of the book folder (Pages.CopyFileFromBookFolder), and the
// notice of whose tracking file is in use and where it lies (Pages.ShowDataLoc).

#include "book/BookFiles.h"

#include <string>

namespace book {

enum class CopyResult { Copied, NotOverwritten, Unwritable, Cancelled, Failed };

// Asks, lets the reader choose a folder, copies (asking before it replaces a file there) and
// shows the outcome. "successfully copied" is said only once the copy exists with the source's
// length; any other outcome of the copy says that it failed.
CopyResult copyFileFromBookFolder(const std::string& name, WebFetchState& fetch);

// Shows the tracking file's owner and path from "QVR-savedfolder.dat"; sets ModGlobal.curID and
// ModGlobal.curSection.
void showDataLoc();

} // namespace book
