// The link editor against its speed goal: opening it and choosing Sound in a book folder of
// 5,000 files (50 ms or less), which lists the folder's sounds.

#include "app/ModGlobal.h"
#include "authoring/AuthoringHost.h"
#include "authoring/GetLinkTPF.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/RadioButton.h"
#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The book window as the editor sees it: a plain window with no answer fields, glossary or page.
class BenchPage : public authoring::AuthoringHost {
public:
    BenchPage() : window_(fw::makeWindow<fw::Window>("BenchPage")) {
        reading_.CurPage = 10;
        reading_.curPagename = "page10.dat";
    }
    fw::Window& window() override { return *window_; }
    const book::ReadingState& reading() const override { return reading_; }
    const book::PageOverlays& overlays() const override { return overlays_; }
    std::vector<tools::GlossaryEntry> glossary() const override { return {}; }
    void reloadPageRecords() override {}
    void redrawOutlines() override {}
    void redrawOutlinesSoon() override {}
    void enableNavigation(bool) override {}
    void readBookDescriptionAgain() override {}

private:
    fw::Window* window_;
    book::PageOverlays overlays_; // none: the window has no overlay controls
    book::ReadingState reading_;
};

// A book folder of 5,000 files: pages, their hot links, pictures, and one sound in fifty.
fs::path bookOfFiveThousandFiles() {
    const fs::path app = fs::temp_directory_path() / "tessel-link-editor-bench";
    const fs::path book = app / "Book";
    fs::remove_all(app);
    fs::create_directories(book);
    const char* endings[] = {".pag", ".dat", ".png", ".avi", ".swf"};
    for (int i = 0; i < 5000; ++i) {
        const std::string ending = i % 50 == 0 ? ".wav" : endings[i % 5];
        fw::writeTextFile((book / ("file" + std::to_string(i) + ending)).string(), "x",
                          fw::Encoding::UTF8);
    }
    return app;
}

void OpenTheEditorAndChooseSound(benchmark::State& state) {
    fw::installFakeServices();
    ModGlobal::resetToDefaults();
    const fs::path app = bookOfFiveThousandFiles();
    ModGlobal::fMaster = fw::FolderItem::fromAbsolutePath(app.string());
    ModGlobal::TitleFolder = "Book";
    ModGlobal::GetLinkType = 1;
    BenchPage page;
    std::size_t listed = 0;
    for (auto _ : state) {
        auto& editor = fw::Implicit<authoring::GetLinkTPF>::get();
        editor.attachPage(page);
        editor.Show();
        editor.select(editor.rbLinkType(21));
        listed = static_cast<std::size_t>(editor.cbxSelectWav()->ListCount());
        editor.Close();
        ModGlobal::GetLinkType = 1;
    }
    state.counters["sounds"] = static_cast<double>(listed);
    fw::Window::destroyAll();
    ModGlobal::fMaster.reset();
    fs::remove_all(app);
}
BENCHMARK(OpenTheEditorAndChooseSound)->Unit(benchmark::kMillisecond);

} // namespace
