#pragma once

// Shared fixture of the layer's tests: every test starts with no windows, no quit in progress,
// an empty menu bar and fresh recording services.

#include "framework/core/Application.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { fakes = fw::installFakeServices(); }
    void TearDown() override {
        for (fw::Window* w : fw::Window::openWindows())
            w->closeWithoutAsking(true);
        fw::Window::destroyAll();
        fw::resetMenuBar();
        fw::Application& a = fw::app();
        a.onCancelClose = nullptr;
        a.onUnhandledException = nullptr;
        a.onEnableMenuItems = nullptr;
        a.setAutoQuit(false);
        a.resetQuitState();
        fw::services().restoreDefaults();
        fw::installFakeServices();
    }
    std::shared_ptr<fw::FakeServices> fakes;
};
