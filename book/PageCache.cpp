/*
 * Keeps decoded pictures by page number under one mutex and one condition variable, with two
 * threads started on first need. The worker decodes queued neighbours and stores them in kept_
 * itself, while the reader's thread leaves its single picture in readerRead_ for take(). show()
 * sets the page that reach is measured from, so it has to come before readAhead(), which passes
 * over pages out of reach. Both threads decode with the mutex released; generation and serial
 * numbers then tell whether a result is still wanted.
 */
#include "book/PageCache.h"

#include "framework/core/Threads.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace book {

namespace {

// Large enough for any book, small enough that the byte count cannot overflow.
constexpr int kLargestCacheMiB = 1 << 16;

std::size_t bytesOf(const fw::Picture& picture) {
    return fw::Picture::bytesFor(picture.width(), picture.height());
}

// A picture decoded here is also checked for opacity, so that showing it is a plain copy.
std::shared_ptr<fw::Picture> decodeForShowing(const PageReadAhead& read) {
    // Both threads call this directly, and an exception that left a thread's function would end
    // the program, so a throw becomes null like an empty picture.
    try {
        std::shared_ptr<fw::Picture> picture = read.decode();
        if (!picture || picture->isNull())
            return nullptr;
        picture->isOpaque();
        return picture;
    } catch (...) {
        return nullptr; // a read that fails keeps nothing; the reader's turn reports it
    }
}

} // namespace

PageCacheLimits pageCacheLimits() {
    int mib = pageCacheMiB;
    if (const char* setting = std::getenv("TESSEL_PAGE_CACHE_MB")) {
        int value = 0;
        const char* end = setting + std::strlen(setting);
        const auto [stop, error] = std::from_chars(setting, end, value);
        // The whole text has to be a number: "48x", "+48", " 48" and an empty value all leave the
        // setting as it was.
        if (error == std::errc() && stop == end && value >= 0)
            mib = value;
    }
    PageCacheLimits limits;
    // The cast comes before the shift so that the multiplication by 1024 x 1024 is done in size_t:
    // 48 becomes 50331648 bytes.
    limits.maxBytes = static_cast<std::size_t>(std::clamp(mib, 0, kLargestCacheMiB)) << 20;
    return limits;
}

std::vector<int> pagesAround(int page, int lastPage, int reach) {
    std::vector<int> pages;
    // Numbers outside the book are left out, not replaced: page 5 of 6 with reach 2 gives 6, 4, 3.
    for (int distance = 1; distance <= reach; ++distance) {
        if (page + distance <= lastPage)
            pages.push_back(page + distance);
        if (page - distance >= 1)
            pages.push_back(page - distance);
    }
    return pages;
}

PageCache::PageCache(PageCacheLimits limits) : limits_(limits) {}

