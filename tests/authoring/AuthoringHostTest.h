#pragma once

// The authoring windows over a stand-in for the book window: a bare window holding only the page
// canvas and the overlays laid over it (offsets 0, scale 1), a recording host whose requests the
// tests read, a small book, and the link editors answered from the event loop while they are
// shown modally.

#include "support/OverlayHostFixture.h"
#include "support/RecordingHosts.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "framework/text/Strings.h"

#include <memory>
#include <string>
#include <vector>

namespace authoringtest {

class AuthoringHostTest
    : public overlaytest::OverlayHostFixture<overlaytest::RecordingAuthoringHost> {
public:
    EditFieldTag* answerField(book::AnswerGroup group, int index) const {
        return overlays().answerField(group, index);
    }
    // Rows of the glossary the host hands out, a term each.
    void glossaryTerms(const std::vector<std::string>& terms) {
        for (const std::string& term : terms)
            host->entries.push_back({term, "", ""});
    }
};

} // namespace authoringtest
