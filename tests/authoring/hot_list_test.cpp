// The hot-link list window: its rows, the answer fields laid over the page from its answer rows,
// a row's selection and the re-draw request.
#include "support/HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/BevelButton.h"
#include "framework/controls/ListBox.h"

#include <gtest/gtest.h>

namespace {

class HotList : public hotspottest::HotSpotFixture {
protected:
    void SetUp() override {
        HotSpotFixture::SetUp();
        ModGlobal::AuthModeFlag = true;
        load(12);
        list = authoring::hotListIfOpen();
        ASSERT_NE(list, nullptr);
    }
    void addRow(const std::string& kind, const std::string& left, const std::string& top,
                const std::string& link) {
        list->lbHot()->AddRow(std::vector<std::string>{fw::Str(list->lbHot()->ListCount() + 1),
                                                       kind, left, top, "50", "20", link});
    }
    authoring::HotList* list = nullptr;
};

TEST_F(HotList, TheWindowListsSevenColumnsAndStaysHiddenUntilShown) {
    EXPECT_FALSE(list->Visible());
    EXPECT_FALSE(authoring::hotListVisible());
    EXPECT_EQ(list->Height(), 261);
    const fw::ListBox& hot = *list->lbHot();
    EXPECT_EQ(hot.ColumnCount(), 7);
    EXPECT_EQ(hot.Heading(0), "#");
    EXPECT_EQ(hot.Heading(6), "Link");
    EXPECT_FALSE(list->bbRedraw()->Visible());

    authoring::moveHotList(700, 40);
    authoring::showHotList(*pages);
    EXPECT_TRUE(authoring::hotListVisible());
    ASSERT_TRUE(authoring::hotListPlace());
    EXPECT_EQ(authoring::hotListPlace()->left, 700);
    authoring::closeHotList();
    EXPECT_FALSE(authoring::hotListPlace());
    // Without the window the answer fields are left alone.
    pages->txtAnswer(0)->setVisible(true);
    authoring::ShowAnswersInTextBoxes(*pages);
    EXPECT_TRUE(pages->txtAnswer(0)->Visible());
}

TEST_F(HotList, AnswerRowsLayTheirFieldsOverThePageQuestionByQuestion) {
    pages->LeftOffset = 10;
    pages->TopOffset = 5;
    pages->Page()->setTop(ModGlobal::PageTopAdjustment);
    pages->txtAnswerC(3)->setVisible(true);
    addRow("TXT", "100", "200", "Paris");
    addRow("HOT", "1", "1", "x.PAG");
    addRow("txtb", "12abc", "", "dew point");
    addRow("TXT", "5", "6", "Lyon");
    addRow("TXTC", "7", "8", "c");
    addRow("TXT ", "9", "9", "not an answer row");
    authoring::ShowAnswersInTextBoxes(*pages);

    const EditFieldTag& paris = *pages->txtAnswer(0);
    EXPECT_TRUE(paris.Visible());
    EXPECT_EQ(paris.Text(), "Paris");
    EXPECT_EQ(paris.bounds(), (fw::Rect{110, 203, 51, 22}));
    EXPECT_EQ(pages->txtAnswer(1)->Text(), "Lyon");
    EXPECT_EQ(pages->txtAnswerB(0)->Text(), "dew point");
    EXPECT_EQ(pages->txtAnswerB(0)->bounds(), (fw::Rect{22, 3, 51, 22}));
    EXPECT_TRUE(pages->txtAnswerC(0)->Visible());
    EXPECT_FALSE(pages->txtAnswer(2)->Visible());
    EXPECT_FALSE(pages->txtAnswerC(3)->Visible());

    // The fields follow the page as it scrolls.
    pages->Page()->setTop(ModGlobal::PageTopAdjustment - 120);
    authoring::ShowAnswersInTextBoxes(*pages);
    EXPECT_EQ(pages->txtAnswer(0)->Top(), 83);

    // Answer rows beyond the 20th of a question own no field.
    list->lbHot()->DeleteAllRows();
    for (int i = 0; i < 25; ++i) {
        std::string answer = "a";
        answer += fw::Str(i);
        addRow("TXT", "1", "1", answer);
    }
    authoring::ShowAnswersInTextBoxes(*pages);
    EXPECT_EQ(pages->txtAnswer(19)->Text(), "a19");
    EXPECT_FALSE(pages->txtAnswerB(0)->Visible());
}

TEST_F(HotList, AClickedRowIsCurrentAndCanAskForARedraw) {
    addRow("HOT", "10", "20", "a.PAG");
    addRow("IPVB", "30", "40", "clip.mov");
    ModGlobal::cLeft = 5;
    ModGlobal::LinkText = "left over";
    EXPECT_FALSE(list->lbHot_CellClick(1, 3));
    EXPECT_EQ(list->curHotRow, 2);
    EXPECT_EQ(list->Title(), "curHotRow = 2");
    EXPECT_EQ(ModGlobal::CurHotSpot, 1);
    EXPECT_EQ(ModGlobal::cLeft, 0);
    EXPECT_EQ(ModGlobal::LinkText, "");
    EXPECT_TRUE(list->bbRedraw()->Enabled());

    list->bbRedraw_Action();
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, 1);
    EXPECT_EQ(ModGlobal::ReDrawingHotSpotRow, 1);
    EXPECT_EQ(ModGlobal::pleft, 30);
    EXPECT_EQ(ModGlobal::ptop, 40);
    EXPECT_EQ(ModGlobal::pwidth, 50);
    EXPECT_EQ(ModGlobal::pheight, 20);
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::TxpArrow);

    list->bbRedraw()->setValue(true);
    authoring::StopRedrawHotSpot(*pages);
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, -2);
    EXPECT_EQ(ModGlobal::ReDrawingHotSpotRow, -2);
    EXPECT_FALSE(list->bbRedraw()->Value());
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::Arrow);

    // A row that is not there asks for nothing.
    list->requestRedraw(5);
    EXPECT_EQ(ModGlobal::HotSpotMovingNumber, -2);
    // The next page's load selects no row.
    load(13);
    EXPECT_EQ(list->curHotRow, 0);
    EXPECT_EQ(list->Title(), "page13.dat");
}

} // namespace
