#include "BookWindowTest.h"

#include "app/TaggedControls.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/RadioButton.h"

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
            field->setBackColor(fw::Color::fromHex(0xFF0000));
            field->setTextColor(fw::Color::fromHex(0xFF0000));
        }
    }
    for (int i = 0; i <= 9; ++i) {
        pages.Issues(i)->setTag("survey");
        pages.Issues(i)->setVisible(true);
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
