// The first frame of the sample book's Flash activity: from LoadPage on a viewer to the viewer
// showing the movie's first shape (the player's script, its WebAssembly module and the movie load
// and start in that time). The web engine has started before the timing begins; each iteration
// plays the movie in a fresh viewer, as an activity window does.

#include "framework/core/EventLoop.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"
#include "samples/generator/SampleMovies.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const std::filesystem::path kMovie =
    std::filesystem::path(TESSEL_BINARY_DIR) / "samples/book/Weather/fronts.swf";

using Layout = samplebook::FrontsMovieLayout;

class MovieWindow : public fw::Window {
public:
    MovieWindow() : fw::Window("MovieWindow") {}
    void Layout() override { setBounds(20, 20, Layout::width, Layout::height); }
    void CreateControls() override {
        viewer = add<fw::HTMLViewer>("HTMLV");
        viewer->setBounds(0, 0, Layout::width, Layout::height);
        viewer->setActivityViewer(true);
    }
    fw::HTMLViewer* viewer = nullptr;
};

// The viewer shows the cold-front bar in its colour.
bool showsFirstFrame(const fw::HTMLViewer& viewer) {
    const auto picture = viewer.snapshot();
    const auto& bar = Layout::coldFront;
    const auto& color = Layout::coldFrontColor;
    return picture && picture->pixel(bar.left + bar.width / 2, bar.top + bar.height / 2) ==
                          fw::Color::rgb(color.red, color.green, color.blue);
}

void BM_FlashFirstFrame(benchmark::State& state) {
    if (!std::filesystem::exists(kMovie)) {
        state.SkipWithError(("the sample book has not been generated: " + kMovie.string()).c_str());
        return;
    }
    if (fw::HTMLViewer::flashPlayerVersion().empty()) {
        state.SkipWithError("the Flash player is not installed");
        return;
    }
    {
        // The engine starts once per program; not part of a movie's first frame.
        auto* warm = fw::makeWindow<MovieWindow>();
        bool loaded = false;
        warm->viewer->DocumentComplete = [&](const std::string&, bool) { loaded = true; };
        warm->viewer->LoadPage("<html><body>warm</body></html>", "");
        fw::pumpUntil([&] { return loaded; }, 60000);
        fw::Window::destroyAll();
    }
    for (auto _ : state) {
        auto* window = fw::makeWindow<MovieWindow>();
        window->viewer->LoadPage(kMovie.string());
        if (!fw::pumpUntil([&] { return showsFirstFrame(*window->viewer); }, 30000)) {
            state.SkipWithError("the movie's first frame did not show within 30 s");
            break;
        }
        state.PauseTiming();
        fw::Window::destroyAll();
        fw::doEvents(50);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FlashFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace
