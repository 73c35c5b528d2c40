// One page turn on the sample book, from the Next button's handler to the page shown (page file
// decode, placement, overlays, navigation buttons, and the events that paint it), beside the
// bare decode of the same page image, so one run gives the ratio of the two; the same turn to
// a page holding the most hot-link records a page can (30, of every kind that places an overlay);
// the same turn while authoring, from a page of 30 records (its list stored first, then the next
// page's records listed); and the store of a page's 30 rows on its own, to the page's file and to
// a hot-link volume of 1,000 pages (goals: 5 ms and 20 ms, the file system's syncs included).

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "authoring/HotListWindow.h"
#include "book/PageSource.h"
#include "bookwindow/Pages.h"
#include "framework/EventLoop.h"
#include "framework/FakeServices.h"
#include "framework/Picture.h"
#include "framework/StandardFolders.h"
#include "framework/TestApplication.h"
#include "framework/VirtualVolume.h"
#include "framework/Window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The turn from the first printed page (internal page 7) to the next one.
constexpr int kFromPage = 7;
constexpr int kToPage = kFromPage + 1;

// A private copy of the generated sample book, made the application folder.
struct SampleBookCopy {
    fs::path folder;
    SampleBookCopy() {
        folder = fs::path(fw::TestApplication::scratchFolder()) / "page-turn-bench";
        fs::remove_all(folder);
        fs::copy(fs::path(TESSEL_BINARY_DIR) / "samples/book", folder, fs::copy_options::recursive);
        fw::setApplicationFolder(folder.string());
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::applicationFolder();
    }
    ~SampleBookCopy() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string pageFile(int page) const {
        return (folder / "Weather" / book::pageFileName(page)).string();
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
    // Puts a hot-link volume of `pages` pages beside the page files, each entry 30 records.
    bool writeVolume(int pages) const {
        const auto file =
            fw::FolderItem::fromAbsolutePath((folder / "Weather" / "Hotlinks.dat").string());
        auto volume = file ? fw::VirtualVolume::create(*file) : std::nullopt;
        if (!volume)
            return false;
        // Written at once in the volume's own format (framework/VirtualVolume.h): a thousand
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

// The book window on the copy, started; null (the benchmark skipped) when it did not start.
Pages* startBookWindow(benchmark::State& state) {
    fw::installFakeServices();
    MyMenu::instance();
    Pages* pages = Pages::instance();
    if (!pages || !pages->LoadComplete) {
        state.SkipWithError("the book window did not start");
        fw::Window::destroyAll();
        return nullptr;
    }
    return pages;
}

// Authoring mode on, at page `page` (its list filled).
void authorAt(Pages& pages, int page) {
    pages.CurPage = page;
    pages.SwitchbtnProcess();
}

// Turns from kFromPage to the next page with the Next button, again and again (while authoring:
// each turn stores the 30 rows of kFromPage's list, then lists the next page's records).
void turnPages(benchmark::State& state, bool thirtyRecords, bool authoring = false) {
    if (!sampleBookBuilt(state))
        return;
    SampleBookCopy book;
    if (thirtyRecords)
        book.writeThirtyRecords(authoring ? kFromPage : kToPage);
    Pages* pages = startBookWindow(state);
    if (!pages)
        return;
    if (authoring)
        authorAt(*pages, kFromPage);
    for (auto _ : state) {
        state.PauseTiming();
        pages->CurPage = kFromPage;
        if (authoring)
            pages->LoadPage();
        state.ResumeTiming();
        pages->btnNext_MouseDown(*pages->btnNext(), 0, 0);
        fw::doEvents();
        benchmark::DoNotOptimize(pages->picToView);
    }
    if (pages->CurPage != kToPage || !pages->picToView)
        state.SkipWithError("the page was not turned");
    else if (thirtyRecords && !authoring && ModGlobal::curPageHotSpotCount != 30)
        state.SkipWithError("the page's 30 records were not loaded");
    else if (authoring && !ModGlobal::AuthModeFlag)
        state.SkipWithError("authoring mode did not stay on");
    ModGlobal::AuthModeFlag = false;
    fw::Window::destroyAll();
}

void BM_PageTurnNextButton(benchmark::State& state) {
    turnPages(state, false);
}

BENCHMARK(BM_PageTurnNextButton)->Unit(benchmark::kMillisecond);

void BM_PageTurnToPageOf30Records(benchmark::State& state) {
    turnPages(state, true);
}

BENCHMARK(BM_PageTurnToPageOf30Records)->Unit(benchmark::kMillisecond);

void BM_PageTurnWhileAuthoringFromPageOf30Records(benchmark::State& state) {
    turnPages(state, true, true);
}

BENCHMARK(BM_PageTurnWhileAuthoringFromPageOf30Records)->Unit(benchmark::kMillisecond);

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
    ModGlobal::AuthModeFlag = false;
    fw::Window::destroyAll();
}

BENCHMARK(BM_SaveThirtyListedRows)
    ->ArgName("volume")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_DecodeTurnedPage(benchmark::State& state) {
    if (!sampleBookBuilt(state))
        return;
    SampleBookCopy book;
    ModGlobal::PageFileExtension = "pag"; // PAGEFILEEXTENSION of the sample book's description
    const std::string path = book.pageFile(kToPage);
    for (auto _ : state)
        benchmark::DoNotOptimize(fw::Picture::fromPngFile(path));
    if (!fw::Picture::fromPngFile(path))
        state.SkipWithError(("the page image did not decode: " + path).c_str());
}

BENCHMARK(BM_DecodeTurnedPage)->Unit(benchmark::kMillisecond);

} // namespace
