// The first frame of the sample book's Flash activity: from LoadPage on a viewer to the viewer
// showing the movie's first shape (the player's script, its WebAssembly module and the movie load
// and start in that time). The web engine has started before the timing begins; each iteration
// plays the movie in a fresh viewer, as an activity window does.
//
// BM_FlashFirstFrame is the cold case: nothing was made ahead. BM_FlashFirstFrameWarm (page:0 the
// movie alone, as an in-place show plays it; page:1 the activity's own page; page:2 the frame page
// the activity window shows for a movie without a page of its own) times, in each
// iteration, a cold first frame and then a warm one: the player asked to be made ahead
// (HTMLViewer::warmActivityPlayerWhenIdle, as the book window asks when it shows a page with
// activities), 2 s of idle event loop, then the activity window's viewer made and loaded. Its
// time is the warm first frame; its counters the medians cold_ms, warm_ms and ratio (each
// iteration's warm / cold), and the memory: rss_mib, this process's resident memory, and
// tree_pss_mib, the proportional memory of this process and its children (the engine's page and
// helper processes), with the engine started and no viewer (the _cold figures) and with the
// player made ahead (_warm); ready_at_click counts the iterations whose player had started by the
// click (on a busy machine making it takes longer: TESSEL_BENCH_IDLE_MS sets another idle time).
#include "framework/core/EventLoop.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"
#include "hotspots/ActivityFiles.h"
#include "samples/generator/SampleMovies.h"

#include "Median.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::filesystem::path kMovie =
    std::filesystem::path(TESSEL_BINARY_DIR) / "samples/book/Weather/fronts.swf";
// The activity's own page, which embeds the movie at the same place.
const std::filesystem::path kPage =
    std::filesystem::path(TESSEL_BINARY_DIR) / "samples/book/Weather/fronts.htm";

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

// The idle time between the page shown and the click.
const int kIdleMs =
    std::getenv("TESSEL_BENCH_IDLE_MS") ? std::atoi(std::getenv("TESSEL_BENCH_IDLE_MS")) : 2000;

bool canPlay(benchmark::State& state) {
    if (!std::filesystem::exists(kMovie)) {
        state.SkipWithError(("the sample book has not been generated: " + kMovie.string()).c_str());
        return false;
    }
    if (fw::HTMLViewer::flashPlayerVersion().empty()) {
        state.SkipWithError("the Flash player is not installed");
        return false;
    }
    return true;
}

// The engine starts once per program; not part of a movie's first frame.
void startEngine() {
    auto* warm = fw::makeWindow<MovieWindow>();
    bool loaded = false;
    warm->viewer->DocumentComplete = [&](const std::string&, bool) { loaded = true; };
    warm->viewer->LoadPage("<html><body>warm</body></html>", "");
    fw::pumpUntil([&] { return loaded; }, 60000);
    fw::Window::destroyAll();
}

// What the activity window shows: the movie alone, its own page, or the frame page.
enum class Shown { Movie, OwnPage, FramePage };

void load(fw::HTMLViewer& viewer, Shown shown) {
    switch (shown) {
    case Shown::Movie:
        viewer.LoadPage(kMovie.string());
        return;
    case Shown::OwnPage:
        viewer.LoadPage(kPage.string());
        return;
    case Shown::FramePage:
        viewer.LoadPage(hotspots::activityFramePage({Layout::width, Layout::height}, "WX1",
                                                    kMovie.filename().string()),
                        kMovie.string());
        return;
    }
}

// The activity window opened on the movie: milliseconds to its first frame; negative when it
// did not come within 30 s.
double firstFrameMs(Shown shown) {
    const auto start = std::chrono::steady_clock::now();
    auto* window = fw::makeWindow<MovieWindow>();
    load(*window->viewer, shown);
    if (!fw::pumpUntil([&] { return showsFirstFrame(*window->viewer); }, 30000))
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Every window gone and the engine's processes settled.
void closeAll() {
    fw::Window::destroyAll();
    fw::doEvents(50);
}

using benchstats::median;

// A "Name:   1234 kB" line of a /proc file, in MiB; 0 when missing.
double procMiB(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) == 0) {
            std::istringstream value(line.substr(name.size() + 1));
            double kib = 0;
            value >> kib;
            return kib / 1024;
        }
    }
    return 0;
}

// This process and every process below it, as /proc lists them.
std::vector<int> processTree() {
    std::vector<std::pair<int, int>> parents; // (pid, parent)
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        parents.emplace_back(std::stoi(name), parent);
    }
    std::vector<int> tree{static_cast<int>(getpid())};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == tree[i])
                tree.push_back(pid);
    return tree;
}

struct Memory {
    double rssMiB = 0;
    double treePssMiB = 0;
};

Memory memoryNow() {
    Memory memory;
    memory.rssMiB = procMiB("/proc/self/status", "VmRSS");
    for (const int pid : processTree())
        memory.treePssMiB += procMiB("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss");
    return memory;
}

void BM_FlashFirstFrame(benchmark::State& state) {
    if (!canPlay(state))
        return;
    startEngine();
    for (auto _ : state) {
        auto* window = fw::makeWindow<MovieWindow>();
        window->viewer->LoadPage(kMovie.string());
        if (!fw::pumpUntil([&] { return showsFirstFrame(*window->viewer); }, 30000)) {
            state.SkipWithError("the movie's first frame did not show within 30 s");
            break;
        }
        state.PauseTiming();
        closeAll();
        state.ResumeTiming();
    }
}

void BM_FlashFirstFrameWarm(benchmark::State& state) {
    if (!canPlay(state))
        return;
    const auto shown = static_cast<Shown>(state.range(0));
    startEngine();
    std::vector<double> colds, warms, ratios;
    Memory cold, warm;
    int readyAtClick = 0;
    for (auto _ : state) {
        const double coldMs = firstFrameMs(shown);
        closeAll();
        fw::doEvents(1000); // the cold viewer's page process gone
        cold = memoryNow();
        fw::HTMLViewer::warmActivityPlayerWhenIdle();
        fw::doEvents(kIdleMs);
        readyAtClick += fw::HTMLViewer::activityPlayerWarm() ? 1 : 0;
        warm = memoryNow();
        const double warmMs = firstFrameMs(shown);
        closeAll();
        if (coldMs < 0 || warmMs < 0) {
            state.SkipWithError("the movie's first frame did not show within 30 s");
            break;
        }
        state.SetIterationTime(warmMs / 1000.0);
        colds.push_back(coldMs);
        warms.push_back(warmMs);
        ratios.push_back(warmMs / coldMs);
    }
    state.counters["cold_ms"] = median(colds);
    state.counters["warm_ms"] = median(warms);
    state.counters["ratio"] = median(ratios);
    state.counters["ready_at_click"] = readyAtClick;
    state.counters["rss_mib_cold"] = cold.rssMiB;
    state.counters["rss_mib_warm"] = warm.rssMiB;
    state.counters["tree_pss_mib_cold"] = cold.treePssMiB;
    state.counters["tree_pss_mib_warm"] = warm.treePssMiB;
}

BENCHMARK(BM_FlashFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_FlashFirstFrameWarm)
    ->ArgName("page")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(8);

} // namespace
