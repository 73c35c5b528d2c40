#pragma once

// Fixture of the reference windows' tests: a stand-in book window that every window is made for,
// the global module reset, recording services, and no window left open after each test.

#include "app/ModGlobal.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/files/FolderItem.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"
#include "support/BookWindowStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace tooltest {

class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakes = fw::installFakeServices();
        ModGlobal::resetToDefaults();
        ModGlobal::OSType = "Mac";
    }
    void TearDown() override {
        for (fw::Window* w : fw::Window::openWindows())
            w->closeWithoutAsking(true);
        fw::Window::destroyAll();
        fw::resetMenuBar();
        fw::app().resetQuitState();
        fw::FolderItem::setAccessProbeForTests({});
        fw::services().restoreDefaults();
        fw::installFakeServices();
    }
    // The window of class T as its opener makes it: for the stand-in book window when it stands
    // over one; the open one when there is one.
    template <class T> T& windowFor() {
        if constexpr (std::is_constructible_v<T, tools::BookWindowView*>)
            return fw::Implicit<T>::get(static_cast<tools::BookWindowView*>(&book));
        else
            return fw::Implicit<T>::get();
    }
    // The window of class T, built and shown without waiting for it (a test works it, then
    // closes it), its pending events delivered.
    template <class T> T& showWindow() {
        T& window = windowFor<T>();
        window.Show();
        fw::doEvents();
        return window;
    }

    std::shared_ptr<fw::FakeServices> fakes;
    support::BookWindowStandIn book;
};

} // namespace tooltest
