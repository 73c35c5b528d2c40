// One page load in the book window on a 1700 x 2200 page: the page file's PNG decode, the
// placement and cropping of the page canvas, the overlays' pass and the navigation buttons.

#include "app/ModGlobal.h"
#include "bookwindow/Pages.h"
#include "framework/core/TestApplication.h"
#include "framework/graphics/Picture.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// A picture with some detail, so that its PNG is not trivially small.
std::string detailedPng(int width, int height) {
    auto picture = fw::Picture::create(width, height);
    auto g = picture->graphics();
    g.setForeColor(fw::Color::rgb(255, 255, 255));
    g.fillRect(0, 0, width, height);
    for (int y = 40; y < height; y += 28) {
        g.setForeColor(fw::Color::rgb((y * 7) % 256, (y * 3) % 256, 90));
        g.fillRect(60, y, (width - 120) * ((y % 5) + 5) / 10, 12);
    }
    return picture->pngBytes();
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct BenchBook {
    std::filesystem::path folder;
    BenchBook() {
        folder = std::filesystem::path(fw::TestApplication::scratchFolder()) / "page-load-bench";
        const auto book = folder / "Bench";
        std::filesystem::create_directories(book);
        write(book / "cover.png", detailedPng(1700, 2200));
        write(book / "buttonbar.png", detailedPng(1700, 30));
        for (const char* name : {"btnNext.png", "btnPrev.png", "btnGoToPage.png",
                                 "btnGoToPageText.png", "btnGoBack.png"})
            write(book / name, detailedPng(40, 24));
        write(book / "page1.pag", detailedPng(1700, 2200));
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(folder.string());
        ModGlobal::TitleFolder = "Bench";
        ModGlobal::PageLoc = "Local";
        ModGlobal::PageFileExtension = "pag";
        ModGlobal::ScreenWidth = 1920;
        ModGlobal::ScreenHeight = 1080;
        ModGlobal::fixRes = 1;
    }
    ~BenchBook() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BM_LoadPage1700x2200(benchmark::State& state) {
    BenchBook book;
    fw::installFakeServices();
    // The window as its layout builds it, without the start-up (this book has no description).
    ModGlobal::ExitNowFlag = true;
    Pages& pages = *Pages::instance();
    ModGlobal::ExitNowFlag = false;
    pages.LoadGraphics();
    pages.LastPage = 10;
    pages.CurPage = 1;
    for (auto _ : state) {
        pages.LoadPage();
        benchmark::DoNotOptimize(pages.picToView);
    }
    if (!pages.picToView || pages.picToView->width() != 1700)
        state.SkipWithError("the page was not loaded");
    fw::Window::destroyAll();
}

BENCHMARK(BM_LoadPage1700x2200)->Unit(benchmark::kMillisecond);

// The decode alone, for comparison: what a page load costs beyond it is placement and drawing.
void BM_DecodePage1700x2200(benchmark::State& state) {
    BenchBook book;
    const std::string path = (book.folder / "Bench" / "page1.pag").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(fw::Picture::fromPngFile(path));
}

BENCHMARK(BM_DecodePage1700x2200)->Unit(benchmark::kMillisecond);

} // namespace
