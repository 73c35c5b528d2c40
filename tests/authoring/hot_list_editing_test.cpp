// Working on a page's hot links in the list: a book whose pages are stored in a volume, moving
// and deleting rows, the keys a cell takes, the Link cell's ending, and the in-place box file an
// edited box row rewrites.
#include "AuthoringHostTest.h"

#include "support/HotListEditingFixture.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "authoring/HotListWindow.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/files/VirtualVolume.h"
#include "framework/text/Strings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using hotlisttest::Row;
using hotlisttest::Rows;

class HotListEditing : public hotlisttest::HotListEditingFixture<authoringtest::AuthoringHostTest> {
protected:
    // The page's records stored and listed as the book window lists them when it loads the page
    // (a row each, numbered, its fields in the cells after the number), the window shown.
    void open(int page, const std::string& records) {
        put("page" + fw::Str(page) + ".dat", records);
        host->state.CurPage = page;
        host->state.curPagename = "page" + fw::Str(page) + ".dat";
        ModGlobal::curDatFile = host->state.curPagename;
        list = &authoring::hotList(*host);
        const std::vector<std::string> lines = fw::Split(records, "\r\n");
        list->listPage(host->state.curPagename, {});
        for (const std::string& line : lines) {
            if (line.empty())
                continue;
            Row cells{fw::Str(hot().ListCount() + 1)};
            for (const std::string& field : fw::Split(line, "|"))
                cells.push_back(field);
            hot().AddRow(cells);
        }
        authoring::showHotList(*host);
    }
};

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
    EXPECT_EQ(answerField(book::AnswerGroup::A, 0)->Text(), "d");
    EXPECT_EQ(answerField(book::AnswerGroup::A, 0)->Top(), 4 - 2);
    EXPECT_EQ(answerField(book::AnswerGroup::A, 1)->Text(), "b");
}

// A delete stores the page, then asks the book window for the page's records again and for the
// outlines; a delete that cannot be stored asks for no records and keeps the list as the author
// left it, numbered anew.
TEST_F(HotListEditing, ADeleteStoresThePageThenAsksForItsRecordsAgain) {
    open(12, "HOT|1|1|20|20|a.pag|\r\nTXT|2|2|20|20|b|\r\nHOT|3|3|20|20|c.pag|\r\n");
    select(1);
    host->clear();
    list->pbDeleteRow_Action();
    EXPECT_EQ(stored(12), "HOT|1|1|20|20|a.pag|\r\nHOT|3|3|20|20|c.pag|\r\n");
    EXPECT_EQ(host->asked, (std::vector<std::string>{"reload records", "outlines"}));
    EXPECT_EQ(list->curHotRow, 0);
    EXPECT_EQ(ModGlobal::CurHotSpot, -1);

    refuseWritingTheBookFolder();
    select(0);
    host->clear();
    list->pbDeleteRow_Action();
    EXPECT_EQ(host->asked, std::vector<std::string>{"outlines"});
    EXPECT_EQ(rows(7), (Rows{{"1", "HOT", "3", "3", "20", "20", "c.pag"}}));
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 1);
    EXPECT_EQ(stored(12), "HOT|1|1|20|20|a.pag|\r\nHOT|3|3|20|20|c.pag|\r\n");
    EXPECT_EQ(messages().size(), 1u);
    fw::FolderItem::setAccessProbeForTests({});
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
    host->state.CurPage = 13;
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
