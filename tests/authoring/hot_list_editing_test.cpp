// Working on a page's hot links in the list: what a save stores, the records a page keeps past its
// thirtieth, a store that cannot be written, deleting and moving rows, the keys a cell takes, the
// Link cell's ending, and the in-place box file an edited box row rewrites.
#include "support/HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/driver/TestDriver.h"
#include "framework/files/VirtualVolume.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

std::string numbered(int from, int to, const std::string& type = "HOT") {
    std::string text;
    for (int i = from; i <= to; ++i)
        text += type + "|" + std::to_string(i) + "|1|20|20|" + std::to_string(i) + ".pag|\r\n";
    return text;
}

class HotListEditing : public hotspottest::HotSpotFixture {
protected:
    void SetUp() override {
        HotSpotFixture::SetUp();
        ModGlobal::AuthModeFlag = true;
    }
    // The page's records as the loader lists them, the window shown.
    void open(int page, const std::string& records) {
        putRecords(page, records);
        load(page);
        list = authoring::hotListIfOpen();
        ASSERT_NE(list, nullptr);
        authoring::showHotList(*pages);
    }
    fw::ListBox& hot() { return *list->lbHot(); }
    Rows rows(int columns = 8) {
        Rows all;
        for (int r = 0; r < hot().ListCount(); ++r) {
            Row cells;
            for (int c = 0; c < columns; ++c)
                cells.push_back(hot().Cell(r, c));
            all.push_back(cells);
        }
        return all;
    }
    std::string stored(int page) const {
        return readFileBytes(appFolder / "Book" / ("page" + std::to_string(page) + ".dat"));
    }
    bool hasFile(int page) const {
        return std::filesystem::exists(appFolder / "Book" /
                                       ("page" + std::to_string(page) + ".dat"));
    }
    void select(int row) { list->lbHot_CellClick(row, 0); }
    static void drive(const std::string& script) {
        const fw::TestDriver::Result result = fw::TestDriver::runScript(script, 20000);
        EXPECT_TRUE(result.ok) << result.text << ": " << result.error;
    }
    void refuseWritingTheBookFolder() {
        const std::string book = (appFolder / "Book").string();
        fw::FolderItem::setAccessProbeForTests([book](const std::string& path, bool write) {
            return write && path == book ? std::optional<bool>(false) : std::nullopt;
        });
    }

