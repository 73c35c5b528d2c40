// Page turns on the sample book, each timed beside the bare decode of the turned page's image in
// the same iteration, so the ratio of the two holds on a machine whose speed drifts:
// - Next from internal page 7, the next page read ahead (goal: at most 0.3 times the decode);
// - a page number typed for a page far away, not read ahead (goal: at most 1.2 times);
// - the same to a chapter's key-term review page, whose three term lists are filled and painted
//   with it (a smaller picture, mostly blank, with more to show: for comparison);
// - Next in the book read from its bulk page-image file, the next page read ahead;
// - Next, read ahead, to a page holding the most hot-link records a page can (30, of every kind
//   that places an overlay);
// - Next while authoring, from a page of 30 records (its list stored first, then the next page's
//   records listed);
// - Next with reading ahead switched off, for comparison.
// A turn runs from the handler to the page shown: the picture, its placement, the overlays, the
// navigation buttons and the events that paint it. Each iteration starts from page 7 shown with
// its reading ahead done, and the decode runs once the turn's own reading ahead is done, so the
// worker thread takes no time from the decode. The counters are medians over the iterations:
// turn_ms, decode_ms, ratio (each iteration's turn / decode, wall time) and cpu_ratio (the same
// with the user-interface thread's processor time, which waiting for a busy machine's processors
// does not inflate). bench/page_turn_instructions.sh gives the ratios in instructions.
// Also the store of a page's 30 listed rows on its own, to the page's file and to a hot-link
// volume of 1,000 pages (goals: 5 ms and 20 ms, the file system's syncs included).
// And the page load's second pass alone (it runs after the page shows and lays the 30 records the
// first pass read again, without reading the bulk hot-link file of 1,000 pages they are the last
// section of) (goal: 5 ms).

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "authoring/HotListWindow.h"
#include "book/PageCache.h"
#include "book/PageSource.h"
#include "bookwindow/Pages.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/TextField.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/core/TestApplication.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/VirtualVolume.h"
#include "framework/graphics/Picture.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "Median.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every turn starts from the first printed page, internal page 7.
constexpr int kFromPage = 7;
constexpr int kToPage = kFromPage + 1;
// The pages jumped to (six pages of front matter): printed page 18, internal page 24, a plain
// page; printed page 20, internal page 26, the first chapter's key-term review page.
constexpr const char* kFarPrintedPage = "18";
constexpr int kFarPage = 24;
constexpr const char* kReviewPrintedPage = "20";
constexpr int kReviewPage = 26;

// The sample book has both its page files and the bulk file; a page-file book is the copy
// without the bulk file.
enum class BookKind { PageFiles, BulkFile };

