#pragma once

// The authoring windows over a stand-in for the book window: a bare window holding only the page
// canvas and the overlays laid over it (offsets 0, scale 1), a recording host whose requests the
// tests read, a small book, and the link editors answered from the event loop while they are
// shown modally.

#include "support/EditorAnswers.h"
#include "support/OverlayWindow.h"
#include "support/PageFixture.h"
#include "support/RecordingHosts.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "framework/text/Strings.h"

#include <memory>
#include <string>
#include <vector>

namespace authoringtest {

class AuthoringHostTest : public pagetest::PageFixture, public editortest::EditorAnswers {
public:
    void SetUp() override {
        PageFixture::SetUp();
        ModGlobal::fixRes = 1;
        window = fw::makeWindow<overlaytest::OverlayWindow>();
        window->Show();
        host = std::make_unique<overlaytest::RecordingAuthoringHost>(*window, window->overlays());
    }
    void TearDown() override {
        pagetest::closeEveryWindow();
        stopAnswering();
        host.reset();
        PageFixture::TearDown();
    }

    const book::PageOverlays& overlays() const { return window->overlays(); }
    EditFieldTag* answerField(book::AnswerGroup group, int index) const {
        return overlays().answerField(group, index);
    }
    // Rows of the glossary the host hands out, a term each.
    void glossaryTerms(const std::vector<std::string>& terms) {
        for (const std::string& term : terms)
            host->entries.push_back({term, "", ""});
    }

    overlaytest::OverlayWindow* window = nullptr;
    std::unique_ptr<overlaytest::RecordingAuthoringHost> host;
};

} // namespace authoringtest
