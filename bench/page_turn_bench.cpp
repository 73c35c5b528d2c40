// One page turn on the sample book, from the Next button's handler to the page shown (page file
// decode, placement, overlays, navigation buttons, and the events that paint it), beside the
// bare decode of the same page image, so one run gives the ratio of the two; and the same turn to
// a page holding the most hot-link records a page can (30, of every kind that places an overlay).

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "book/PageSource.h"
#include "bookwindow/Pages.h"
#include "framework/EventLoop.h"
#include "framework/FakeServices.h"
#include "framework/Picture.h"
#include "framework/StandardFolders.h"
#include "framework/TestApplication.h"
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
        for (int i = 0; i < 12; ++i)
            out << "HOT|" << 60 + 20 * i << "|904|18|36|Troposphere.DEF|\r\n";
        for (const char* kind : {"TXT", "TXTB", "TXTC"}) {
            for (int i = 0; i < 3; ++i)
                out << kind << "|" << 100 + 60 * i << "|300|50|22|answer~other|\r\n";
        }
        out << "CHK|100|340|100|30|WXC101 A|\r\nCHKB|220|340|100|30|WXC101 B|\r\n"
            << "CHKC|340|340|100|30|WXC101 C|\r\n";
        for (int i = 0; i < 4; ++i)
            out << "ISU|440|" << 400 + 40 * i << "|174|24|ItemNA|\r\n";
        out << "SAV|440|560|200|30|WXC101 Survey|\r\nIPVB|60|600|320|240|clip.mov|\r\n";
    }
};

bool sampleBookBuilt(benchmark::State& state) {
    if (fs::exists(fs::path(TESSEL_BINARY_DIR) / "samples/book/titles.dat"))
        return true;
    state.SkipWithError("the sample book has not been generated (build the sample_book target)");
    return false;
}

// Turns from kFromPage to the next page with the Next button, again and again.
void turnPages(benchmark::State& state, bool thirtyRecords) {
    if (!sampleBookBuilt(state))
        return;
    SampleBookCopy book;
    if (thirtyRecords)
        book.writeThirtyRecords(kToPage);
    fw::installFakeServices();
    MyMenu::instance();
    Pages* pages = Pages::instance();
    if (!pages || !pages->LoadComplete) {
        state.SkipWithError("the book window did not start");
        fw::Window::destroyAll();
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        pages->CurPage = kFromPage;
        state.ResumeTiming();
        pages->btnNext_MouseDown(*pages->btnNext(), 0, 0);
        fw::doEvents();
        benchmark::DoNotOptimize(pages->picToView);
    }
    if (pages->CurPage != kToPage || !pages->picToView)
        state.SkipWithError("the page was not turned");
    else if (thirtyRecords && ModGlobal::curPageHotSpotCount != 30)
        state.SkipWithError("the page's 30 records were not loaded");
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
