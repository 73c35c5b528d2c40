#pragma once

// Looking after the book folder (Pages.CheckWebFiles, Pages.DeleteZeroByteFiles): a local book's
// folder must exist; a web-hosted book's folder must be writeable, is created when missing and
// is filled once, kind by kind, through the download window, with "done.dat" written when every
// transfer succeeded.

#include <functional>

namespace book {

// The file kinds fetched, in order.
inline constexpr const char* kWebBookKinds[] = {"png", "dat", "qiz", "qz2",
                                                "ipv", "ips", "jpg", "htm"};

// Longest wait for one kind's download window, in milliseconds (a setting).
inline int webKindTimeoutMs = 30 * 60 * 1000;

// False when the program is ending (a missing local folder, an unwritable web book folder: a
// message naming the folder, then quit with status 1). `hideBookWindow` runs before the message.
bool checkWebFiles(const std::function<void()>& hideBookWindow);

// Deletes every empty writeable file directly in the book folder.
void deleteZeroByteFiles();

} // namespace book
