// The link editor: the link text Continue hands back for each kind of link, Cancel, the in-place
// mode, and what it leaves for the next opening.
#include "support/HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "authoring/GetLinkTPF.h"

#include <gtest/gtest.h>

namespace {

class LinkEditor : public hotspottest::HotSpotFixture {
protected:
    void SetUp() override {
        HotSpotFixture::SetUp();
        pages->CurPage = 45;
    }
    // Opens the editor, chooses the type, types the target and continues; the link text.
    std::string linkFor(int type, const std::string& typed) {
        answerLinkType(type, typed);
        authoring::showLinkEditor(*pages);
        EXPECT_TRUE(editorOpened());
        return ModGlobal::LinkText;
    }
};

TEST_F(LinkEditor, ContinueHandsBackTheChosenTypesTargetAndCountsOneMore) {
    const struct {
        int type;
        const char* typed;
        const char* link;
        const char* code;
    } cases[] = {
        {1, "12", "12", ".pag"},
        {3, "https://example.org/", "https://example.org/", ".web"},
        {23, "clip.mov", "clip.mov", "IPVB"},
        {27, "Look up!", "Look up!", ".msg"},
        {15, "Quiz 1", "BIO101 Quiz 1", "CHK"},
        {15, "", "BIO101 VizazUdavis page 45", "CHK"},
        {12, "Paris~paris", "Paris~paris", "TXT"},
        {13, "typed", "", "TXTB"}, // a type without an input of its own
    };
    int count = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(linkFor(c.type, c.typed), c.link) << c.type;
        EXPECT_EQ(ModGlobal::LinkFileExtension, c.code) << c.type;
        EXPECT_EQ(ModGlobal::curPageHotSpotCount, ++count) << c.type;
        EXPECT_EQ(ModGlobal::GetLinkType, c.type);
    }
    EXPECT_EQ(pages->tmrRefreshPages()->Mode(), fw::Timer::kSingle);
}

TEST_F(LinkEditor, AnAnswerIsRefusedWhileQuestionAHasNoFreeField) {
    pages->txtAnswer(19)->setVisible(true);
    EXPECT_EQ(linkFor(12, "Paris"), "");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);
}

TEST_F(LinkEditor, CancelHandsBackNothingAndKeepsTheChosenType) {
    ModGlobal::LinkText = "old";
    answerEditor(
        [](authoring::GetLinkTPF& editor) {
            fw::RadioButton* web = editor.rbLinkType(3);
            web->setValue(true);
            editor.rbLinkType_Action(*web);
        },
        false);
    authoring::showLinkEditor(*pages);
    EXPECT_EQ(ModGlobal::LinkText, "");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 0);
    EXPECT_EQ(ModGlobal::LinkFileExtension, ".web");

    // The next opening starts at that type.
    int chosen = -1;
    answerEditor([&chosen](authoring::GetLinkTPF& editor) {
        for (int k = 0; k < authoring::GetLinkTPF::kLinkTypes; ++k)
            if (editor.rbLinkType(k)->Value())
                chosen = k;
        EXPECT_EQ(editor.LinkType, 3);
        EXPECT_EQ(editor.rbLinkType(3)->Text(), "Web Link");
    });
    authoring::showLinkEditor(*pages);
    EXPECT_EQ(chosen, 3);
}

TEST_F(LinkEditor, InPlaceModeOffersTheBooksVideosAndHandsBackTheChosenOne) {
    for (const char* name : {"zeta.MOV", "alpha.mp4", "notes.txt", "radar.m4v"})
        put(name, "x");
    ModGlobal::InPlaceString = "INPLACE|1|2|30|40|";
    std::vector<std::string> offered;
    answerEditor([&offered](authoring::GetLinkTPF& editor) {
        EXPECT_FALSE(editor.cnLinkTypes()->Visible());
        EXPECT_TRUE(editor.cnInPlace()->Visible());
        EXPECT_EQ(editor.cnInPlace()->Left(), 0);
        for (int i = 0; i < editor.cbxSelect()->ListCount(); ++i)
            offered.push_back(editor.cbxSelect()->List(i));
        editor.cbxSelect()->setText("radar.m4v");
    });
    authoring::showLinkEditor(*pages);
    EXPECT_EQ(offered, (std::vector<std::string>{"alpha.mp4", "radar.m4v", "zeta.MOV"}));
    EXPECT_EQ(ModGlobal::LinkText, "radar.m4v");
    EXPECT_EQ(ModGlobal::LinkFileExtension, "");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);
}

} // namespace
