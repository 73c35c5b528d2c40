// The pages kept decoded around the page shown: what is read ahead and kept within the reach and
// the memory bound, what is forgotten, and the worker thread's reads.
#include "book/PageCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Every test picture is 10 x 10 pixels: 400 bytes.
constexpr std::size_t kPicture = 400;

std::shared_ptr<fw::Picture> picture() {
    return std::make_shared<fw::Picture>(*fw::Picture::create(10, 10));
}

// A book whose page files have versions: a change of a page's file is a new version.
struct FakeBook {
    std::map<int, int> versions;
    std::atomic<int> decodes = 0;

    book::PageFileStamp stamp(int page) {
        return {"page" + std::to_string(page) + ".pag", 100, versions[page]};
    }
    std::pair<int, book::PageReadAhead> read(int page) {
        return {page, {stamp(page), [this] {
                           ++decodes;
                           return picture();
                       }}};
    }
    void readAhead(book::PageCache& cache, const std::vector<int>& pages) {
        std::vector<std::pair<int, book::PageReadAhead>> reads;
        for (int page : pages)
            reads.push_back(read(page));
        cache.readAhead(std::move(reads));
        cache.waitUntilIdle();
    }
    void show(book::PageCache& cache, int page) { cache.show(page, stamp(page), picture()); }
};

// One step of the reader: a page shown, pages read ahead, a page's file changed and then asked
// for, everything forgotten.
struct Step {
    enum Kind { Show, ReadAhead, FileChanged, Clear } kind;
    std::vector<int> pages = {};
};

struct CacheCase {
    const char* name;
    double maxPictures; // the bound, in pictures
    int reach;
    std::vector<Step> steps;
    std::vector<int> kept;
    int decodes;
};

class PageCacheBounds : public ::testing::TestWithParam<CacheCase> {};

TEST_P(PageCacheBounds, KeepsWhatIsInReachAndUnderTheBound) {
    const CacheCase& c = GetParam();
    book::PageCache cache(
        {static_cast<std::size_t>(c.maxPictures * static_cast<double>(kPicture)), c.reach});
    FakeBook book;
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Show:
            book.show(cache, step.pages.front());
            break;
        case Step::ReadAhead:
            book.readAhead(cache, step.pages);
            break;
        case Step::FileChanged: {
            const int page = step.pages.front();
            ++book.versions[page];
            EXPECT_FALSE(cache.take(page, book.stamp(page))) << "a picture of the old file";
            break;
        }
        case Step::Clear:
            cache.clear();
            break;
        }
    }
    EXPECT_EQ(cache.keptPages(), c.kept);
    EXPECT_EQ(cache.keptBytes(), c.kept.size() * kPicture);
    EXPECT_EQ(book.decodes, c.decodes);
    for (int page : c.kept)
        EXPECT_TRUE(cache.take(page, book.stamp(page))) << page;
}

