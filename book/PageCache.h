#pragma once

// The pages the book window keeps decoded: the page shown and the pages next to it, which a
// worker thread reads ahead while the reader looks at the page, so that a turn to one of them
// only places and paints it. Bounded in memory; a picture is used only while the file it was
// read from is unchanged. Reading ahead never reports anything: a page whose read fails is simply
// not kept, and the reader's own turn to it reads it again and says what is wrong.

#include "book/PageSource.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace book {

struct PageCacheLimits {
    // The decoded pictures kept, at most (4 bytes a pixel); 0 turns reading ahead off.
    std::size_t maxBytes = 0;
    // How many pages before and after the page shown are read ahead and kept.
    int reach = 1;
};

// The size of the book window's page cache in MiB, a setting: 48 by default, or the environment
// variable TESSEL_PAGE_CACHE_MB (a whole number; 0 turns reading ahead off).
inline int pageCacheMiB = 48;
PageCacheLimits pageCacheLimits();

// How long after a page shows its neighbours start to be read, in milliseconds (a setting): the
// page is placed and painted first, and a reader who opens the book and closes it again pays
// nothing for pages never turned to.
inline int readAheadDelayMs = 150;

// The pages to read ahead around `page` in a book of `lastPage` pages, nearest first and the next
// page before the previous one.
std::vector<int> pagesAround(int page, int lastPage, int reach);

class PageCache {
public:
    explicit PageCache(PageCacheLimits limits);
    // Drops the queued reads and waits for the one that runs.
    ~PageCache();
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

    const PageCacheLimits& limits() const { return limits_; }

    // The picture of `page`, when it was read from the file as `now` finds it. A read of that page
    // that runs, or the reader's read of it, is waited for; a queued one is dropped, and so is a
    // picture whose file has changed. Null when the caller has to read the page itself.
    std::shared_ptr<fw::Picture> take(int page, const PageFileStamp& now);
    // The page now shown, with its picture read from `file` (none when it could not be read):
    // it is kept, and the pages out of reach of it go, with their queued reads.
    void show(int page, const PageFileStamp& file, std::shared_ptr<fw::Picture> picture);
    // Reads these pages ahead, in this order, on the worker thread, unless kept from the same
    // file or being read already. Pages out of reach of the page shown are passed over.
    void readAhead(std::vector<std::pair<int, PageReadAhead>> reads);
    // Starts reading `page`, which the reader is turning to, on a thread of its own at the user
    // interface's priority, so that the window does its other work for the page meanwhile; take()
    // waits for it and hands it over. Nothing is started when the page is kept from the same
    // file or being read ahead already (take() waits for that read), and a queued read ahead of
    // it is dropped. A later call for the same page and file keeps the read started (or done)
    // for it; any other replaces a read nobody took.
    void readForReader(int page, PageReadAhead read);
    // Forgets every page and every queued read; a read that runs is thrown away when it ends.
    void clear();

    // What is kept now, and its size; waiting until no read is queued or running.
    std::vector<int> keptPages() const;
    std::size_t keptBytes() const;
    void waitUntilIdle() const;
    // Whether no read is queued or running now.
    bool idle() const;

private:
    struct Kept {
        PageFileStamp file;
        std::shared_ptr<fw::Picture> picture;
        std::size_t bytes = 0;
    };
    struct Read {
        int page = 0;
        PageReadAhead work;
    };

    // The reader's read: the page, how it is read, and once read, its picture (null when the read
    // failed) and the generation it was asked for in (once read, the one it was started in).
    struct ReaderRead {
        unsigned serial = 0;
        int page = 0;
        PageReadAhead work;
        bool started = false;
        bool done = false;
        unsigned generation = 0;
        std::shared_ptr<fw::Picture> picture;
    };

    bool idleLocked() const;
    bool readingForReader(int page) const;
    void readForReaderWork();
    bool inReach(int page) const;
    void keep(int page, const PageFileStamp& file, std::shared_ptr<fw::Picture> picture);
    std::map<int, Kept>::iterator drop(std::map<int, Kept>::iterator kept);
    void dropOutOfReach();
    void work();

    const PageCacheLimits limits_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<int, Kept> kept_;
    std::size_t keptBytes_ = 0;
    std::deque<Read> queue_;
    // Pictures dropped while the worker runs: it frees them, so that handing a few megabytes
    // back to the system never holds up a page turn.
    std::vector<std::shared_ptr<fw::Picture>> released_;
    int shown_ = 0;
    // The page being read on the worker (0: none), and the generation of what it will bring:
    // clear() starts a new one, so a read from before it is thrown away.
    int reading_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
    std::thread worker_;
    std::optional<ReaderRead> readerRead_;
    unsigned readerReads_ = 0;
    std::thread readerThread_;
};

} // namespace book