// A private copy of the generated sample book, made the application folder. Its hot links are
// the pages' own files, as in the project form (the book's bulk hot-link file is left out), so
// that a case can give a page other records and an author can edit them.
struct SampleBookCopy {
    fs::path folder;
    explicit SampleBookCopy(BookKind kind = BookKind::BulkFile) {
        folder = fs::path(fw::TestApplication::scratchFolder()) / "page-turn-bench";
        fs::remove_all(folder);
        fs::copy(fs::path(TESSEL_BINARY_DIR) / "samples/book", folder, fs::copy_options::recursive);
        fs::remove(folder / "Weather" / "Weather.dtx");
        for (const auto& entry :
             fs::directory_iterator(fs::path(TESSEL_BINARY_DIR) / "samples/project/Weather"))
            if (entry.path().extension() == ".dat" &&
                entry.path().filename().string().starts_with("page"))
                fs::copy_file(entry.path(), folder / "Weather" / entry.path().filename());
        if (kind == BookKind::PageFiles)
            fs::remove(folder / "Weather" / "Weather.qvs");
        fw::setApplicationFolder(folder.string());
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::applicationFolder();
    }
    ~SampleBookCopy() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string pageFile(int page) const {
        return (folder / "Weather" / ("page" + std::to_string(page) + ".pag")).string();
    }
    // Replaces the page's hot-link file with 30 records: hot spots, answer fields of the three
    // questions, their check buttons, survey items with their save button and an in-place box.
    void writeThirtyRecords(int page) const {
        std::ofstream out(folder / "Weather" / ("page" + std::to_string(page) + ".dat"),
                          std::ios::binary | std::ios::trunc);
        out << thirtyRecords();
    }
    static std::string thirtyRecords() {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += "HOT|" + std::to_string(60 + 20 * i) + "|904|18|36|Troposphere.DEF|\r\n";
        for (const char* kind : {"TXT", "TXTB", "TXTC"}) {
            for (int i = 0; i < 3; ++i)
                text += std::string(kind) + "|" + std::to_string(100 + 60 * i) +
                        "|300|50|22|answer~other|\r\n";
        }
        text += "CHK|100|340|100|30|WXC101 A|\r\nCHKB|220|340|100|30|WXC101 B|\r\n"
                "CHKC|340|340|100|30|WXC101 C|\r\n";
        for (int i = 0; i < 4; ++i)
            text += "ISU|440|" + std::to_string(400 + 40 * i) + "|174|24|ItemNA|\r\n";
        text += "SAV|440|560|200|30|WXC101 Survey|\r\nIPVB|60|600|320|240|clip.mov|\r\n";
        return text;
    }
    // Puts a bulk hot-link file of `pages` sections beside the page files, each of 30 records,
    // with `page`'s section last (the reader passes every other one first).
    void writeBulkFile(int pages, int page) const {
        std::ofstream out(folder / "Weather" / "Weather.dtx", std::ios::binary | std::ios::trunc);
        const std::string records = thirtyRecords();
        for (int other = 1; other < pages; ++other)
            out << "page" << 10000 + other << ".dat\r\n" << records << "\r\n";
        out << "page" << page << ".dat\r\n" << records;
    }
    // Puts a hot-link volume of `pages` pages beside the page files, each entry 30 records.
    bool writeVolume(int pages) const {
        const auto file =
            fw::FolderItem::fromAbsolutePath((folder / "Weather" / "Hotlinks.dat").string());
        auto volume = file ? fw::VirtualVolume::create(*file) : std::nullopt;
        if (!volume)
            return false;
        // Written at once in the volume's own format (framework/files/VirtualVolume.h): a thousand
        // entries one by one would rewrite the whole volume a thousand times.
        std::string bytes = "TSLVVOL1";
        const auto number = [&bytes](std::uint32_t value, int size) {
            for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
                bytes += static_cast<char>((value >> shift) & 0xFF);
        };
        const std::string records = thirtyRecords();
        number(static_cast<std::uint32_t>(pages), 4);
        for (int page = 1; page <= pages; ++page) {
            const std::string name = "page" + std::to_string(page) + ".dat";
            number(static_cast<std::uint32_t>(name.size()), 2);
            bytes += name;
            number(static_cast<std::uint32_t>(records.size()), 4);
            bytes += records;
        }
        std::ofstream(file->absolutePath(), std::ios::binary | std::ios::trunc) << bytes;
        return fw::VirtualVolume::open(*file).has_value();
    }
};

bool sampleBookBuilt(benchmark::State& state) {
    if (fs::exists(fs::path(TESSEL_BINARY_DIR) / "samples/book/titles.dat"))
        return true;
    state.SkipWithError("the sample book has not been generated (build the sample_book target)");
    return false;
}

void closeBookWindow() {
    for (fw::Window* w : fw::Window::openWindows())
        w->closeWithoutAsking(true);
    ModGlobal::AuthModeFlag = false;
    fw::Window::destroyAll();
    fw::resetMenuBar();
    fw::app().resetQuitState();
    Pages::forgetClosedWindowForTests();
}

// The book window on the copy, started; null (the benchmark skipped) when it did not start.
Pages* startBookWindow(benchmark::State& state) {
    fw::installFakeServices();
    Pages::forgetClosedWindowForTests();
    MyMenu::instance();
    Pages* pages = Pages::instance();
    if (!pages || !pages->LoadComplete) {
        state.SkipWithError("the book window did not start");
        closeBookWindow();
        return nullptr;
    }
    return pages;
}

// Authoring mode on, at page `page` (its list filled).
void authorAt(Pages& pages, int page) {
    pages.CurPage = page;
    pages.SwitchbtnProcess();
}

