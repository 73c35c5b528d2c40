/*
 * Checks how the controls laid over a book page are cleared, moved out of the way and made to pass
 * wheel turns on. Clearing and parking are separate steps: ClearHotspots changes visibility and
 * contents but leaves places, while MoveHotSpots changes tops but leaves visibility and text. Both
 * tests first fill the overlays through one helper, so that anything left undone shows as a
 * leftover. The wheel tests call the handlers directly and watch two shared states, the value of
 * VScroll and ModGlobal::ButtonInUse, which they set beforehand.
 */
#include "BookWindowTest.h"

#include "app/TaggedControls.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/ScrollBar.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using Overlays = BookWindowTest;

// Puts the page's overlays in use, as a page with every kind of record leaves them.
void useEveryOverlay(Pages& pages) {
    for (int i = 0; i <= 29; ++i) {
        pages.HotSpot(i)->setTag("glossary entry|10|10|DEF");
        pages.HotSpot(i)->setEnabled(true);
        pages.HotSpot(i)->setVisible(true);
    }
    for (StaticTextTag* button :
         {pages.cmdCheck(), pages.cmdCheckB(), pages.cmdCheckC(), pages.cmdSave()}) {
        button->setEnabled(true);
        button->setVisible(true);
    }
    for (int i = 0; i <= 19; ++i) {
        for (EditFieldTag* field : {pages.txtAnswer(i), pages.txtAnswerB(i), pages.txtAnswerC(i)}) {
            field->setVisible(true);
            field->setText("an answer");
            field->setTag("answer");
            // Red differs from the white that clearing restores. The text colour gets it too, so
            // that a test can see it being left alone.
            field->setBackColor(fw::Color::fromHex(0xFF0000));
            field->setTextColor(fw::Color::fromHex(0xFF0000));
        }
    }
    for (int i = 0; i <= 9; ++i) {
        pages.Issues(i)->setTag("survey");
        pages.Issues(i)->setVisible(true);
        // One choice in each box is set, so that clearing has a value to undo.
        pages.rbNo(i)->setValue(true);
    }
    for (int i = 0; i <= 2; ++i)
        pages.lstKeyTermsA(i)->setVisible(true);
}

TEST_F(Overlays, ClearingHidesDisablesAndEmptiesEveryOverlayButLeavesPlacesAndLinks) {
    Pages* pages = buildWithoutStartup();
    ASSERT_NE(pages, nullptr);
    useEveryOverlay(*pages);
    pages->HotSpot(7)->setBounds(120, 140, 60, 20);

    pages->ClearHotspots();

    for (int i = 0; i <= 29; ++i) {
        EXPECT_FALSE(pages->HotSpot(i)->Visible()) << i;
        EXPECT_FALSE(pages->HotSpot(i)->Enabled()) << i;
        // The record in a hot spot's tag outlives clearing, unlike the tags of the answer fields
        // and survey boxes, which must come out empty.
        EXPECT_EQ(pages->HotSpot(i)->Tag(), "glossary entry|10|10|DEF") << i;
    }
    EXPECT_EQ(pages->HotSpot(7)->bounds(), (fw::Rect{120, 140, 60, 20}));
    for (StaticTextTag* button :
         {pages->cmdCheck(), pages->cmdCheckB(), pages->cmdCheckC(), pages->cmdSave()}) {
        EXPECT_FALSE(button->Visible());
        EXPECT_FALSE(button->Enabled());
    }
    for (int i = 0; i <= 19; ++i) {
        for (EditFieldTag* field :
             {pages->txtAnswer(i), pages->txtAnswerB(i), pages->txtAnswerC(i)}) {
            EXPECT_FALSE(field->Visible()) << i;
            EXPECT_EQ(field->Text(), "") << i;
            EXPECT_EQ(field->Tag(), "") << i;
            EXPECT_EQ(field->BackColor(), fw::Color::fromHex(0xFFFFFF)) << i;
            // The authoring outlines' text colour is theirs to reset.
            EXPECT_EQ(field->TextColor(), fw::Color::fromHex(0xFF0000)) << i;
        }
    }
    for (int i = 0; i <= 9; ++i) {
        EXPECT_FALSE(pages->Issues(i)->Visible()) << i;
        EXPECT_EQ(pages->Issues(i)->Tag(), "") << i;
        EXPECT_FALSE(pages->rbYes(i)->Value()) << i;
        EXPECT_FALSE(pages->rbNo(i)->Value()) << i;
        EXPECT_FALSE(pages->rbNotsure(i)->Value()) << i;
    }
    for (int i = 0; i <= 2; ++i)
        EXPECT_FALSE(pages->lstKeyTermsA(i)->Visible()) << i;
}

