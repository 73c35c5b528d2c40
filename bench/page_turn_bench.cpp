// One page turn on the sample book, from the Next button's handler to the page shown (page file
// decode, placement, overlays, navigation buttons, and the events that paint it), beside the
// bare decode of the same page image, so one run gives the ratio of the two.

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
};

bool sampleBookBuilt(benchmark::State& state) {
    if (fs::exists(fs::path(TESSEL_BINARY_DIR) / "samples/book/titles.dat"))
        return true;
    state.SkipWithError("the sample book has not been generated (build the sample_book target)");
    return false;
}

void BM_PageTurnNextButton(benchmark::State& state) {
    if (!sampleBookBuilt(state))
        return;
    SampleBookCopy book;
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
    fw::Window::destroyAll();
}

BENCHMARK(BM_PageTurnNextButton)->Unit(benchmark::kMillisecond);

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