using S = Step;
INSTANTIATE_TEST_SUITE_P(
    Cases, PageCacheBounds,
    ::testing::Values(
        CacheCase{"NeighboursAreReadAheadAndKept",
                  10,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6, 4}}},
                  {4, 5, 6},
                  2},
        CacheCase{"AReachOfTwo",
                  10,
                  2,
                  {{S::Show, {5}}, {S::ReadAhead, {6, 4, 7, 3}}},
                  {3, 4, 5, 6, 7},
                  4},
        CacheCase{
            "PagesOutOfReachAreNotRead", 10, 1, {{S::Show, {5}}, {S::ReadAhead, {7, 9}}}, {5}, 0},
        CacheCase{"NothingIsReadBeforeAPageShows", 10, 1, {{S::ReadAhead, {1, 2}}}, {}, 0},
        CacheCase{"AKeptPageIsNotReadAgain",
                  10,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6}}, {S::Show, {6}}, {S::ReadAhead, {7, 5}}},
                  {5, 6, 7},
                  2},
        CacheCase{"ATurnDropsThePageLeftOutOfReach",
                  10,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6, 4}}, {S::Show, {6}}},
                  {5, 6},
                  2},
        CacheCase{"AJumpDropsEveryOtherPage",
                  10,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6, 4}}, {S::Show, {20}}},
                  {20},
                  2},
        CacheCase{"TheBoundDropsTheFarthestAndThePageBehindFirst",
                  2.5,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6, 4}}},
                  {5, 6},
                  2},
        CacheCase{"APictureLargerThanTheBoundIsNotKept",
                  0.5,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6}}},
                  {},
                  1},
        CacheCase{"ABoundOfZeroTurnsReadingAheadOff",
                  0,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6, 4}}},
                  {},
                  0},
        CacheCase{"AChangedFileIsForgottenAndReadAgain",
                  10,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6}}, {S::FileChanged, {6}}, {S::ReadAhead, {6}}},
                  {5, 6},
                  2},
        CacheCase{"ThePageShownFromAChangedFileIsForgotten",
                  10,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6}}, {S::FileChanged, {5}}},
                  {6},
                  1},
        CacheCase{"ClearingForgetsEveryPage",
                  10,
                  1,
                  {{S::Show, {5}}, {S::ReadAhead, {6, 4}}, {S::Clear}},
                  {},
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageCache, PagesAroundComeNearestFirstWithinTheBook) {
    EXPECT_EQ(book::pagesAround(5, 10, 1), (std::vector<int>{6, 4}));
    EXPECT_EQ(book::pagesAround(5, 10, 2), (std::vector<int>{6, 4, 7, 3}));
    EXPECT_EQ(book::pagesAround(1, 10, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(book::pagesAround(10, 10, 1), (std::vector<int>{9}));
    EXPECT_EQ(book::pagesAround(12, 10, 1), (std::vector<int>{11}));
    EXPECT_TRUE(book::pagesAround(1, 1, 3).empty());
}

TEST(PageCache, TheSizeIsASetting) {
    const int saved = book::pageCacheMiB;
    book::pageCacheMiB = 16;
    const struct {
        const char* environment; // null: unset
        std::size_t bytes;
    } cases[] = {{nullptr, 16u << 20}, {"0", 0},       {"5", 5u << 20}, {"-3", 16u << 20},
                 {"lots", 16u << 20},  {"", 16u << 20}};
    for (const auto& c : cases) {
        if (c.environment)
            setenv("TESSEL_PAGE_CACHE_MB", c.environment, 1);
        else
            unsetenv("TESSEL_PAGE_CACHE_MB");
        EXPECT_EQ(book::pageCacheLimits().maxBytes, c.bytes)
            << (c.environment ? c.environment : "unset");
    }
    unsetenv("TESSEL_PAGE_CACHE_MB");
    book::pageCacheMiB = saved;
}

// A read the test holds until it lets it go.
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void markEntered() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    bool waitEntered() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [this] { return entered_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool entered_ = false;
};

// Page 5 shown, page 6 being read and held at the gate, page 4 queued behind it.
struct HeldRead {
    FakeBook book;
    std::unique_ptr<book::PageCache> cache =
        std::make_unique<book::PageCache>(book::PageCacheLimits{10 * kPicture, 1});
    Gate gate;
    std::atomic<int> later = 0; // reads of page 4

    HeldRead() {
        book.show(*cache, 5);
        std::vector<std::pair<int, book::PageReadAhead>> reads;
        reads.push_back({6, {book.stamp(6), [this] {
                                 gate.markEntered();
                                 return picture();
                             }}});
        reads.push_back({4, {book.stamp(4), [this] {
                                 ++later;
                                 return picture();
                             }}});
        cache->readAhead(std::move(reads));
    }
    // Page 6 taken by a reader who waits while the read is let go.
    std::shared_ptr<fw::Picture> takeHeldPage() {
        std::shared_ptr<fw::Picture> taken;
        std::thread reader([&] { taken = cache->take(6, book.stamp(6)); });
        std::this_thread::sleep_for(20ms);
        gate.open();
        reader.join();
        return taken;
    }
};

TEST(PageCache, TheReaderWaitsForTheReadOfItsPageAndReadsAQueuedOneItself) {
    HeldRead held;
    ASSERT_TRUE(held.gate.waitEntered());
    EXPECT_FALSE(held.cache->idle()) << "a read runs";
    // Page 4 is only queued: the reader takes it off the queue and reads it itself.
    EXPECT_FALSE(held.cache->take(4, held.book.stamp(4)));
    // Page 6 is being read: the reader waits for it.
    EXPECT_TRUE(held.takeHeldPage());
    held.cache->waitUntilIdle();
    EXPECT_TRUE(held.cache->idle());
    EXPECT_EQ(held.later, 0);
    EXPECT_EQ(held.cache->keptPages(), (std::vector<int>{5, 6}));
}

TEST(PageCache, AReadThatFailsKeepsNothing) {
    FakeBook book;
    book::PageCache cache({10 * kPicture, 1});
    book.show(cache, 5);
    std::vector<std::pair<int, book::PageReadAhead>> reads;
    reads.push_back({6, {book.stamp(6), [] { return std::shared_ptr<fw::Picture>(); }}});
    reads.push_back(
        {4, {book.stamp(4), []() -> std::shared_ptr<fw::Picture> { throw std::bad_alloc(); }}});
    cache.readAhead(std::move(reads));
    cache.waitUntilIdle();
    EXPECT_EQ(cache.keptPages(), (std::vector<int>{5}));
    EXPECT_FALSE(cache.take(6, book.stamp(6)));
}

TEST(PageCache, AReadThatRunsWhenEverythingIsForgottenIsThrownAway) {
    HeldRead held;
    ASSERT_TRUE(held.gate.waitEntered());
    held.cache->clear();
    held.gate.open();
    held.cache->waitUntilIdle();
    EXPECT_TRUE(held.cache->keptPages().empty());
    EXPECT_EQ(held.later, 0);
}

// The book window closes while a page is being read ahead: the cache goes when that read ends,
// and the queued reads never run.
TEST(PageCache, GoesAwayWhileAPageIsBeingRead) {
    HeldRead held;
    ASSERT_TRUE(held.gate.waitEntered());
    std::atomic<bool> closingStarted = false;
    std::atomic<bool> gone = false;
    std::thread closing([&] {
        closingStarted = true;
        held.cache.reset();
        gone = true;
    });
    // The closing thread must reach the cache's end before the read is let go (a busy machine can
    // hold a thread back for long): then the queued page is never read.
    while (!closingStarted)
        std::this_thread::yield();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(gone) << "the cache went while its worker was still reading";
    held.gate.open();
    closing.join();
    EXPECT_TRUE(gone);
    EXPECT_EQ(held.later, 0);
}

} // namespace

namespace {

// The page the reader turns to is read on a thread of its own while the window does its other
// work, then handed over; unless its file changed or everything was forgotten meanwhile.
TEST(PageCache, TheReadersPageIsReadBesideTheWindowAndHandedOver) {
    const struct {
        const char* name;
        std::function<void(book::PageCache&, FakeBook&)> meanwhile;
        bool handedOver;
    } cases[] = {
        {"unchanged", [](book::PageCache&, FakeBook&) {}, true},
        {"file changed", [](book::PageCache&, FakeBook& book) { ++book.versions[9]; }, false},
        {"everything forgotten", [](book::PageCache& cache, FakeBook&) { cache.clear(); }, false},
    };
    for (const auto& c : cases) {
        FakeBook book;
        book::PageCache cache({10 * kPicture, 1});
        book.show(cache, 5);
        Gate gate;
        std::thread::id readOn;
        cache.readForReader(9, {book.stamp(9), [&] {
                                    readOn = std::this_thread::get_id();
                                    gate.markEntered();
                                    return picture();
                                }});
        ASSERT_TRUE(gate.waitEntered()) << c.name;
        EXPECT_FALSE(cache.idle()) << c.name;
        c.meanwhile(cache, book);
        gate.open();
        // Page 9 is far from page 5, and still handed over.
        EXPECT_EQ(bool(cache.take(9, book.stamp(9))), c.handedOver) << c.name;
        EXPECT_NE(readOn, std::this_thread::get_id()) << c.name;
        EXPECT_TRUE(cache.idle()) << c.name;
    }
}

// A page kept from the same file is not read again for the reader, and a page being read ahead
// is waited for; a queued read ahead of the reader's page gives way to the reader's read.
TEST(PageCache, APageKeptOrBeingReadAheadIsNotReadAgainForTheReader) {
    std::atomic<int> readerReads = 0;
    const auto counted = [&readerReads] {
        ++readerReads;
        return picture();
    };
    FakeBook book;
    book::PageCache cache({10 * kPicture, 1});
    book.show(cache, 5);
    book.readAhead(cache, {6});
    cache.readForReader(6, {book.stamp(6), counted});
    EXPECT_TRUE(cache.take(6, book.stamp(6)));
    EXPECT_EQ(readerReads, 0);

    HeldRead held;
    ASSERT_TRUE(held.gate.waitEntered());
    held.cache->readForReader(6, {held.book.stamp(6), counted});
    held.cache->readForReader(4, {held.book.stamp(4), counted});
    EXPECT_TRUE(held.cache->take(4, held.book.stamp(4)));
    EXPECT_TRUE(held.takeHeldPage());
    EXPECT_EQ(readerReads, 1); // page 4
    EXPECT_EQ(held.later, 0);
}

// The reader's page asked for again (a jump starts it before the media stop, the load asks once
// more): the read started goes on, still running or done, unless the file changed or everything
// was forgotten in between; then the page is read anew, and what is handed over is the new read.
TEST(PageCache, TheReadersPageAskedForAgainIsReadOnce) {
    const struct {
        const char* name;
        bool holdFirstRead; // asked again while the first read runs, else once it is done
        std::function<void(book::PageCache&, FakeBook&)> between;
        int reads;
    } cases[] = {
        {"running", true, [](book::PageCache&, FakeBook&) {}, 1},
        {"done", false, [](book::PageCache&, FakeBook&) {}, 1},
        {"running, file changed", true, [](book::PageCache&, FakeBook& b) { ++b.versions[9]; }, 2},
        {"done, file changed", false, [](book::PageCache&, FakeBook& b) { ++b.versions[9]; }, 2},
        {"running, everything forgotten", true,
         [](book::PageCache& cache, FakeBook&) { cache.clear(); }, 2},
        {"done, everything forgotten", false,
         [](book::PageCache& cache, FakeBook&) { cache.clear(); }, 2},
    };
    for (const auto& c : cases) {
        FakeBook book;
        book::PageCache cache({10 * kPicture, 1});
        book.show(cache, 5);
        Gate gate;
        std::atomic<int> reads = 0;
        cache.readForReader(9, {book.stamp(9), [&] {
                                    ++reads;
                                    gate.markEntered();
                                    return picture();
                                }});
        ASSERT_TRUE(gate.waitEntered()) << c.name;
        if (!c.holdFirstRead) {
            gate.open();
            cache.waitUntilIdle();
        }
        c.between(cache, book);
        cache.readForReader(9, {book.stamp(9), [&] {
                                    ++reads;
                                    return picture();
                                }});
        gate.open();
        EXPECT_TRUE(cache.take(9, book.stamp(9))) << c.name;
        EXPECT_EQ(reads, c.reads) << c.name;
        EXPECT_TRUE(cache.idle()) << c.name;
    }
}

// The book window closes while the page the reader turns to is being read: the cache goes when
// that read ends.
TEST(PageCache, GoesAwayWhileTheReadersPageIsBeingRead) {
    FakeBook book;
    auto cache = std::make_unique<book::PageCache>(book::PageCacheLimits{10 * kPicture, 1});
    Gate gate;
    cache->readForReader(9, {book.stamp(9), [&gate] {
                                 gate.markEntered();
                                 return picture();
                             }});
    ASSERT_TRUE(gate.waitEntered());
    std::atomic<bool> closingStarted = false;
    std::atomic<bool> gone = false;
    std::thread closing([&] {
        closingStarted = true;
        cache.reset();
        gone = true;
    });
    while (!closingStarted)
        std::this_thread::yield();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(gone) << "the cache went while its page was still being read";
    gate.open();
    closing.join();
    EXPECT_TRUE(gone);
}

} // namespace
