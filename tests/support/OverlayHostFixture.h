#pragma once

// A lower folder's code over a stand-in for the book window: a small book, the bare overlay
// window (offsets 0, scale 1) shown, and a recording host of kind `Host` made over it; the link
// editors answered from the event loop while they are shown modally.

#include "support/EditorAnswers.h"
#include "support/OverlayWindow.h"
#include "support/PageFixture.h"

#include "app/ModGlobal.h"

#include <memory>

namespace overlaytest {

template <class Host>
class OverlayHostFixture : public pagetest::PageFixture, public editortest::EditorAnswers {
public:
    void SetUp() override {
        PageFixture::SetUp();
        ModGlobal::fixRes = 1;
        window = fw::makeWindow<OverlayWindow>();
        window->Show();
        host = std::make_unique<Host>(*window);
    }
    void TearDown() override {
        pagetest::closeEveryWindow();
        stopAnswering();
        host.reset();
        PageFixture::TearDown();
    }

    const book::PageOverlays& overlays() const { return window->overlays(); }

    OverlayWindow* window = nullptr;
    std::unique_ptr<Host> host;
};

} // namespace overlaytest
