/*
 * Checks the three control classes that carry a tag, StaticTextTag, EditFieldTag and CanvasTag,
 * inside a small window that also holds plain controls of the same base kinds. Tags must start
 * empty, keep what is set and be readable through the base control, and a cast must tell tagged
 * controls from plain ones.
 */
#include "app/TaggedControls.h"

#include "framework/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class OverlayWindow : public fw::Window {
public:
    OverlayWindow() : fw::Window("OverlayWindow") {}
    void CreateControls() override {
        add<StaticTextTag>("HotSpot", 0);
        add<EditFieldTag>("txtAnswer", 0);
        add<CanvasTag>("Issues", 0);
        add<fw::Label>("stPlain");
        add<fw::TextField>("efPlain");
        add<fw::Canvas>("cnPlain");
    }
};

TEST(TaggedControls, StartWithAnEmptyTagAndKeepWhatTheyAreGiven) {
    auto* window = fw::makeWindow<OverlayWindow>();
    auto& hotSpot = window->control<StaticTextTag>("HotSpot", 0);
    auto& answer = window->control<EditFieldTag>("txtAnswer", 0);
    auto& issue = window->control<CanvasTag>("Issues", 0);
    EXPECT_EQ(hotSpot.Tag(), "");
    EXPECT_EQ(answer.Tag(), "");
    EXPECT_EQ(issue.Tag(), "");
    hotSpot.setTag("defs.dat|front.DEF");
    answer.setTag("cumulus");
    // The different letter case is deliberate: names are matched without regard to it, and the tag
    // is read through the pointer find returns, not through the tagged type.
    EXPECT_EQ(window->find("hotspot", 0)->Tag(), "defs.dat|front.DEF");
    EXPECT_EQ(window->find("TXTANSWER", 0)->Tag(), "cumulus");
    window->Close();
}

TEST(TaggedControls, CastFromTheirBaseKindOnlyWhenTheyAreTagged) {
    auto* window = fw::makeWindow<OverlayWindow>();
    fw::Control* hotSpot = window->find("HotSpot", 0);
    fw::Control* answer = window->find("txtAnswer", 0);
    fw::Control* issue = window->find("Issues", 0);
    EXPECT_NE(dynamic_cast<fw::Label*>(hotSpot), nullptr);
    EXPECT_NE(dynamic_cast<StaticTextTag*>(hotSpot), nullptr);
    EXPECT_NE(dynamic_cast<fw::TextField*>(answer), nullptr);
    EXPECT_NE(dynamic_cast<EditFieldTag*>(answer), nullptr);
    EXPECT_NE(dynamic_cast<fw::Canvas*>(issue), nullptr);
    EXPECT_NE(dynamic_cast<CanvasTag*>(issue), nullptr);

    // These controls exist, so the null comes from the cast and not from a failed lookup.
    EXPECT_EQ(dynamic_cast<StaticTextTag*>(window->find("stPlain")), nullptr);
    EXPECT_EQ(dynamic_cast<EditFieldTag*>(window->find("efPlain")), nullptr);
    EXPECT_EQ(dynamic_cast<CanvasTag*>(window->find("cnPlain")), nullptr);
    // controlIf gives null for a control of another type.
    EXPECT_EQ(window->controlIf<StaticTextTag>("stPlain"), nullptr);
    window->Close();
}

} // namespace
