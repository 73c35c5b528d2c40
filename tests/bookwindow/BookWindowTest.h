#pragma once

// Fixture of the book window's tests: every test starts without windows, with an empty menu
// bar and recording services, and may build the book window once.

#include "app/ModGlobal.h"
#include "bookwindow/Pages.h"
#include "framework/core/Application.h"
#include "framework/files/StandardFolders.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class BookWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakes = fw::installFakeServices();
        ModGlobal::resetToDefaults();
        Pages::forgetClosedWindowForTests();
    }
    void TearDown() override {
        for (fw::Window* w : fw::Window::openWindows()) {
            w->closeWithoutAsking(true);
        }
        fw::Window::destroyAll();
        fw::resetMenuBar();
        fw::app().resetQuitState();
        fw::services().restoreDefaults();
        fw::installFakeServices();
        Pages::forgetClosedWindowForTests();
    }
    // The book window as its layout builds it: its start-up is held back (as when an earlier
    // start-up gave up), so the controls keep their design places.
    static Pages* buildWithoutStartup() {
        ModGlobal::ExitNowFlag = true;
        Pages* pages = Pages::instance();
        ModGlobal::ExitNowFlag = false;
        return pages;
    }
    // Copies the generated sample `name` of the build tree (samples/book, samples/project) into
    // `folder` and makes that the application folder; false when the sample has not been
    // generated (its file `mark` is missing), for the caller to skip.
    static bool useSampleCopy(const std::string& name, const std::string& mark,
                              const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        const fs::path built = fs::path(TESSEL_BINARY_DIR) / "samples" / name;
        if (!fs::exists(built / mark))
            return false;
        fs::copy(built, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fw::setApplicationFolder(folder.string());
        ModGlobal::fMaster = fw::applicationFolder();
        return true;
    }
    std::shared_ptr<fw::FakeServices> fakes;
};
