// Working on a page's hot links in the list as the book window loads and stores them: what a save
// stores and a load lists again, the records a page keeps past its thirtieth, a store that cannot
// be written when the page is left, deleting rows (the page loaded again), a delete that makes
// room for a drawing, and a coordinate edit stored by the next page turn.
#include "HotSpotFixture.h"
#include "support/HotListEditingFixture.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using hotlisttest::numbered;
using hotlisttest::Row;
using hotlisttest::Rows;

class HotListEditing : public hotlisttest::HotListEditingFixture<hotspottest::HotSpotFixture> {
protected:
    // The page's records as the loader lists them, the window shown.
    void open(int page, const std::string& records) {
        putRecords(page, records);
        load(page);
        list = authoring::hotListIfOpen();
        ASSERT_NE(list, nullptr);
        authoring::showHotList(*pages);
    }
};

TEST_F(HotListEditing, ASaveStoresTheRowsInListOrderWithTheirCellsAsTheyStand) {
    open(12, "hot|012|40|100|20|Café.PAG|seventh field\r\n"
             "\r\n"
             "TXT|5|6|7|8|Zürich~Zurich|\r\n"
             "HOT|1|2|3|4|short line\r\n");
    ASSERT_EQ(hot().ListCount(), 4);
    EXPECT_TRUE(list->SaveHotListData());
    // The blank line had no type and is gone, the seventh field too, the row numbers never
    // reach the file, and a line without its last "|" gets it.
    const std::string expected = "hot|012|40|100|20|Café.PAG|\r\nTXT|5|6|7|8|Zürich~Zurich|\r\n"
                                 "HOT|1|2|3|4|short line|\r\n";
    EXPECT_EQ(stored(12), expected);
    // Loaded and saved again: the same bytes.
    load(12);
    EXPECT_TRUE(list->SaveHotListData());
    EXPECT_EQ(stored(12), expected);
    // A row drawn since the load is stored after them; an emptied list removes the file.
    hot().AddRow(Row{"4", "CHK", "10", "10", "80", "20", "BIO101 Check"});
    EXPECT_TRUE(authoring::SaveHotListData());
    EXPECT_EQ(stored(12), expected + "CHK|10|10|80|20|BIO101 Check|\r\n");
    hot().DeleteAllRows();
    EXPECT_TRUE(list->SaveHotListData());
    EXPECT_FALSE(hasFile(12));
    load(12);
    EXPECT_EQ(hot().ListCount(), 0);
    EXPECT_TRUE(messages().empty());
}

TEST_F(HotListEditing, APageOfMoreThanThirtyRecordsKeepsThoseItDoesNotUse) {
    open(12, numbered(1, 35));
    EXPECT_EQ(hot().ListCount(), 30);
    EXPECT_EQ(messages(), std::vector<std::string>{"page12.dat holds 35 records; the page uses the "
                                                   "first 30. The others are kept."});
    // Said once: loading the page again says nothing more.
    load(12);
    EXPECT_EQ(messages().size(), 1u);

    // Moving the first row last changes the order of the thirty; the other five follow them.
    select(0);
    for (int i = 0; i < 29; ++i)
        list->pbMoveDown_Action();
    EXPECT_TRUE(list->SaveHotListData());
    EXPECT_EQ(stored(12), numbered(2, 30) + numbered(1, 1) + numbered(31, 35));

    // A delete stores and loads again: record 31 becomes one of the page's thirty.
    select(0);
    list->pbDeleteRow_Action();
    EXPECT_EQ(stored(12), numbered(3, 30) + numbered(1, 1) + numbered(31, 35));
    EXPECT_EQ(hot().ListCount(), 30);
    EXPECT_EQ(hot().Cell(29, 6), "31.pag");
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 30);
    EXPECT_TRUE(list->SaveHotListData());
    EXPECT_EQ(stored(12), numbered(3, 30) + numbered(1, 1) + numbered(31, 35));
}

