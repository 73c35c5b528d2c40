#pragma once

// Fixture of the tracking tests: recording services, the global module at its defaults with the
// per-user folder writeable (the test run's own Preferences folder), a scratch folder for
// tracking files, and helpers to write, point at and read back scrambled tracking files. The
// saved-folder pointer, the saved-instructor file and any report page are removed afterwards.

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "tracking/TrackingWindows.h"

#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakes = fw::installFakeServices();
        ModGlobal::resetToDefaults();
        ModGlobal::WriteOKPreferences = true;
        ModGlobal::WriteOKDocuments = true;
        ModGlobal::WriteOKTemporary = true;
        ModGlobal::UseTracking = true;
        ModGlobal::TitleID = "WXC101";
        clearUserFiles();
    }
    void TearDown() override {
        for (fw::Window* w : fw::Window::openWindows())
            w->closeWithoutAsking(true);
        fw::Window::destroyAll();
        fw::resetMenuBar();
        fw::services().restoreDefaults();
        fw::installFakeServices();
        clearUserFiles();
    }

    static std::filesystem::path preferences() {
        return fw::SpecialFolder::Preferences()->absolutePath();
    }
    static std::filesystem::path documents() {
        return fw::SpecialFolder::Documents()->absolutePath();
    }
    static std::filesystem::path temporary() {
        return fw::SpecialFolder::Temporary()->absolutePath();
    }
    static std::filesystem::path pointerFile() { return preferences() / "QVR-savedfolder.dat"; }
    // The pointer, the saved instructor, a report page and instructors' files fetched from a
    // results service (".ann", ".sub").
    static void clearUserFiles() {
        for (const auto& folder : {preferences(), documents(), temporary()}) {
            for (const char* name : {"QVR-savedfolder.dat", "QVR-savedinstructor.dat", "study.htm"})
                std::filesystem::remove(folder / name);
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                const std::string extension = entry.path().extension().string();
                if (extension == ".ann" || extension == ".sub")
                    std::filesystem::remove(entry.path(), error);
            }
        }
    }

    // A scrambled tracking file with this plain text; its path.
    std::string trackingFile(const std::string& name, const std::string& plain) {
        const std::string path = scratch.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(
            fw::writeTextFile(path, ModGlobal::scrambleText(plain), fw::Encoding::MacRoman));
        return path;
    }
    // Points the saved-folder pointer at a path (any text).
    static void pointAt(const std::string& path) {
        ASSERT_TRUE(ModGlobal::WriteSavedFolderFile(path));
    }
    // The plain text of a tracking file; nothing when it does not unscramble.
    static std::optional<std::string> plainOf(const std::string& path) {
        return ModGlobal::unscrambleText(readFileBytes(path));
    }
    // The message boxes shown so far, in order.
    std::vector<fw::FakeMessageBoxes::Shown>& boxes() { return fakes->messageBoxes->shown; }

    // Runs `work` from the event loop once the control `path` (WINDOW.CONTROL) is shown and
    // takes clicks, as the driver's waitenabled waits for it (from inside the modal loop of the
    // dialog that shows it); looks every 10 ms, for 20 s at most.
    static void whenEnabled(const std::string& path, std::function<void()> work,
                            int triesLeft = 2000) {
        fw::defer(
            [path, work = std::move(work), triesLeft]() mutable {
                if (fw::TestDriver::isShown(path, true))
                    work();
                else if (triesLeft > 0)
                    whenEnabled(path, std::move(work), triesLeft - 1);
            },
            10);
    }

    // Opens a modal window from the event loop and works it with a driver script; the script's
    // result. A window the script leaves open is closed after `closeAfterMs`, so a failing test
    // ends; the script may run for `scriptLimitMs`.
    static fw::TestDriver::Result workModal(const std::function<void()>& open,
                                            const std::string& script, int closeAfterMs = 15000,
                                            int scriptLimitMs = 20000) {
        auto opened = std::make_shared<bool>(false);
        auto finished = std::make_shared<bool>(false);
        fw::defer([open, opened, finished] {
            *opened = true;
            open();
            *finished = true;
        });
        fw::defer(
            [finished] {
                if (*finished)
                    return;
                for (fw::Window* w : fw::Window::openWindows())
                    if (w->isModal())
                        w->closeWithoutAsking(false);
            },
            closeAfterMs);
        const fw::TestDriver::Result result = fw::TestDriver::runScript(script, scriptLimitMs);
        fw::pumpUntil([finished] { return *finished; }, 20000);
        return result;
    }

    std::shared_ptr<fw::FakeServices> fakes;
    ScratchFolder scratch{"tracking"};
};

// The book window as the tracking options dialog sees it.
class FakeBookWindow : public tracking::BookWindowLink {
public:
    bool finished = true;
    int annotationReads = 0;
    // The book window the dialog stands over: none unless a test gives one.
    tools::BookWindowView* bookView = nullptr;
    bool startUpFinished() const override { return finished; }
    void ReadAnnotationFile() override { ++annotationReads; }
    tools::BookWindowView* bookWindowView() override { return bookView; }
};
