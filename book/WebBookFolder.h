#pragma once

// Looking after the book folder (Pages.CheckWebFiles, Pages.DeleteZeroByteFiles): a local book's
// folder must exist; a web-hosted book's folder must be writeable, is created when missing and is
// filled once, kind by kind (the download window does that), with "done.dat" written when every
// transfer succeeded.

#include <string>

namespace book {

// The file kinds fetched into a web-hosted book's folder, in order.
inline constexpr const char* kWebBookKinds[] = {"png", "dat", "qiz", "qz2",
                                                "ipv", "ips", "jpg", "htm"};

// Longest wait for one kind's download, in milliseconds (a setting).
inline int webKindTimeoutMs = 30 * 60 * 1000;

struct BookFolderCheck {
    // What keeps the program from going on (a message naming the folder and its title); empty
    // when the folder is usable.
    std::string problem;
    std::string problemTitle;
    // A web-hosted book's folder that has not been filled yet.
    bool needsDownload = false;
};

// Checks the book folder; a web-hosted book's missing folder is created.
BookFolderCheck checkBookFolder();

// Marks a web-hosted book's folder as filled ("done.dat"), so it is not fetched again.
void markWebBookFolderFilled();

// Deletes every empty writeable file directly in the book folder, never through a link that
// leads out of the book (removeWebBookCopy).
void deleteZeroByteFiles();

} // namespace book
