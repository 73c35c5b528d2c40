#pragma once

// Fixture of the book window's tests: every test starts without windows, with an empty menu
// bar and recording services, and may build the book window once.

#include "app/ModGlobal.h"
#include "bookwindow/Pages.h"
#include "framework/Application.h"
#include "framework/FakeServices.h"
#include "framework/Menu.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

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
    std::shared_ptr<fw::FakeServices> fakes;
};
