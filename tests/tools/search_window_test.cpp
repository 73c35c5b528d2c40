// The search window: the lines of the search index that hold the text, their pages, and the row
// the reader chooses.
#include "ToolWindowTest.h"

#include "framework/controls/ListBox.h"
#include "framework/controls/PushButton.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/ui/Implicit.h"
#include "tools/SearchIndex.h"
#include "tools/SearchWindow.h"
#include "tools/ToolWindows.h"

namespace {

using tools::Search;

// Lines before the first marker belong to page 0; a marker that holds the text is no result.
const std::string kIndex = "Preface: a cell line before the pages\r\n"
                           "%----------------------- Page 1 -----------------------\r\n"
                           "Nothing here.\r\n"
                           "%----------------------- Page 2 -----------------------\r\n"
                           "%----------------------- Page 3 Cell -----------------------\r\n"
                           "The cell wall.\r\n"
                           "CELL, cell and cell again.\r\n"
                           "%----------------------- Page 4 -----------------------\r\n"
                           "%----------------------- Page 5 -----------------------\r\n"
                           "%----------------------- Page 6 -----------------------\r\n"
                           "%----------------------- Page 7 -----------------------\r\n"
                           "Excellent weather.\r\n"
                           "cell";

// Matching ignores case and finds the text inside words, so "Excellent" counts for "Cell". A line
// gives one row however often it matches: "CELL, cell and cell again." holds the text three times
// and appears once. "wall " finds nothing because a full stop follows "wall" in the index, the
// dashes occur in markers alone, and an empty text gives no rows.
TEST(SearchIndexRows, EveryLineHoldingTheTextOnceWithItsPage) {
    struct Case {
        std::string text;
        std::vector<std::string> rows; // "page|line"
    };
    const std::vector<Case> cases = {
        {"Cell",
         {"0|Preface: a cell line before the pages", "3|The cell wall.",
          "3|CELL, cell and cell again.", "7|Excellent weather.", "7|cell"}},
        {"cell wall", {"3|The cell wall."}},
        {"wall ", {}}, // blanks count: the phrase is taken whole
        {"-----------------------", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows;
        for (const tools::SearchRow& row : tools::searchIndexRows(kIndex, c.text))
            rows.push_back(std::to_string(row.page) + "|" + row.line);
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

// Fixture for the search window over kIndex with the text "cell". That gives five rows, numbered
// from 0, with the pages 0, 3, 3, 7 and 7, on which the row numbers in the tests rest. The helpers
// need an open window, as search() is null after it closes.
class SearchWindowTest : public tooltest::ToolWindowTest {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        // Index and text are set before open(), since the list is already filled when the tests
        // first look at it.
        ModGlobal::TXPSearchText = kIndex;
        book.searchText = "cell";
    }
    Search& open() { return showWindow<Search>(); }
    Search* search() const { return fw::Implicit<Search>::ifOpen(); }
    fw::ListBox& list() const { return search()->control<fw::ListBox>("lbPages"); }
    fw::PushButton& button(const char* name) const {
        return search()->control<fw::PushButton>(name);
    }
    // The point of a row in the list's coordinates.
    fw::Point rowPoint(int row) const {
        // Scans down the column x = 100 until the list itself says that the row starts there, so
        // no heading or row height is assumed. The 3 added pixels put the point inside the row
        // instead of on its edge.
        for (int y = 0; y < list().Height(); ++y)
            if (list().RowFromXY(100, y) == row)
                return {100, y + 3};
        ADD_FAILURE() << "row " << row << " is not on screen";
        return {};
    }
    void clickRow(int row) {
        const fw::Point p = rowPoint(row);
        fw::TestDriver::click(list(), p.x, p.y);
    }
};

TEST_F(SearchWindowTest, ListsTheLinesWithTheirPagesOverTheBookWindow) {
    Search& s = open();
    EXPECT_EQ(s.Left(), 100);
    EXPECT_EQ(s.Top(), 40);
    ASSERT_EQ(list().ListCount(), 5);
    EXPECT_EQ(list().Cell(0, 0), "0");
    EXPECT_EQ(list().Cell(1, 0), "3");
    EXPECT_EQ(list().Cell(2, 0), "3");
    EXPECT_EQ(list().Cell(2, 1), "CELL, cell and cell again.");
    EXPECT_EQ(list().Cell(3, 0), "7");
    EXPECT_TRUE(list().HasHeading());
    EXPECT_EQ(list().Heading(0), "Page");
    EXPECT_EQ(list().Heading(1), "Text");
    EXPECT_EQ(list().ColumnWidths(), "5%");
    // Nothing is chosen yet; a click on a row enables the button.
    EXPECT_FALSE(button("pbContinue").Enabled());
    // Continue stands at the right.
    EXPECT_EQ(button("pbContinue").Left(), 680);
    EXPECT_EQ(button("pbCancel").Left(), 561);
    // A click on a heading keeps the text's order.
    fw::TestDriver::click(list(), 300, 3);
    // Sorted by text, "cell" would not stand last, because "The cell wall." comes after it.
    // Finding it still in row 4 shows that the heading click sorted nothing.
    EXPECT_EQ(list().Cell(4, 1), "cell");
}

// A click writes its page to goPageNum at once, and the last one counts: row 1 gives 3, then row 3
// gives 7. Continue and the close box both leave the 7, while Cancel sets it back to 0.
TEST_F(SearchWindowTest, TheLastClickedRowGoesBackUnlessCancelled) {
    struct Case {
        std::string how;
        int page;
    };
    for (const Case& c : {Case{"Continue", 7}, Case{"close box", 7}, Case{"Cancel", 0}}) {
        open();
        clickRow(1);
        clickRow(3);
        EXPECT_EQ(list().ListIndex(), 3);
        EXPECT_TRUE(button("pbContinue").Enabled());
        if (c.how == "Continue")
            fw::TestDriver::click(button("pbContinue"));
        else if (c.how == "Cancel")
            fw::TestDriver::click(button("pbCancel"));
        else
            search()->Close();
        EXPECT_EQ(search(), nullptr) << c.how;
        EXPECT_EQ(ModGlobal::goPageNum, c.page) << c.how;
    }
}

TEST_F(SearchWindowTest, ArrowsChooseNothingAndReturnPushesContinue) {
    open();
    // Before any click Return reaches a disabled Continue: nothing happens.
    list().SetFocus();
    // "\r" is the Return key, handed straight to the list's key handler.
    list().onKeyDown("\r");
    EXPECT_NE(search(), nullptr);
    EXPECT_EQ(ModGlobal::goPageNum, 0);

    // Page 0 is also goPageNum's value before any choice, so a second click, on page 3, gives a
    // value that can be told apart.
    clickRow(0); // page 0
    clickRow(1); // page 3
    // Moves the selection without a click, as an arrow key would. Row 3 is on page 7, yet
    // goPageNum must stay at 3.
    list().setListIndex(3);
    // "\x1f" is the down arrow. The handler returns false for it, and also for the Enter key
    // "\x03" below, even though Enter pushes Continue and closes the window.
    EXPECT_FALSE(list().onKeyDown("\x1f"));
    EXPECT_EQ(ModGlobal::goPageNum, 3);
    EXPECT_FALSE(list().onKeyDown("\x03"));
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(ModGlobal::goPageNum, 3);
}

TEST_F(SearchWindowTest, ADoubleClickChoosesTheRowUnderThePointerAndOnNoRowNothing) {
    open();
    clickRow(1);
    // Five rows do not fill the list, so a point 2 pixels above its bottom edge hits no row. The
    // window stays open and the earlier choice, page 3, is kept.
    list().onDoubleClick(100, list().Height() - 2); // below the last row
    EXPECT_NE(search(), nullptr);
    EXPECT_EQ(ModGlobal::goPageNum, 3);
    const fw::Point p = rowPoint(3);
    // No single click on row 3 comes first, so the 7 must come from the double click itself, which
    // takes the row from the coordinates and closes the window.
    list().onDoubleClick(p.x, p.y);
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(ModGlobal::goPageNum, 7);
}

TEST_F(SearchWindowTest, TextFoundOnlyInMarkersClosesTheWindowSilently) {
    // "Page 3" stands in one line of the index, the marker "Page 3 Cell", and markers are no
    // results, so the list would be empty.
    book.searchText = "Page 3";
    // Returns without any queued click to close the window, unlike the opener test below, which
    // has to make a choice.
    tools::showSearch(&book);
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(fw::Window::findOpen("Search"), nullptr);
    EXPECT_EQ(ModGlobal::goPageNum, 0);
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    EXPECT_EQ(fakes->sound->beeps, 0);
}

TEST_F(SearchWindowTest, TheSearchFieldsOpenerWaitsForTheChoice) {
    // Queued before the opener is called, because showSearch does not return until the window has
    // closed. Row 2 is the second line of page 3.
    fw::defer([this] {
        clickRow(2);
        fw::TestDriver::click(button("pbContinue"));
    });
    tools::showSearch(&book);
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(ModGlobal::goPageNum, 3);
}

} // namespace
