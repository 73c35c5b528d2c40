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

class PageSource {
public:
    virtual ~PageSource() = default;
    // The picture of internal page `page`; null when there is none.
    virtual std::shared_ptr<fw::Picture> picture(int page) = 0;
    // The cached copy in the book folder that the last picture was looked up in (a web-hosted
    // book's source only).
    virtual std::optional<fw::FolderItem> cachedCopy() const { return std::nullopt; }
};

// The page source of the open book (ModGlobal.PageLoc, the book folder):
// - a local book with a bulk file: each page drawn into a frame of the cover's size; a page the
//   file has no record for shows as a blank page of that size;
// - a local book without one: the page files;
// - a web-hosted book: the cached copies, fetched through `fetch` when missing (an empty copy, left
//   by a fetch that failed, is fetched again).
std::unique_ptr<PageSource> choosePageSource(const BulkPageFileChoice& bulk, int coverWidth,
                                             int coverHeight, const WebFetchState& fetch);

} // namespace book
