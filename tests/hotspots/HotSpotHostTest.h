#pragma once

// The hot-spot code over a stand-in for the book window: a bare window holding only the page
// canvas, the overlays laid over it and the drawing controls (offsets 0, scale 1), a recording
// host whose requests the tests read, and a small book. A click on a hot spot runs the hot-spot
// code's own handler with the real actions, as the book window hands it over.

#include "support/OverlayHostFixture.h"
#include "support/RecordingHosts.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "framework/text/Strings.h"
#include "hotspots/HotSpotClick.h"
#include "hotspots/PageHotSpots.h"

#include <memory>
#include <string>

namespace hotspottest {

class HotSpotHostTest : public overlaytest::OverlayHostFixture<overlaytest::RecordingHotSpotHost> {
public:
    StaticTextTag* hotSpot(int index) const {
        return book::PageOverlays::at(overlays().HotSpot, index);
    }

    // The page's own hot-link file.
    void putRecords(int page, const std::string& bytes) {
        put("page" + fw::Str(page) + ".dat", bytes);
    }
    // The page's records loaded into the overlays, the answer fields first hidden as the page
    // display's clearing leaves them.
    void load(int page) {
        for (const auto* group :
             {&overlays().txtAnswer, &overlays().txtAnswerB, &overlays().txtAnswerC})
            for (EditFieldTag* field : *group)
                field->setVisible(false);
        host->state.CurPage = page;
        hotspots::LoadPageHotSpots(*host);
    }

    // A click on hot spot `index` carrying `tag`, released inside it below the tool bar (the real
    // actions).
    void clickHotSpot(const std::string& tag, int index = 0) {
        StaticTextTag* spot = hotSpot(index);
        spot->setBounds(60, 100, 200, 36);
        spot->setVisible(true);
        spot->setTag(tag);
        hotspots::BookHotSpotActions actions(*host);
        hotspots::HotSpot_MouseUp(*host, *spot, 5, actions);
    }
};

} // namespace hotspottest