PageCache::~PageCache() {
    {
        // stopping_ is set under the mutex so that a thread cannot test its wait condition, miss
        // the change and then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    // The mutex is free again by now, as a thread in the middle of a decode must take it once more
    // before it sees stopping_ and returns. A thread that was never started is not joinable.
    if (worker_.joinable())
        worker_.join();
    if (readerThread_.joinable())
        readerThread_.join();
}

std::shared_ptr<fw::Picture> PageCache::take(int page, const PageFileStamp& now) {
    std::unique_lock lock(mutex_);
    // A reader's read counts as running from the moment it is asked for, even before its thread
    // picks it up. Reads of other pages are not waited for.
    changed_.wait(lock, [&] { return reading_ != page && !readingForReader(page); });
    std::erase_if(queue_, [page](const Read& read) { return read.page == page; });
    changed_.notify_all();
    if (readerRead_ && readerRead_->page == page) {
        // The read is used up whether or not it fits. One that failed, was overtaken by clear() or
        // came from a changed file falls through to the kept pictures.
        const ReaderRead read = std::move(*readerRead_);
        readerRead_.reset();
        if (read.picture && read.generation == generation_ && read.work.file == now)
            return read.picture;
    }
    const auto it = kept_.find(page);
    if (it == kept_.end())
        return nullptr;
    if (it->second.file != now) {
        drop(it);
        return nullptr;
    }
    // The cache goes on holding this picture too, whereas one handed over from the reader's read
    // is kept only once show() is called with it.
    return it->second.picture;
}

void PageCache::show(int page, const PageFileStamp& file, std::shared_ptr<fw::Picture> picture) {
    std::lock_guard lock(mutex_);
    // Has to be set before the calls below, which measure distance from it.
    shown_ = page;
    dropOutOfReach();
    // Without a picture an older one of the same page goes as well, so a failed read cannot leave
    // a stale page behind. With a bound of 0, keep() lets the new picture go again at once.
    if (picture)
        keep(page, file, std::move(picture));
    else if (const auto it = kept_.find(page); it != kept_.end())
        drop(it);
    changed_.notify_all();
}

void PageCache::readAhead(std::vector<std::pair<int, PageReadAhead>> reads) {
    if (limits_.maxBytes == 0)
        return;
    std::lock_guard lock(mutex_);
    for (auto& [page, work] : reads) {
        if (!inReach(page) || page == reading_)
            continue;
        // A page kept from a different file is still queued; keep() replaces the old picture when
        // the read ends.
        if (const auto it = kept_.find(page); it != kept_.end() && it->second.file == work.file)
            continue;
        if (std::any_of(queue_.begin(), queue_.end(),
                        [wanted = page](const Read& read) { return read.page == wanted; }))
            continue;
        queue_.push_back({page, std::move(work)});
    }
    if (queue_.empty())
        return;
    // The new thread first waits for the mutex held here, so it finds the queue already filled.
    if (!worker_.joinable())
        worker_ = std::thread([this] { work(); });
    changed_.notify_all();
}

void PageCache::readForReader(int page, PageReadAhead read) {
    std::lock_guard lock(mutex_);
    if (page == reading_)
        return;
    if (const auto it = kept_.find(page); it != kept_.end() && it->second.file == read.file)
        return;
    // Asked again for the page it reads (or has read) from the same file, with nothing forgotten
    // since: that read goes on.
    if (readerRead_ && readerRead_->page == page && readerRead_->work.file == read.file &&
        readerRead_->generation == generation_)
        return;
    std::erase_if(queue_, [page](const Read& queued) { return queued.page == page; });
    // A read still being decoded is not interrupted. Its serial no longer matches, so its result
    // is dropped, and the one reader's thread starts this read afterwards.
    readerRead_ = ReaderRead{};
    readerRead_->serial = ++readerReads_;
    readerRead_->page = page;
    readerRead_->work = std::move(read);
    readerRead_->generation = generation_;
    if (!readerThread_.joinable())
        readerThread_ = std::thread([this] { readForReaderWork(); });
    changed_.notify_all();
}

void PageCache::clear() {
    std::lock_guard lock(mutex_);
    for (auto it = kept_.begin(); it != kept_.end();)
        it = drop(it);
    queue_.clear();
    // Makes the worker discard what it is decoding, and makes take() refuse a reader's read that
    // was started earlier.
    ++generation_;
    changed_.notify_all();
}

std::vector<int> PageCache::keptPages() const {
    std::lock_guard lock(mutex_);
    std::vector<int> pages;
    for (const auto& entry : kept_)
        pages.push_back(entry.first);
    return pages;
}

std::size_t PageCache::keptBytes() const {
    std::lock_guard lock(mutex_);
    return keptBytes_;
}

void PageCache::waitUntilIdle() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return idleLocked(); });
}

bool PageCache::idle() const {
    std::lock_guard lock(mutex_);
    return idleLocked();
}

bool PageCache::idleLocked() const {
    // Pictures waiting to be freed count as work; a finished reader's read that nobody has taken
    // does not.
    return queue_.empty() && reading_ == 0 && released_.empty() &&
           !(readerRead_ && !readerRead_->done);
}

bool PageCache::readingForReader(int page) const {
    return readerRead_ && readerRead_->page == page && !readerRead_->done;
}

bool PageCache::inReach(int page) const {
    // Before the first show() shown_ is 0 and no page is in reach.
    return shown_ > 0 && std::abs(page - shown_) <= limits_.reach;
}