    authoring::HotList* list = nullptr;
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

TEST_F(HotListEditing, ABookWithAVolumeStoresItsPagesThereOnly) {
    const auto volumeFile = bookFile("Hotlinks.dat");
    ASSERT_TRUE(fw::VirtualVolume::create(volumeFile));
    ModGlobal::VVHotLinkFlag = true;
    ModGlobal::VVHotLinksFile = volumeFile;
    ModGlobal::UseTPFConfig = true;
    open(12, "");
    EXPECT_EQ(list->Title(), "RuzOzeve");
    hot().AddRow(Row{"1", "HOT", "1", "2", "3", "4", "7.pag"});
    EXPECT_TRUE(list->SaveHotListData());
    const auto entry = fw::VirtualVolume::open(volumeFile)->child("page12.dat");
    EXPECT_EQ(entry->openAsTextFile()->readAll(), "HOT|1|2|3|4|7.pag|\r\n");
    // The page file made by open() is neither read nor written.
    EXPECT_EQ(stored(12), "");
    hot().DeleteAllRows();
    EXPECT_TRUE(list->SaveHotListData());
    EXPECT_FALSE(fw::VirtualVolume::open(volumeFile)->child("page12.dat")->exists());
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

TEST_F(HotListEditing, MovesExchangeWholeRowsAndStoreNothing) {
    const std::string records =
        "HOT|1|1|20|20|a.pag|hidden a\r\nTXT|2|2|20|20|b|\r\n"
        "HOT|3|3|20|20|c.pag|\r\nTXT|4|4|20|20|d|\r\nHOT|5|5|20|20|e.pag|\r\n";
    const struct {
        const char* name;
        int selected; // row index; -1 none
        bool up;
        std::vector<std::string> order; // the Link cells afterwards
        int curHotRow;
    } cases[] = {
        {"up from row 3 of 5", 2, true, {"a.pag", "c.pag", "b", "d", "e.pag"}, 2},
        {"down from row 1", 0, false, {"b", "a.pag", "c.pag", "d", "e.pag"}, 2},
        {"up on the first row", 0, true, {"a.pag", "b", "c.pag", "d", "e.pag"}, 1},
        {"down on the last row", 4, false, {"a.pag", "b", "c.pag", "d", "e.pag"}, 5},
        {"nothing selected", -1, true, {"a.pag", "b", "c.pag", "d", "e.pag"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(12, records);
        if (c.selected >= 0)
            select(c.selected);
        c.up ? list->pbMoveUp_Action() : list->pbMoveDown_Action();
        std::vector<std::string> order;
        for (int r = 0; r < hot().ListCount(); ++r) {
            order.push_back(hot().Cell(r, 6));
            EXPECT_EQ(hot().Cell(r, 0), std::to_string(r + 1));
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(list->curHotRow, c.curHotRow);
        EXPECT_EQ(list->Title(), "curHotRow = " + std::to_string(c.curHotRow));
        if (c.selected >= 0 && c.curHotRow != c.selected + 1) {
            EXPECT_EQ(ModGlobal::CurHotSpot, c.curHotRow - 1);
            EXPECT_EQ(hot().ListIndex(), c.curHotRow - 1);
        }
        EXPECT_EQ(stored(12), records);
    }
    // The hidden cell travels with its row; two answer rows exchange their fields.
    open(12, records);
    select(0);
    list->pbMoveDown_Action();
    EXPECT_EQ(hot().Cell(1, 7), "hidden a");
    EXPECT_EQ(hot().Cell(0, 7), "");
    select(3);
    list->pbMoveUp_Action();
    list->pbMoveUp_Action();
    list->pbMoveUp_Action();
    EXPECT_EQ(hot().Cell(0, 6), "d");
    EXPECT_EQ(pages->txtAnswer(0)->Text(), "d");
    EXPECT_EQ(pages->txtAnswer(0)->Top(), 4 - 2);
    EXPECT_EQ(pages->txtAnswer(1)->Text(), "b");
}

TEST(HotListCells, ACoordinateCellTakesDigitsUpToFiveCharactersAndTheEditingKeys) {
    const struct {
        const char* key;
        const char* text;
        bool takes;
    } cases[] = {
        {"7", "1234", true},     {"7", "12345", false},   {"0", "", true},
        {"\x08", "12345", true}, {"\x1c", "12345", true}, {"\x1d", "12345", true},
        {"\x7f", "12345", true}, {"\r", "1", false},      {"a", "1", false},
        {"-", "1", false},       {".", "1", false},       {"\x1e", "1", false},
        {"\x16", "1", false}, // a paste
    };
    for (const auto& c : cases)
        EXPECT_EQ(authoring::coordinateCellTakes(c.key, c.text), c.takes)
            << int(c.key[0]) << " in \"" << c.text << '"';
    EXPECT_EQ(authoring::linkCellText("a|b\r\nc"), "abc");
    EXPECT_EQ(authoring::linkCellText("Café.pag"), "Café.pag");
}

TEST_F(HotListEditing, TheLinkCellOffersAKeptEndingBack) {
    const struct {
        const char* link;
        const char* typed;
        int answer; // to the question; 0: none is asked
        const char* result;
    } cases[] = {
        {"45.pag", "46", fw::kAnswerYes, "46.pag"},
        {"45.pag", "46", fw::kAnswerNo, "46"},
        {"45.pag", "46.PAG", 0, "46.PAG"},
        {"clip.htm", "clip.html", fw::kAnswerYes, "clip.html.htm"},
        {"https://example.org.web", "https://example.org", fw::kAnswerYes,
         "https://example.org.web"},
        {"chap1.qz2", "chap2", 0, "chap2"},
        {"a.pag", "b|c.pag", 0, "bc.pag"}, // the cell refuses "|"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.typed);
        open(12, std::string("HOT|1|1|20|20|") + c.link + "|\r\n");
        fakes->messageBoxes->shown.clear();
        if (c.answer)
            fakes->messageBoxes->answers = {c.answer};
        drive("edit HotList.lbHot 0 6 \"" + std::string(c.typed) + "\"\n");
        EXPECT_EQ(hot().Cell(0, 6), c.result);
        ASSERT_EQ(fakes->messageBoxes->shown.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            const auto& asked = fakes->messageBoxes->shown[0];
            EXPECT_EQ(asked.title, "Preserve extension?");
            EXPECT_NE(asked.text.find("\n\nDo you want to preserve the "), std::string::npos);
        }
        // A question ends the kept ending; an ending kept as it was stays until the next click.
        EXPECT_EQ(list->curCellExtension, c.answer ? "" : authoring::keptExtension(c.link));
    }
    // A pasted link loses what no record holds.
    hot().setCell(0, 6, "left|right\r\n.pag");
    list->lbHot_CellAction(0, 6);
    EXPECT_EQ(hot().Cell(0, 6), "leftright.pag");
    EXPECT_EQ(ModGlobal::CurHotSpot, 0);
    EXPECT_EQ(authoring::keptExtensionAdvice(".pag"),
              "Goto Page RuzOzeve must use the extension .pag after the page number");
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

TEST_F(HotListEditing, EditingAnInPlaceBoxRowRewritesItsBoxFile) {
    put("intro.ipv", "IPV|1|1|1|1|intro.mov|");
    bookFile("intro.ipv").setLocked(true);
    open(12, "IPVB|40|60|330|250|intro.mov|\r\nHOT|1|1|20|20|intro.ipv|\r\n");
    ModGlobal::IPSizingMode = 1;
    list->lbHot_CellLostFocus(0, 3);
    // Snapped, shown in the list, the old locked file replaced without a question.
    EXPECT_EQ(readFileBytes(appFolder / "Book" / "intro.ipv"), "IPV|40|60|320|240|intro.mov|");
    EXPECT_EQ(rows(6)[0], (Row{"1", "IPVB", "40", "60", "320", "240"}));
    EXPECT_EQ(ModGlobal::ReDrawingHotSpotRow, -2);
    EXPECT_TRUE(messages().empty());
    // Another row's edit writes no box file.
    std::filesystem::remove(appFolder / "Book" / "intro.ipv");
    list->lbHot_CellLostFocus(1, 3);
    EXPECT_FALSE(std::filesystem::exists(appFolder / "Book" / "intro.ipv"));
}

TEST_F(HotListEditing, AnInPlaceBoxUpdateWritesItsKindOfFile) {
    const struct {
        const char* link;
        int mode;
        fw::Rect typed;
        const char* file; // empty: none written
        const char* content;
        fw::Rect listed; // the row's cells afterwards
    } cases[] = {
        {"intro.mov",
         1,
         {40, 60, 330, 250},
         "intro.ipv",
         "IPV|40|60|320|240|intro.mov|",
         {40, 60, 320, 240}},
        {"intro.mov",
         1,
         {40, 60, 650, 470},
         "intro.ipv",
         "IPV|40|60|640|480|intro.mov|",
         {40, 60, 640, 480}},
        {"intro.mov",
         1,
         {40, 60, 340, 250},
         "intro.ipv",
         "IPV|40|60|340|250|intro.mov|",
         {40, 60, 340, 250}},
        {"intro.mov",
         1,
         {40, 60, 330, 260},
         "intro.ipv",
         "IPV|40|60|330|260|intro.mov|",
         {40, 60, 330, 260}},
        {"clip.MoV", 2, {7, 8, 10, 10}, "clip.ipv", "IPV|7|8|320|240|clip.MoV|", {7, 8, 320, 240}},
        {"clip.mp4", 3, {7, 8, 10, 10}, "clip.ipv", "IPV|7|8|640|480|clip.mp4|", {7, 8, 640, 480}},
        {"game.swf", 3, {1, 2, 30, 40}, "game.ips", "IPS|1|2|30|40|game.swf|", {9, 9, 9, 9}},
        {"pack.kvs", 2, {1, 2, 30, 40}, "pack.ips", "IPS|1|2|30|40|pack.kvs|", {9, 9, 9, 9}},
        {"http://example.org/a/b.htm",
         2,
         {1, 2, 30, 40},
         "p12-example.org-a-b.htm.ipw",
         "IPW|1|2|30|40|http://example.org/a/b.htm|",
         {9, 9, 9, 9}},
        {"movie.mpeg",
         0,
         {1, 2, 30, 40},
         "p12movie.mpeg.ipw",
         "IPW|1|2|30|40|movie.mpeg|",
         {9, 9, 9, 9}},
        {"", 2, {1, 2, 30, 40}, "", "", {9, 9, 9, 9}},
    };
    open(12, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        hot().DeleteAllRows();
        hot().AddRow(Row{"1", "IPVB", "9", "9", "9", "9", c.link});
        ModGlobal::IPSizingMode = c.mode;
        ModGlobal::LinkText = c.link;
        const auto before = std::filesystem::directory_iterator(appFolder / "Book");
        const std::size_t filesBefore = std::distance(before, {});
        list->UpdateIPVBox(0, c.typed.left, c.typed.top, c.typed.width, c.typed.height);
        if (*c.file)
            EXPECT_EQ(readFileBytes(appFolder / "Book" / c.file), c.content);
        else
            EXPECT_EQ(std::size_t(std::distance(
                          std::filesystem::directory_iterator(appFolder / "Book"), {})),
                      filesBefore);
        EXPECT_EQ(rows(6)[0],
                  (Row{"1", "IPVB", std::to_string(c.listed.left), std::to_string(c.listed.top),
                       std::to_string(c.listed.width), std::to_string(c.listed.height)}));
        EXPECT_EQ(ModGlobal::LinkText, c.link);
    }
    // The web box file names the page shown: the same address on another page is another file.
    pages->CurPage = 13;
    ModGlobal::LinkText = "movie.mpeg";
    list->UpdateIPVBox(0, 1, 2, 30, 40);
    EXPECT_TRUE(std::filesystem::exists(appFolder / "Book" / "p13movie.mpeg.ipw"));
    EXPECT_TRUE(messages().empty());

    // A book folder that is not there: nothing written, and the path and the reason said.
    ModGlobal::TitleFolder = "Gone";
    list->UpdateIPVBox(0, 1, 2, 30, 40);
    const std::string gone = (appFolder / "Gone" / "p13movie.mpeg.ipw").string();
    EXPECT_EQ(messages(), std::vector<std::string>{"Could not write file: " + gone + "\n" + gone +
                                                   " could not be written: No such file or "
                                                   "directory."});
}

} // namespace
