#pragma once

// A bare window holding only the controls the in-page question code, the authoring windows and
// the hot-spot code read: the answer fields of questions A, B and C, their check buttons, the
// survey boxes with their yes, no and not-sure choices (each box the parent of its own three), the
// Save button, the hot spots, the key-term lists, the record table, and the page canvas they lie
// on. Its book::PageOverlays is filled as the controls are made, and so is its
// hotspots::DrawingControls. It has no design table and no book window; every overlay starts
// hidden, with an empty Tag, as the book window's overlays wait for a page; the answer fields are
// white.
// Below them, the media controls the media code works (movie player and strip, viewers and
// frames, clip and in-place timers), its media::MediaControls filled as they are made; the
// viewers' frames start hidden.

#include "app/TaggedControls.h"
#include "book/HotLinkRecords.h"
#include "book/PageOverlays.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/Slider.h"
#include "framework/graphics/Geometry.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Timer.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"
#include "hotspots/DrawingControls.h"
#include "media/MediaControls.h"

#include <cstddef>
#include <string>
#include <type_traits>

namespace overlaytest {

class OverlayWindow : public fw::Window {
public:
    OverlayWindow() : fw::Window("OverlayWindow") {}

    const book::PageOverlays& overlays() const { return overlays_; }
    const hotspots::DrawingControls& drawing() const { return drawing_; }
    const media::MediaControls& mediaControls() const { return media_; }

protected:
    void CreateControls() override {
        for (int i = 0; i < book::kAnswerFields; ++i) {
            const auto at = static_cast<std::size_t>(i);
            overlays_.txtAnswer[at] = answerField("txtAnswer", i);
            overlays_.txtAnswerB[at] = answerField("txtAnswerB", i);
            overlays_.txtAnswerC[at] = answerField("txtAnswerC", i);
        }
        overlays_.cmdCheck = hidden(add<StaticTextTag>("cmdCheck"));
        overlays_.cmdCheckB = hidden(add<StaticTextTag>("cmdCheckB"));
        overlays_.cmdCheckC = hidden(add<StaticTextTag>("cmdCheckC"));
        overlays_.cmdSave = hidden(add<StaticTextTag>("cmdSave"));
        for (int i = 0; i < book::kSurveyBoxes; ++i) {
            const auto at = static_cast<std::size_t>(i);
            CanvasTag* box = hidden(add<CanvasTag>("Issues", i));
            overlays_.Issues[at] = box;
            const auto choice = [&](const char* name) {
                auto* button = add<fw::RadioButton>(name, i);
                button->setParent(box); // the choices of one box form its group
                return button;
            };
            overlays_.rbYes[at] = choice("rbYes");
            overlays_.rbNo[at] = choice("rbNo");
            overlays_.rbNotsure[at] = choice("rbNotsure");
        }
        // The page canvas the authoring windows lay the answer fields over, at the window's
        // top-left.
        overlays_.Page = add<fw::Canvas>("Page");
        overlays_.Page->setBounds(0, 0, 800, 1040);
        addHotSpotControls();
        addMediaControls();
    }

private:
    // White, as the book window makes its answer fields.
    EditFieldTag* answerField(const char* name, int index) {
        EditFieldTag* field = hidden(add<EditFieldTag>(name, index));
        field->setBackColor(fw::Color::fromHex(0xFFFFFF));
        return field;
    }
    template <class T> static T* hidden(T* control) {
        control->setVisible(false);
        return control;
    }

    // ---- What the hot-spot code reads besides ------------------------------------------------
    // The hot spots and the key-term lists, hidden; the record table (17 columns, as the book
    // window's); the drawing controls: the in-place rectangle (hidden), the drag's picture well
    // and the drawing timer (off, 100 ms).
    void addHotSpotControls() {
        for (int i = 0; i < book::kMaxPageRecords; ++i)
            overlays_.HotSpot[static_cast<std::size_t>(i)] =
                hidden(add<StaticTextTag>("HotSpot", i));
        for (int i = 0; i < book::kKeyTermLists; ++i)
            overlays_.lstKeyTermsA[static_cast<std::size_t>(i)] =
                hidden(add<fw::ListBox>("lstKeyTermsA", i));
        overlays_.lbDat = add<fw::ListBox>("lbDat");
        overlays_.lbDat->setColumnCount(17);
        drawing_.recInPlace = hidden(add<fw::Rectangle>("recInPlace"));
        drawing_.iwTemp = add<fw::ImageWell>("iwTemp");
        drawing_.tmrDrawHot = add<fw::Timer>("tmrDrawHot");
        drawing_.tmrDrawHot->setMode(fw::Timer::kOff);
        drawing_.tmrDrawHot->setPeriod(100);
    }

    // ---- The media controls ---------------------------------------------------------------
    void addMediaControls() {
        media::forEachMediaControl(media_, [this](const char* name, auto*& member) {
            using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
            member = add<Kind>(name);
        });
        media_.lbVidInfo->setColumnCount(2); // a name and its seconds
        // The in-place viewers' frames wait hidden, as the book window makes them.
        hidden(media_.cnFlash);
        hidden(media_.cnFlashWin);
    }

    book::PageOverlays overlays_;
    hotspots::DrawingControls drawing_;
    media::MediaControls media_;
};

} // namespace overlaytest