TEST_F(HotListEditing, AStoreThatCannotBeWrittenAsksBeforeThePageIsLeft) {
    open(12, "HOT|1|1|20|20|old.pag|\r\n");
    put("page13.pag", png(40, 40));
    pages->LastPage = 20;
    hot().AddRow(Row{"2", "HOT", "5", "5", "20", "20", "new.pag"});
    refuseWritingTheBookFolder();
    const std::string path = (appFolder / "Book" / "page12.dat").string();
    // The message says which file and why.
    const std::string failed = "Could not write file: " + path + "\n" +
                               (appFolder / "Book").string() + " cannot be written.";
    const std::string question =
        "The hot links of this page could not be saved. Leave the page without them?";

    // Cancel: the page stays, with every row.
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerCancel};
    pages->GoToNextPage();
    EXPECT_EQ(pages->CurPage, 12);
    EXPECT_EQ(messages(), (std::vector<std::string>{failed, question}));
    EXPECT_EQ(hot().ListCount(), 2);
    EXPECT_EQ(stored(12), "HOT|1|1|20|20|old.pag|\r\n");

    // OK: the page is left without them; the old file is as it was.
    fakes->messageBoxes->shown.clear();
    fakes->messageBoxes->answers = {fw::kAnswerOK, fw::kAnswerOK};
    pages->GoToNextPage();
    EXPECT_EQ(pages->CurPage, 13);
    EXPECT_EQ(messages(), (std::vector<std::string>{failed, question}));
    EXPECT_EQ(stored(12), "HOT|1|1|20|20|old.pag|\r\n");

    // A delete that cannot be stored keeps the list as the author left it, not loaded again.
    open(14, numbered(1, 3));
    refuseWritingTheBookFolder();
    fakes->messageBoxes->shown.clear();
    select(0);
    list->pbDeleteRow_Action();
    EXPECT_EQ(rows(7), (Rows{{"1", "HOT", "2", "1", "20", "20", "2.pag"},
                             {"2", "HOT", "3", "1", "20", "20", "3.pag"}}));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(stored(14), numbered(1, 3));
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 2);
    fw::FolderItem::setAccessProbeForTests({});
}

TEST_F(HotListEditing, ADeleteStoresThePageAndListsItAgain) {
    open(12, "HOT|1|1|20|20|a.pag|\r\nTXT|2|2|20|20|b|seventh\r\nHOT|3|3|20|20|c.pag|\r\n");
    // Without a selected row only the title changes.
    list->pbDeleteRow_Action();
    EXPECT_EQ(list->Title(), "curHotRow = 0");
    EXPECT_EQ(hot().ListCount(), 3);

    select(1);
    EXPECT_TRUE(list->pbDeleteRow()->Enabled());
    list->pbDeleteRow_Action();
    EXPECT_EQ(stored(12), "HOT|1|1|20|20|a.pag|\r\nHOT|3|3|20|20|c.pag|\r\n");
    EXPECT_EQ(rows(2), (Rows{{"1", "HOT"}, {"2", "HOT"}}));
    EXPECT_EQ(list->curHotRow, 0);
    EXPECT_EQ(list->Title(), "curHotRow = 0");
    EXPECT_EQ(ModGlobal::CurHotSpot, -1);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 2);
    // The deleted answer row's field is gone from the page.
    EXPECT_FALSE(pages->txtAnswer(0)->Visible());

    // The last rows: the page's file goes.
    select(1);
    list->pbDeleteRow_Action();
    select(0);
    list->pbDeleteRow_Action();
    EXPECT_FALSE(hasFile(12));
    EXPECT_EQ(hot().ListCount(), 0);
}

TEST_F(HotListEditing, ADeleteOnAFullPageMakesRoomForOneNewRecord) {
    open(12, numbered(1, 29));
    answerLinkType(27, "Refused");
    drag(40, 40, 90, 60);
    fw::doEvents(50);
    EXPECT_FALSE(editorOpened());
    select(3);
    list->pbDeleteRow_Action();
    EXPECT_EQ(hot().ListCount(), 28);
    answerLinkType(27, "Hello");
    drag(40, 40, 90, 60);
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(hot().ListCount(), 29);
    answerLinkType(27, "Again");
    drag(40, 40, 90, 60);
    fw::doEvents(50);
    EXPECT_FALSE(editorOpened());
    EXPECT_EQ(hot().ListCount(), 29);
}

TEST_F(HotListEditing, ACoordinateEditReachesTheStoreWithTheNextPageTurn) {
    open(12, "HOT|100|200|50|20|45.pag|\r\n");
    put("page13.pag", png(40, 40));
    pages->LastPage = 20;
    // Return stays in the coordinate cell: the edit is still open when the page turns.
    drive("edit HotList.lbHot 0 3 \"25\"\n");
    EXPECT_EQ(list->curHotRow, 1);
    pages->GoToNextPage();
    EXPECT_EQ(pages->CurPage, 13);
    EXPECT_EQ(stored(12), "HOT|100|25|50|20|45.pag|\r\n");
}

} // namespace
