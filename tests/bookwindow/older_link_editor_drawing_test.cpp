// The older link editor as the book window's drawing opens it: Return in its list makes the page
// link of the rectangle drawn, and the hot-link list's "Older link editor" box chooses the editor
// each drawing opens.
#include "HotSpotFixture.h"

#include "authoring/GetLink.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/ListBox.h"

#include <gtest/gtest.h>

namespace {

class OlderLinkEditorDrawing : public hotspottest::HotSpotFixture {};

TEST_F(OlderLinkEditorDrawing, ReturnInTheListHandsItsTextOverAndTheDrawingMakesThePageLink) {
    ModGlobal::AuthModeFlag = true;
    ModGlobal::UseOlderLinkEditor = true;
    ModGlobal::GetLinkType = 1;
    load(12);
    answerOlderEditor([](authoring::GetLink& editor) {
        editor.cbxSelect()->setText("12");
        EXPECT_FALSE(editor.cbxSelect_KeyDown("\x03")); // keypad Enter goes to the input alone
        EXPECT_TRUE(fw::Implicit<authoring::GetLink>::ifOpen());
        editor.cbxSelect_KeyDown("\r");
        EXPECT_FALSE(fw::Implicit<authoring::GetLink>::ifOpen());
    });
    drag(40, 40, 90, 60);
    EXPECT_TRUE(editorOpened());
    fw::ListBox& list = *authoring::hotListIfOpen()->lbHot();
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.Cell(0, 1), "HOT");
    EXPECT_EQ(list.Cell(0, 6), "12.pag");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 0); // this editor counts no hot spot
}

// The hot-link list's "Older link editor" box chooses the editor the drawing opens, for rectangles
// and in-place areas; the survey item, its save button and the key-terms page make records.
TEST_F(OlderLinkEditorDrawing, TheBoxInTheHotLinkListChoosesTheEditorTheDrawingOpens) {
    ModGlobal::AuthModeFlag = true;
    load(12);
    fw::CheckBox* box = authoring::hotListIfOpen()->cbOlderLinkEditor();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->Value());
    answerLinkType(1, "3");
    drag(10, 10, 60, 40);
    EXPECT_TRUE(editorOpened());

    box->setValue(true);
    box->onAction();
    EXPECT_TRUE(ModGlobal::UseOlderLinkEditor);
    const struct {
        int type;
        const char* kind;
        const char* link;
    } cases[] = {
        {18, "ISU", "-NA"}, {19, "SAV", "-"}, {20, "KEY", "-"}, {16, "CHKB", "VizazUdavi B"}};
    int top = 50;
    for (const auto& c : cases) {
        answerOlderEditor(
            [&](authoring::GetLink& editor) { editor.select(editor.rbLinkType(c.type)); });
        drag(10, top, 60, top + 30);
        top += 40;
        EXPECT_TRUE(editorOpened()) << c.type;
    }
    fw::ListBox& list = *authoring::hotListIfOpen()->lbHot();
    ASSERT_EQ(list.ListCount(), 5);
    EXPECT_EQ(list.Cell(0, 6), "3.pag");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.Cell(i + 1, 1), cases[i].kind);
        EXPECT_EQ(list.Cell(i + 1, 6), cases[i].link);
    }

    // An in-place area opens the older editor too; its name becomes the area's box file.
    answerOlderEditor([](authoring::GetLink& editor) {
        EXPECT_TRUE(editor.cnInPlace()->Visible());
        editor.cbxSelect()->setText("clip.mov");
    });
    drag(200, 30, 300, 90, true);
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "clip.ipv"), "IPV|200|30|100|60|clip.mov|");

    // Unticked, the drawing opens the link editor again; the flag outlives the list's window.
    box->setValue(false);
    box->onAction();
    EXPECT_FALSE(ModGlobal::UseOlderLinkEditor);
    answerLinkType(1, "4");
    drag(10, 300, 60, 330);
    EXPECT_TRUE(editorOpened());
    ModGlobal::UseOlderLinkEditor = true;
    authoring::closeHotList();
    load(12);
    EXPECT_TRUE(authoring::hotListIfOpen()->cbOlderLinkEditor()->Value());
}

} // namespace
