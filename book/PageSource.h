#pragma once

// Where the open book's page pictures come from, chosen once per book: the page files of the book
// folder ("page<N>.<extension>"), the bulk page-image file, or a web-hosted book's cached copies
// in the book folder, fetched when missing.

#include "book/BulkPageFile.h"
#include "book/WebBookFetch.h"

#include "framework/files/FolderItem.h"
#include "framework/graphics/Picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace book {

// The page file name of a page: "page12.pag" with the default extension.
std::string pageFileName(int page);

// A page's picture, or what the reader is told when there is none: the page file is missing
// ("Could not locate file <name> in folder <book>."), not a file, too large or damaged, or the
// bulk page-image file is damaged. Neither, when a web-hosted book's fetch of the page failed
// (the fetch has said why) or was stopped.
struct PagePicture {
    std::shared_ptr<fw::Picture> picture{};
    std::string problem{};
};

// The file a page picture is read from, as it was when looked at: a picture read ahead is shown
// only while its file is still the same.
struct PageFileStamp {
    std::string path;
    std::int64_t size = -1;    // -1: no such file
    std::int64_t modified = 0; // last change, in ticks of the file system's clock
    bool operator==(const PageFileStamp&) const = default;
};
PageFileStamp stampOf(const std::optional<fw::FolderItem>& file);

// The reading of one page ahead of the reader: the file it reads, as it is now, and the decode,
// which may run on any thread (it reads that file only and touches no shared state).
struct PageReadAhead {
    PageFileStamp file;
    std::function<std::shared_ptr<fw::Picture>()> decode;
};

// The reading of the page the reader turns to, beside the window's other work for it: how it is
// read, and the size its picture will have, known before it is decoded.
struct PageReadNow {
    PageReadAhead read;
    fw::Size size;
};

class PageSource {
public:
    virtual ~PageSource() = default;
    // The picture of internal page `page`, or why there is none.
    virtual PagePicture picture(int page) = 0;
    // The file that page `page` is read from, as it is now.
    virtual PageFileStamp fileOf(int page) const = 0;
    // How to read page `page` ahead of the reader, into a picture of at most `maxBytes`;
    // nothing when that is not done: a page file that is missing or empty (the reader's turn
    // reports it), a web-hosted book's page without a cached copy, which only the reader's turn
    // fetches, and a bulk book whose frames are larger than that. A page file whose picture is
    // larger reads as nothing.
    virtual std::optional<PageReadAhead> readAhead(int page, std::size_t maxBytes) const = 0;
    // How to read page `page` beside the window's other work for it; nothing when the page is
    // read only the ordinary way: a page file that is missing or empty, or whose header gives no
    // size (the ordinary read says what is wrong), and a web-hosted book's page, which may have
    // to be fetched first.
    virtual std::optional<PageReadNow> readNow(int) const { return std::nullopt; }
    // The cached copy in the book folder that page `page` is read from (a web-hosted book's
    // source only).
    virtual std::optional<fw::FolderItem> cachedCopy(int) const { return std::nullopt; }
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