TEST_F(Overlays, ParkingMovesOnlyTheTopsOffThePageAndKeepsTheButtonsInPlace) {
    Pages* pages = buildWithoutStartup();
    ASSERT_NE(pages, nullptr);
    useEveryOverlay(*pages);
    const fw::Rect checkPlace = pages->cmdCheck()->bounds();
    const int hotLeft = pages->HotSpot(3)->Left();

    pages->MoveHotSpots();

    // Parked controls all get the same top, HideMP. The checks on hot spot 3 and answer field 0
    // further down sample what parking must not touch.
    for (int i = 0; i <= 29; ++i)
        EXPECT_EQ(pages->HotSpot(i)->Top(), pages->HideMP) << i;
    for (int i = 0; i <= 19; ++i) {
        EXPECT_EQ(pages->txtAnswer(i)->Top(), pages->HideMP) << i;
        EXPECT_EQ(pages->txtAnswerB(i)->Top(), pages->HideMP) << i;
        EXPECT_EQ(pages->txtAnswerC(i)->Top(), pages->HideMP) << i;
    }
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(pages->Issues(i)->Top(), pages->HideMP) << i;
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(pages->lstKeyTermsA(i)->Top(), pages->HideMP) << i;
    EXPECT_EQ(pages->HotSpot(3)->Left(), hotLeft);
    EXPECT_TRUE(pages->HotSpot(3)->Visible());
    EXPECT_EQ(pages->txtAnswer(0)->Text(), "an answer");
    EXPECT_EQ(pages->cmdCheck()->bounds(), checkPlace);
}

} // namespace

namespace {

// A wheel turn over the page's overlays (the 30 hot spots, the three check buttons and the save
// button) scrolls the page as over the page itself, frees the check buttons, and is claimed.
TEST_F(Overlays, AWheelTurnOverAnyOverlayScrollsThePage) {
    Pages* pages = buildWithoutStartup();
    ASSERT_NE(pages, nullptr);
    using Handler = std::function<bool(Pages&, int)>;
    // The handlers have different names and control types, so lambdas bring them to one signature
    // and the same cases run on all six. The entry for hot spot 29 passes 3 as the sideways part
    // and still expects the same results.
    const std::vector<std::pair<const char*, Handler>> handlers = {
        {"HotSpot(0)",
         [](Pages& p, int d) { return p.HotSpot_MouseWheel(*p.HotSpot(0), 5, 5, 0, d); }},
        {"HotSpot(29)",
         [](Pages& p, int d) { return p.HotSpot_MouseWheel(*p.HotSpot(29), 5, 5, 3, d); }},
        {"cmdCheck",
         [](Pages& p, int d) { return p.cmdCheck_MouseWheel(*p.cmdCheck(), 0, 0, 0, d); }},
        {"cmdCheckB",
         [](Pages& p, int d) { return p.cmdCheckB_MouseWheel(*p.cmdCheckB(), 0, 0, 0, d); }},
        {"cmdCheckC",
         [](Pages& p, int d) { return p.cmdCheckC_MouseWheel(*p.cmdCheckC(), 0, 0, 0, d); }},
        {"cmdSave", [](Pages& p, int d) { return p.cmdSave_MouseWheel(*p.cmdSave(), 0, 0, 0, d); }},
    };
    // Away from the ends the bar moves by deltaY line steps: 300 + 3 * 25 = 375, and 300 - 2 * 25
    // = 250. One page step from an end, a turn towards it goes all the way: 600 becomes 700, not
    // 625, and 100 becomes 0, not 75.
    struct Case {
        int value, deltaY, expected;
    };
    // Minimum 0, maximum 700, line step 25, page step 100.
    const Case cases[] = {{600, 1, 700}, {100, -1, 0},   {300, 1, 325},
                          {300, 3, 375}, {300, -2, 250}, {700, 1, 700}};
    fw::ScrollBar* scroll = pages->VScroll();
    scroll->setMinimum(0);
    scroll->setMaximum(700);
    scroll->setLineStep(25);
    scroll->setPageStep(100);
    for (const auto& [name, turn] : handlers) {
        for (const Case& c : cases) {
            // Both states are set again for each case, because the turn before has moved the bar
            // and emptied ButtonInUse; without a fresh name the last check would pass by itself.
            scroll->setValue(c.value);
            ModGlobal::ButtonInUse = "WXC101 Check A";
            EXPECT_TRUE(turn(*pages, c.deltaY)) << name;
            EXPECT_EQ(scroll->Value(), c.expected) << name << " from " << c.value;
            EXPECT_EQ(ModGlobal::ButtonInUse, "") << name;
        }
    }
}

TEST_F(Overlays, AWheelTurnIsLeftAloneWhileTheSecondInPlaceViewerShows) {
    Pages* pages = buildWithoutStartup();
    ASSERT_NE(pages, nullptr);
    // The window has to be shown and the viewer's panel chosen, or the viewer would not be on
    // screen despite its own visible flag. The ASSERT below confirms this before the handlers are
    // tried.
    pages->Show();
    fw::ScrollBar* scroll = pages->VScroll();
    scroll->setMaximum(700);
    scroll->setValue(300);
    pages->ppMenu()->setValue(1); // the page view, where the second viewer's frame lies
    pages->cnFlashWin()->setVisible(true);
    ASSERT_TRUE(pages->cnFlashWin()->visibleOnScreen());
    ModGlobal::ButtonInUse = "WXC101 Check A";
    // One turn goes down and one up from 300, well inside the range, so an unchanged value means
    // the turn was declined and not that the bar stood at an end.
    EXPECT_FALSE(pages->HotSpot_MouseWheel(*pages->HotSpot(3), 5, 5, 0, 1));
    EXPECT_FALSE(pages->cmdSave_MouseWheel(*pages->cmdSave(), 5, 5, 0, -1));
    EXPECT_EQ(scroll->Value(), 300);
    EXPECT_EQ(ModGlobal::ButtonInUse, "WXC101 Check A");
}

} // namespace
