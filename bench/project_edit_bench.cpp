// One edit of the project options on the sample project, as the author makes it while authoring:
// the guarded update that reads and deciphers the project file, patches its lines, enciphers it,
// replaces it in one step (the file system's sync included) and lets the book window read the
// whole description again (goal: 20 ms). The first edit after the start-up is reported beside it
// (counter first_edit_ms: the start-up's reading has kept the project file's key, so it derives
// none); an edit that has to derive the key again is measured on its own, with the kept keys
// forgotten before each edit.

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "authoring/HotList.h"
#include "bookwindow/Pages.h"
#include "framework/controls/CheckBox.h"
#include "framework/core/TestApplication.h"
#include "framework/files/StandardFolders.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A private copy of the generated sample project, made the application folder.
struct SampleProjectCopy {
    fs::path folder;
    SampleProjectCopy() {
        folder = fs::path(fw::TestApplication::scratchFolder()) / "project-edit-bench";
        fs::remove_all(folder);
        fs::copy(fs::path(TESSEL_BINARY_DIR) / "samples/project", folder,
                 fs::copy_options::recursive);
        fw::setApplicationFolder(folder.string());
        ModGlobal::resetToDefaults();
        ModGlobal::fMaster = fw::applicationFolder();
    }
    ~SampleProjectCopy() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// Edits the bookmarks option again and again (each edit changes the file); with `deriveKey` the
// kept keys are forgotten before each edit.
void editProjectOptions(benchmark::State& state, bool deriveKey) {
    if (!fs::exists(fs::path(TESSEL_BINARY_DIR) / "samples/project/Weather.tpf")) {
        state.SkipWithError("the sample project has not been generated (build sample_book)");
        return;
    }
    SampleProjectCopy project;
    fw::installFakeServices();
    MyMenu::instance();
    Pages* pages = Pages::instance();
    if (!pages || !pages->LoadComplete || !ModGlobal::UseTPFConfig) {
        state.SkipWithError("the book window did not start on the project");
        fw::Window::destroyAll();
        return;
    }
    pages->SwitchbtnProcess();
    authoring::HotList* list = authoring::hotListIfOpen();
    fw::CheckBox* bookmarks = list ? list->cbAllowBookMarks() : nullptr;
    if (!bookmarks || list->LastPage == 0) {
        state.SkipWithError("the project options were not read");
    } else {
        const auto edit = [&] {
            bookmarks->setValue(!bookmarks->Value());
            list->cbAllowBookMarks_Action();
        };
        const auto start = std::chrono::steady_clock::now();
        edit();
        state.counters["first_edit_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        for (auto _ : state) {
            if (deriveKey) {
                state.PauseTiming();
                fw::forgetDerivedKeys();
                state.ResumeTiming();
            }
            edit();
        }
        if (list->UpdateTPFFile() != authoring::HotList::ProjectUpdate::Written)
            state.SkipWithError("the project file was not written");
    }
    ModGlobal::AuthModeFlag = false;
    fw::Window::destroyAll();
}

void BM_ProjectEdit(benchmark::State& state) {
    editProjectOptions(state, false);
}

BENCHMARK(BM_ProjectEdit)->Unit(benchmark::kMillisecond);

void BM_ProjectEditDerivingTheKey(benchmark::State& state) {
    editProjectOptions(state, true);
}

BENCHMARK(BM_ProjectEditDerivingTheKey)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