using benchstats::median;

// Wall and user-interface-thread processor time of one call, in milliseconds.
struct Timing {
    double wallMs = 0;
    double cpuMs = 0;
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class F> Timing timed(F&& f) {
    const auto wall = Clock::now();
    const double cpu = threadCpuMs();
    f();
    return {std::chrono::duration<double, std::milli>(Clock::now() - wall).count(),
            threadCpuMs() - cpu};
}

using Turn = void (*)(Pages&);

void pressNext(Pages& pages) {
    pages.btnNext_MouseDown(*pages.btnNext(), 0, 0);
}

void typePage(Pages& pages, const char* printedPage) {
    pages.efPage()->setText(printedPage);
    pages.GoToPage();
}

void typeFarPage(Pages& pages) {
    typePage(pages, kFarPrintedPage);
}

void typeReviewPage(Pages& pages) {
    typePage(pages, kReviewPrintedPage);
}

// The two measured sections, kept out of line so that an instruction count (bench/
// page_turn_instructions.sh) finds each under its own name.
[[gnu::noinline]] void measuredTurn(Pages& pages, Turn turn) {
    turn(pages);
    fw::doEvents(); // the page is painted
    benchmark::DoNotOptimize(pages.picToView);
}

[[gnu::noinline]] void measuredDecode(const std::string& path) {
    auto picture = fw::Picture::fromPngFile(path);
    benchmark::DoNotOptimize(picture);
}

// Shows the page and lets its reading ahead (and the freeing of pages dropped) finish.
void settle(Pages& pages) {
    fw::doEvents();
    pages.waitForPagesReadAhead();
}

// What a turn case changes of the sample book and the window.
struct TurnCase {
    BookKind kind = BookKind::PageFiles;
    Turn turn = pressNext;
    int toPage = kToPage;
    int cacheMiB = book::pageCacheMiB;
    // The page of 30 records: the page turned to, or (while authoring) the page turned from.
    bool thirtyRecords = false;
    bool authoring = false;
};

void measureTurns(benchmark::State& state, const TurnCase& c) {
    if (!sampleBookBuilt(state))
        return;
    SampleBookCopy book(c.kind);
    if (c.thirtyRecords)
        book.writeThirtyRecords(c.authoring ? kFromPage : c.toPage);
    const int savedMiB = book::pageCacheMiB;
    book::pageCacheMiB = c.cacheMiB;
    Pages* pages = startBookWindow(state);
    const std::string decoded = book.pageFile(c.toPage);
    if (pages && pages->BulkPages != (c.kind == BookKind::BulkFile)) {
        state.SkipWithError("the book window did not open the book as expected");
    } else if (pages) {
        if (c.authoring)
            authorAt(*pages, kFromPage);
        std::vector<double> turns, decodes, ratios, cpuRatios;
        for (auto _ : state) {
            pages->CurPage = kFromPage;
            pages->LoadPage();
            settle(*pages);
            const Timing turned = timed([&] { measuredTurn(*pages, c.turn); });
            settle(*pages);
            const Timing decoding = timed([&] { measuredDecode(decoded); });

            state.SetIterationTime(turned.wallMs / 1000.0);
            turns.push_back(turned.wallMs);
            decodes.push_back(decoding.wallMs);
            ratios.push_back(turned.wallMs / decoding.wallMs);
            cpuRatios.push_back(turned.cpuMs / decoding.cpuMs);
        }
        if (pages->CurPage != c.toPage || !pages->picToView)
            state.SkipWithError("the page was not turned");
        else if (c.thirtyRecords && !c.authoring && ModGlobal::curPageHotSpotCount != 30)
            state.SkipWithError("the page's 30 records were not loaded");
        else if (c.authoring && !ModGlobal::AuthModeFlag)
            state.SkipWithError("authoring mode did not stay on");
        state.counters["turn_ms"] = median(turns);
        state.counters["decode_ms"] = median(decodes);
        state.counters["ratio"] = median(ratios);
        state.counters["cpu_ratio"] = median(cpuRatios);
    }
    closeBookWindow();
    book::pageCacheMiB = savedMiB;
}

void BM_NextPageReadAhead(benchmark::State& state) {
    measureTurns(state, {});
}

void BM_JumpToAFarPage(benchmark::State& state) {
    measureTurns(state, {.turn = typeFarPage, .toPage = kFarPage});
}

void BM_JumpToAKeyTermReviewPage(benchmark::State& state) {
    measureTurns(state, {.turn = typeReviewPage, .toPage = kReviewPage});
}

void BM_NextPageReadAheadFromTheBulkFile(benchmark::State& state) {
    measureTurns(state, {.kind = BookKind::BulkFile});
}

void BM_NextPageOfThirtyRecordsReadAhead(benchmark::State& state) {
    measureTurns(state, {.thirtyRecords = true});
}

void BM_NextPageWhileAuthoringFromPageOfThirtyRecords(benchmark::State& state) {
    measureTurns(state, {.thirtyRecords = true, .authoring = true});
}

void BM_NextPageWithoutReadingAhead(benchmark::State& state) {
    measureTurns(state, {.cacheMiB = 0});
}

// A fixed count: each iteration waits for the reading ahead, which starts a moment after a page
// shows (book::readAheadDelayMs), twice.
constexpr int kTurns = 40;
BENCHMARK(BM_NextPageReadAhead)->UseManualTime()->Iterations(kTurns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpToAFarPage)->UseManualTime()->Iterations(kTurns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpToAKeyTermReviewPage)
    ->UseManualTime()
    ->Iterations(kTurns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextPageReadAheadFromTheBulkFile)
    ->UseManualTime()
    ->Iterations(kTurns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextPageOfThirtyRecordsReadAhead)
    ->UseManualTime()
    ->Iterations(kTurns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextPageWhileAuthoringFromPageOfThirtyRecords)
    ->UseManualTime()
    ->Iterations(kTurns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextPageWithoutReadingAhead)
    ->UseManualTime()
    ->Iterations(kTurns)
    ->Unit(benchmark::kMillisecond);

// Stores the 30 listed rows of a page, again and again: to its page file, or (range 1) to its
// entry in a hot-link volume of 1,000 pages.
void BM_SaveThirtyListedRows(benchmark::State& state) {
    if (!sampleBookBuilt(state))
        return;
    const bool volume = state.range(0) == 1;
    SampleBookCopy book;
    book.writeThirtyRecords(kFromPage);
    if (volume && !book.writeVolume(1000)) {
        state.SkipWithError("the hot-link volume was not written");
        return;
    }
    Pages* pages = startBookWindow(state);
    if (!pages)
        return;
    authorAt(*pages, kFromPage);
    if (ModGlobal::VVHotLinkFlag != volume || ModGlobal::curPageHotSpotCount != 30) {
        state.SkipWithError("the page's 30 records were not listed from their store");
    } else {
        for (auto _ : state) {
            if (!authoring::SaveHotListData())
                state.SkipWithError("the rows were not stored");
        }
    }
    closeBookWindow();
}

BENCHMARK(BM_SaveThirtyListedRows)
    ->ArgName("volume")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The page load's second pass alone, again and again, on a page whose records came from a bulk
// hot-link file of 1,000 pages: it lays them again from the record table, without the file.
void BM_SecondPassOnBulkHotLinkPage(benchmark::State& state) {
    if (!sampleBookBuilt(state))
        return;
    SampleBookCopy book;
    book.writeBulkFile(1000, kToPage);
    Pages* pages = startBookWindow(state);
    if (!pages)
        return;
    pages->CurPage = kToPage;
    pages->LoadPage();
    if (!pages->BulkDAT || ModGlobal::curPageHotSpotCount != 30) {
        state.SkipWithError("the page's 30 records were not read from the bulk file");
    } else {
        for (auto _ : state)
            pages->LoadFlashMedia();
        if (pages->lbDat()->ListCount() != 30)
            state.SkipWithError("the second pass did not keep the page's 30 records");
    }
    fw::Window::destroyAll();
}

BENCHMARK(BM_SecondPassOnBulkHotLinkPage)->Unit(benchmark::kMillisecond);

} // namespace
