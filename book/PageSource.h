#pragma once

// Where the open book's page pictures come from, chosen once per book: the page files of the book
// folder ("page<N>.<extension>"), the bulk page-image file, or a web-hosted book's cached copies
// in the book folder, fetched when missing.

#include "book/BulkPageFile.h"
#include "book/WebBookFetch.h"

#include "framework/FolderItem.h"
#include "framework/Picture.h"

#include <memory>
#include <optional>
#include <string>

namespace book {

// The page file name of a page: "page12.pag" with the default extension.
std::string pageFileName(int page);

// A page's picture, or what the reader is told when there is none: the page file is missing
// ("Could not locate file <name> in folder <book>."), not a file, too large or damaged, or the
// bulk page-image file is damaged.
struct PagePicture {
    std::shared_ptr<fw::Picture> picture{};
    std::string problem{};
};

class PageSource {
public:
    virtual ~PageSource() = default;
    // The picture of internal page `page`, or why there is none.
    virtual PagePicture picture(int page) = 0;
    // The cached copy in the book folder that the last picture was looked up in (a web-hosted
    // book's source only).
    virtual std::optional<fw::FolderItem> cachedCopy() const { return std::nullopt; }
};

// The page source of the open book (ModGlobal.PageLoc, the book folder):
// - a local book with a bulk file: each page drawn into a frame of the cover's size; a page the
//   file has no record for shows as a blank page of that size; a record that cannot be read (a
//   bad length, a torn or empty file, bytes that are no PNG) is a damaged file;
// - a local book without one: the page files;
// - a web-hosted book: the cached copies, fetched through `fetch` when missing (an empty or
//   unreadable copy, left by an earlier fetch, is fetched again).
std::unique_ptr<PageSource> choosePageSource(const BulkPageFileChoice& bulk, int coverWidth,
                                             int coverHeight, const WebFetchState& fetch);

} // namespace book