// Keeps a picture, then drops pictures until the bound holds again: the farthest from the page
// shown first, and of two as far, the one behind it (readers mostly go forward).
void PageCache::keep(int page, const PageFileStamp& file, std::shared_ptr<fw::Picture> picture) {
    // The old entry goes first, so that its bytes are not counted along with the new ones.
    if (const auto it = kept_.find(page); it != kept_.end())
        drop(it);
    const std::size_t bytes = bytesOf(*picture);
    kept_[page] = {file, std::move(picture), bytes};
    keptBytes_ += bytes;
    // The picture just added has no special standing: if it alone exceeds the bound, the loop ends
    // with nothing kept.
    while (keptBytes_ > limits_.maxBytes && !kept_.empty()) {
        const auto farthest =
            std::max_element(kept_.begin(), kept_.end(), [this](const auto& a, const auto& b) {
                const int da = std::abs(a.first - shown_);
                const int db = std::abs(b.first - shown_);
                // On a tie the higher page number ranks lower, so with page 5 shown and 4 and 6
                // both kept, 4 is the maximum and is dropped.
                return da != db ? da < db : a.first > b.first;
            });
        drop(farthest);
    }
}

std::map<int, PageCache::Kept>::iterator PageCache::drop(std::map<int, Kept>::iterator kept) {
    // Every removal from kept_ comes through here, with the mutex held, which keeps keptBytes_
    // equal to the sum of the entries. The iterator returned lets loops erase as they go.
    keptBytes_ -= kept->second.bytes;
    if (worker_.joinable()) {
        released_.push_back(std::move(kept->second.picture));
        changed_.notify_all();
    }
    return kept_.erase(kept);
}

void PageCache::dropOutOfReach() {
    for (auto it = kept_.begin(); it != kept_.end();)
        it = inReach(it->first) ? std::next(it) : drop(it);
    std::erase_if(queue_, [this](const Read& read) { return !inReach(read.page); });
}

// The reader's reads run at the priority of the user interface, which waits for them.
void PageCache::readForReaderWork() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || (readerRead_ && !readerRead_->started); });
        if (stopping_)
            return;
        // Set before unlocking, or the next pass of the loop would pick up the same read again.
        readerRead_->started = true;
        // Copies are taken because readForReader() may replace readerRead_ while the mutex is
        // free. The generation is the one at the start of decoding, so a clear() between the
        // request and this point does not waste the read.
        const unsigned serial = readerRead_->serial;
        const unsigned generation = generation_;
        const PageReadAhead read = readerRead_->work;
        lock.unlock();
        std::shared_ptr<fw::Picture> picture = decodeForShowing(read);
        lock.lock();
        if (readerRead_ && readerRead_->serial == serial) {
            readerRead_->done = true;
            readerRead_->generation = generation;
            readerRead_->picture = std::move(picture);
        }
        changed_.notify_all();
    }
}

void PageCache::work() {
    fw::runBelowUserInterface();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty() || !released_.empty(); });
        if (stopping_)
            return;
        // Freeing goes ahead of reading, so dropped pictures are let go before memory is taken for
        // another one.
        if (!released_.empty()) {
            std::vector<std::shared_ptr<fw::Picture>> freed;
            // Swapping the list out lets the pictures be destroyed without the mutex, so that
            // take() and show() are not held up.
            freed.swap(released_);
            lock.unlock();
            freed.clear();
            lock.lock();
            changed_.notify_all();
            continue;
        }
        Read read = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock that removed the read from the queue, so take() finds the page
        // either queued or being read. Page numbers start at 1, which leaves 0 to mean none.
        reading_ = read.page;
        const unsigned generation = generation_;
        lock.unlock();
        std::shared_ptr<fw::Picture> picture = decodeForShowing(read.work);
        lock.lock();
        reading_ = 0;
        // Checked again because the reader may have turned away, or clear() may have run, during
        // the decode.
        if (picture && generation == generation_ && inReach(read.page) && limits_.maxBytes > 0)
            keep(read.page, read.work.file, std::move(picture));
        changed_.notify_all();
    }
}

} // namespace book
