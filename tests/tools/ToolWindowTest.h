#pragma once

// Fixture of the reference windows' tests: a stand-in book window (frame, glossary, page
// numbers, keyboard polling, search field) registered as the book window, the global module
// reset, recording services, and no window left open after each test.

#include "app/ModGlobal.h"
#include "framework/Application.h"
#include "framework/EventLoop.h"
#include "framework/FakeServices.h"
#include "framework/FolderItem.h"
#include "framework/Implicit.h"
#include "framework/Menu.h"
#include "framework/Window.h"
#include "tools/BookWindowView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tooltest {

class FakeBookWindow : public tools::BookWindowView {
public:
    fw::Rect frame() const override { return bookFrame; }
    std::vector<tools::GlossaryEntry> glossary() const override { return entries; }
    tools::PageNumbering pageNumbering() const override { return numbering; }
    void setPollTimerEnabled(bool enabled) override { pollTimerEnabled = enabled; }
    std::string searchFieldText() const override { return searchText; }

    fw::Rect bookFrame{100, 40, 800, 600};
    std::vector<tools::GlossaryEntry> entries;
    tools::PageNumbering numbering{20, 300, 250};
    bool pollTimerEnabled = true;
    std::string searchText;
};

class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakes = fw::installFakeServices();
        ModGlobal::resetToDefaults();
        ModGlobal::OSType = "Mac";
        tools::setBookWindowView(&book);
    }
    void TearDown() override {
        for (fw::Window* w : fw::Window::openWindows())
            w->closeWithoutAsking(true);
        fw::Window::destroyAll();
        fw::resetMenuBar();
        fw::app().resetQuitState();
        tools::setBookWindowView(nullptr);
        fw::FolderItem::setAccessProbeForTests({});
        fw::services().restoreDefaults();
        fw::installFakeServices();
    }
    // The window of class T, built and shown without waiting for it (a test works it, then
    // closes it), its pending events delivered.
    template <class T> static T& showWindow() {
        T& window = fw::Implicit<T>::get();
        window.Show();
        fw::doEvents();
        return window;
    }

    std::shared_ptr<fw::FakeServices> fakes;
    FakeBookWindow book;
};

} // namespace tooltest
