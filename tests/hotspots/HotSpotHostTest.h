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
#include <vector>

namespace hotspottest {

// A box past what a window can show, as the fields "left|top|width|height" of a box file, and
// the words the message gives for what is wrong with it.
struct OversizeBox {
    std::string fields;
    std::string problem;
};

// The boxes every kind of in-place box refuses: one pixel past the largest extent each way, far
// past it (100000, the largest whole number), and places beyond any page.
inline std::vector<OversizeBox> oversizeBoxes() {
    const std::string larger = "its box is larger than a window can show: ";
    const std::string most = " pixels, at most 8192 a side";
    const std::string beyond = "its box lies beyond any page: at ";
    const std::string corner = ", at most 8192 pixels from the page's corner";
    return {{"420|750|8193|130", larger + "8193 x 130" + most},
            {"420|750|320|8193", larger + "320 x 8193" + most},
            {"420|750|100000|100000", larger + "100000 x 100000" + most},
            {"420|750|2147483647|2147483647", larger + "2147483647 x 2147483647" + most},
            {"8193|750|320|130", beyond + "8193, 750" + corner},
            {"420|-8193|320|130", beyond + "420, -8193" + corner}};
}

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
