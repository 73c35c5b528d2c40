/*
 * Checks a ListBox both through its own methods and through Qt events sent to the QTableView that
 * shows it. The fixture makes a window with a filled list and runs the event loop once; the tests
 * then click, type, scroll or change rows and compare the selection, the cell texts and the logs
 * their handlers kept. Handler results steer the list: true claims an event or refuses a default,
 * false lets the list go on. Cell editing runs over several steps, so the order of handler calls
 * and of event loop turns matters in those tests.
 */
#include "FrameworkTest.h"

#include "framework/controls/ListBox.h"
#include "framework/core/Errors.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/private/Input.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace {

using CellType = fw::ListBox::CellType;

// A window whose list has 4 columns and 20 rows. Row r holds r + 1 in column 0 and "t" plus r in
// column 1, so row 3 reads "4", "t3" and two empty cells; tests identify rows by these texts.
class Lists : public fw::Window {
public:
    Lists() : fw::Window("Lists") {}
    void Layout() override { setBounds(10, 10, 420, 300); }
    void CreateControls() override {
        list = add<fw::ListBox>("lbHot", -1, 4);
        // Twenty rows do not fit in this height, which gives the scrolling tests something to
        // scroll.
        list->setBounds(10, 10, 400, 120);
        for (int r = 0; r < 20; ++r) {
            std::string title = "t";
            title += std::to_string(r);
            list->AddRow({std::to_string(r + 1), title, "", ""});
        }
    }
    // Null until CreateControls has run; the fixture reads it as soon as makeWindow returns.
    fw::ListBox* list = nullptr;
};

class ListBoxTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        w = fw::makeWindow<Lists>();
        list = w->list;
        // Lets pending layout and paint events run before a test asks for cell positions.
        fw::doEvents();
    }
    // The cast is unchecked, and the result is of no use once a test has deleted the widget.
    QTableView* view() const { return static_cast<QTableView*>(list->widget()); }
    // The point is in viewport coordinates and follows the scroll position, so a row scrolled out
    // of sight gives a point outside the viewport.
    QPoint cellCentre(int row, int column) const {
        return view()->visualRect(view()->model()->index(row, column)).center();
    }
    void clickCell(int row, int column) {
        // The click goes to the viewport, not the view, because that is what the cell rectangles
        // are measured from.
        fw::detail::sendClick(view()->viewport(), cellCentre(row, column));
    }
    // The open editor (a closed one is hidden until it is deleted).
    QLineEdit* editor() const {
        // Gives null when no visible editor is found, so tests check the result or open a cell
        // before they use it.
        for (QLineEdit* e : view()->viewport()->findChildren<QLineEdit*>())
            if (!e->isHidden())
                return e;
        return nullptr;
    }
    Lists* w = nullptr;
    fw::ListBox* list = nullptr;
};

TEST_F(ListBoxTest, ClaimsDecideWhatAPressDoes) {
    list->setColumnType(2, CellType::CheckBox);
    struct Case {
        bool mouseDownClaims, cellClickClaims;
        bool cellClickSeen, selected, toggled;
    };
    // An unclaimed press runs through all stages: down, cell click, selection, toggle and action.
    // A claim in onCellClick stops it before the selection and the toggle; a claim in onMouseDown
    // stops it before onCellClick is even asked.
    for (const Case& c :
         {Case{false, false, true, true, true}, Case{false, true, true, false, false},
          Case{true, false, false, false, false}}) {
        // The first row leaves row 3 selected and its box checked, so both are put back before
        // each press.
        list->setListIndex(-1);
        list->setCellCheck(3, 2, false);
        std::vector<std::string> log;
        // The handlers are set anew on each pass because they refer to that pass's log and case.
        list->onMouseDown = [&](int, int) {
            log.push_back("down");
            return c.mouseDownClaims;
        };
        list->onCellClick = [&](int r, int col, int x, int y) {
            log.push_back("click " + std::to_string(r) + "," + std::to_string(col));
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0); // relative to the cell
            return c.cellClickClaims;
        };
        list->onCellAction = [&](int r, int col) {
            log.push_back("action " + std::to_string(r) + "," + std::to_string(col));
        };
        clickCell(3, 2);
        std::vector<std::string> expected = {"down"};
        if (c.cellClickSeen)
            expected.push_back("click 3,2");
        if (c.toggled)
            expected.push_back("action 3,2");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(list->ListIndex(), c.selected ? 3 : -1);
        EXPECT_EQ(list->CellCheck(3, 2), c.toggled);
    }
}

TEST_F(ListBoxTest, AnEditableCellOpensOnTheClickAndReportsOnlyUserEdits) {
    list->setColumnType(3, CellType::Editable);
    std::vector<std::string> log;
    list->onCellAction = [&](int r, int c) {
        log.push_back("action " + std::to_string(r) + "," + std::to_string(c));
    };
    list->onCellLostFocus = [&](int r, int c) {
        log.push_back("lost " + std::to_string(r) + "," + std::to_string(c));
    };
    // The log compared below starts with the action for "typed", which shows that this write
    // raised nothing.
    list->setCell(1, 3, "code"); // a code write is no user edit
    clickCell(1, 3);
    ASSERT_TRUE(list->isEditing());
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(list->editorText(), "code");
    // Changes the editor's text alone; the cell takes it when Return commits the edit, and
    // onCellAction comes before onCellLostFocus.
    editor()->setText("typed");
    fw::detail::sendKey(editor(), Qt::Key_Return, "\r");
    fw::doEvents(); // the editor commits from the event loop
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(list->Cell(1, 3), "typed");
    EXPECT_EQ(log, (std::vector<std::string>{"action 1,3", "lost 1,3"}));
    log.clear();
    clickCell(1, 1); // a normal cell opens nothing
    EXPECT_FALSE(list->isEditing());
    EXPECT_TRUE(log.empty());
}

TEST_F(ListBoxTest, CellKeyDownSeesTheStoredValueAndDropsKeys) {
    list->setColumnType(2, CellType::Editable);
    list->setCell(0, 2, "123");
    std::vector<std::string> seen;
    list->onCellKeyDown = [&](int r, int c, const std::string& key) {
        // Logs the cell, not the editor, so the entries show what is stored while a key is still
        // on its way.
        seen.push_back(list->Cell(r, c) + "|" + key);
        return key == "x";
    };
    list->EditCell(0, 2);
    ASSERT_NE(editor(), nullptr);
    // Puts the caret at the end with nothing selected, so that "4" is appended and does not
    // replace the text.
    editor()->end(false);
    fw::detail::sendKey(editor(), Qt::Key_X, "x");
    fw::detail::sendKey(editor(), Qt::Key_4, "4");
    EXPECT_EQ(list->editorText(), "1234");
    // Both keys find "123" in the cell: "x" was dropped, and "4" went into the editor without
    // being committed.
    EXPECT_EQ(seen, (std::vector<std::string>{"123|x", "123|4"}));
}

TEST_F(ListBoxTest, ReturnCanMoveTheEditingToTheNextRow) {
    list->setColumnType(3, CellType::Editable);
    std::vector<std::string> lost;
    list->onCellKeyDown = [&](int r, int c, const std::string& key) {
        // The bound keeps the last row from asking for a row that does not exist. Opening the next
        // cell from inside the key handler closes the present editor, which must still store its
        // text.
        if (key == "\r" && r + 1 < list->ListCount())
            list->EditCell(r + 1, c);
        return false;
    };
    list->onCellLostFocus = [&](int r, int c) {
        lost.push_back(std::to_string(r) + "," + std::to_string(c));
    };
    list->EditCell(4, 3);
    editor()->setText("first");
    fw::detail::sendKey(editor(), Qt::Key_Return, "\r");
    fw::doEvents();
    EXPECT_EQ(list->Cell(4, 3), "first");
    EXPECT_TRUE(list->isEditing());
    EXPECT_EQ(lost, (std::vector<std::string>{"4,3"}));
    // The open editor is the one for row 5, whose cell is empty. An editor left over from row 4
    // would show "first".
    EXPECT_EQ(editor()->text(), "");
}

TEST_F(ListBoxTest, CellLostFocusIsNeverReentered) {
    list->setColumnType(3, CellType::Editable);
    int calls = 0;
    list->onCellLostFocus = [&](int, int) {
        ++calls;
        list->EditCell(5, 3); // opens an editor
        list->EditCell(6, 3); // which closes while the handler runs
    };
    list->EditCell(4, 3);
    // Opening row 7 closes row 4 and calls the handler once. Inside it, opening row 6 closes row
    // 5; if that called the handler again, it would open both rows again and nest without end.
    list->EditCell(7, 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(ListBoxTest, CellsPastTheColumnsAreKeptAndHeadingsPastThemIgnored) {
    list->setCell(2, 7, "hidden");
    // The row grows to hold column 7, while the list and its model stay at 4 columns. A cell there
    // that was never written reads as empty, as in row 3.
    EXPECT_EQ(list->Cell(2, 7), "hidden");
    EXPECT_EQ(list->Cell(3, 7), "");
    EXPECT_EQ(list->ColumnCount(), 4);
    EXPECT_EQ(view()->model()->columnCount(), 4);
    list->setHeading(1, "Type");
    list->setHeading(4, "Redraw");
    EXPECT_EQ(list->Heading(1), "Type");
    EXPECT_EQ(list->Heading(4), "");
    // Rows are strict where columns are not: 20 is one past the last row and throws.
    EXPECT_THROW(list->Cell(20, 0), fw::OutOfBoundsError);
    EXPECT_EQ(list->dumpRows()[2][7], "hidden");
}

// Uses TEST without the fixture, since columnPixelWidths is static and needs no window.
TEST(ListBoxWidths, PercentagesZeroHidesAndTheLastTakesTheRest) {
    struct Case {
        std::string widthsText;
        int columns, total;
        std::vector<int> widths;
    };
    // No widths means equal shares. With "25%, 25%" of 401 the first gets 100 and the last takes
    // the remaining 301. Stars share what is left: 141 - 40 = 101 becomes 50 and 51. If the last
    // width is 0, the column before it takes the rest, and widths that add up to more than the
    // total are not shrunk.
    for (const Case& c :
         {Case{"", 2, 400, {200, 200}}, Case{"5%", 2, 400, {20, 380}},
          Case{"25%, 0, 25%, 50%", 4, 400, {100, 0, 100, 200}},
          Case{"25%, 25%", 2, 401, {100, 301}},
          Case{"5%, 11%, 11%, 11%, 12%, 12%", 7, 1000, {50, 110, 110, 110, 120, 120, 380}},
          Case{"40, *, *", 3, 141, {40, 50, 51}}, Case{"30%, 0", 2, 100, {100, 0}},
          Case{"80%, 80%", 2, 100, {80, 80}}}) {
        EXPECT_EQ(fw::ListBox::columnPixelWidths(c.widthsText, c.columns, c.total), c.widths)
            << c.widthsText;
    }
}

TEST_F(ListBoxTest, ColumnWidthsApplyToTheView) {
    list->setColumnWidths("25%, 0, 25%");
    // Percentages are taken of the viewport's width, not of the 400 pixels given to the list.
    const int total = view()->viewport()->width();
    EXPECT_TRUE(view()->horizontalHeader()->isSectionHidden(1));
    EXPECT_EQ(view()->columnWidth(0), total / 4);
}

// The widths go in without a layout per column (a list of thousands of columns): the columns
// still stand side by side where their widths put them, and a width that changes shows again.
TEST_F(ListBoxTest, WideningLaysEveryColumnOutWhereItsWidthPutsIt) {
    list->setColumnWidths("0, 30, 20%");
    // The widths were set while there were 4 columns and must be worked out again for the new
    // count.
    list->setColumnCount(3000);
    const QHeaderView* header = view()->horizontalHeader();
    const int total = view()->viewport()->width();
    const std::vector<int> widths = fw::ListBox::columnPixelWidths("0, 30, 20%", 3000, total);
    EXPECT_TRUE(header->isSectionHidden(0));
    // Samples columns 1, 998, 1995 and 2992. The left edge of each must equal the sum of the
    // widths before it, where hidden column 0 adds nothing.
    for (int c = 1; c < 3000; c += 997) {
        int left = 0;
        for (int before = 0; before < c; ++before)
            left += widths[size_t(before)];
        EXPECT_EQ(header->sectionPosition(c), left) << c;
        // A column whose share comes to zero has no width to compare; its position is still
        // checked above.
        if (widths[size_t(c)] > 0) {
            EXPECT_EQ(view()->columnWidth(c), widths[size_t(c)]) << c;
        }
    }
    // Column 0 had width 0 and was hidden, so a new width must also bring it back into view.
    list->setColumnWidths("25%");
    EXPECT_FALSE(header->isSectionHidden(0));
    EXPECT_EQ(view()->columnWidth(0), total / 4);
    EXPECT_EQ(header->sectionPosition(1), total / 4);
}

TEST_F(ListBoxTest, SortColumnTrueNeverSorts) {
    // The refusal has to come first, because the second pass reorders the rows for good.
    for (bool refuse : {true, false}) {
        list->onSortColumn = [&](int) { return refuse; };
        emit view()->horizontalHeader()->sectionClicked(1);
        // "t0", "t1", "t10", ... when sorted; "t0", "t1", "t2" as added
        EXPECT_EQ(list->Cell(2, 1), refuse ? "t2" : "t10");
    }
}

TEST_F(ListBoxTest, TheDriversClickLandsOnTheRowOrHeadingUnderThePoint) {
    list->setHasHeading(true);
    list->setHeading(1, "Title");
    int clicked = -1;
    int sortAsked = -1;
    list->onCellClick = [&](int row, int, int, int) {
        clicked = row;
        return false;
    };
    list->onSortColumn = [&](int column) {
        sortAsked = column;
        return true;
    };
    // The heading has just been switched on and moves the rows down, so the layout must settle
    // before positions are taken.
    fw::doEvents();
    // The driver takes points relative to the whole list, so the viewport point is mapped to the
    // view, which adds the offset of the heading.
    const QPoint cell = view()->viewport()->mapTo(view(), cellCentre(4, 1));
    fw::TestDriver::click(*list, cell.x(), cell.y());
    EXPECT_EQ(clicked, 4);
    EXPECT_EQ(list->ListIndex(), 4);
    const QHeaderView* header = view()->horizontalHeader();
    const QPoint heading =
        header->mapTo(view(), QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    fw::TestDriver::click(*list, heading.x(), heading.y());
    EXPECT_EQ(sortAsked, 1);
    // Still 4, so the click on the heading did not count as a click on a cell.
    EXPECT_EQ(clicked, 4);
}

TEST_F(ListBoxTest, SelectingTheClickedRowLeavesTheListWhereCellClickPutIt) {
    list->setScrollPosition(0);
    list->onCellClick = [&](int, int, int, int) {
        // Row 2 is now out of sight. Returning false lets the selection follow, and selecting a
        // row must not scroll back to show it.
        list->setScrollPosition(10);
        return false;
    };
    clickCell(2, 1);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(list->ScrollPosition(), 10);
}

TEST_F(ListBoxTest, RowsAddedInOneStepAreRowsLikeAnyOther) {
    list->DeleteAllRows();
    // An empty row and a short one are both valid; cells that were not given read as empty.
    list->AddRows({{"1", "a"}, {}, {"3"}});
    list->AddRows({});
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->Cell(0, 1), "a");
    EXPECT_EQ(list->Cell(1, 0), "");
    EXPECT_EQ(list->Cell(2, 0), "3");
    EXPECT_EQ(list->LastIndex(), 2);
    EXPECT_EQ(view()->model()->rowCount(), 3);
}

TEST_F(ListBoxTest, AClaimedWheelLeavesTheListWhereItWas) {
    for (bool claim : {true, false}) {
        list->setScrollPosition(0);
        int turns = 0;
        list->onMouseWheel = [&](int, int, int, int dy) {
            turns += dy;
            return claim;
        };
        // Qt reports one wheel notch towards the user as -120, and the handler receives it as 1:
        // whole notches, with down positive.
        fw::detail::sendWheel(view()->viewport(), QPoint(20, 20), QPoint(0, -120));
        EXPECT_EQ(turns, 1);
        EXPECT_EQ(list->ScrollPosition() > 0, !claim);
    }
}

TEST_F(ListBoxTest, SelectionScrollAndRowsFollowTheirRules) {
    EXPECT_EQ(list->ListIndex(), -1);
    list->setListIndex(5);
    EXPECT_TRUE(list->Selected(5));
    list->setSelected(6, true); // single selection
    EXPECT_FALSE(list->Selected(5));
    list->RemoveRow(0);
    // The selection was on row 6 and moves up with its row. The 19 rows left run from 0 to 18, so
    // 19 is refused below.
    EXPECT_EQ(list->ListIndex(), 5);
    EXPECT_EQ(list->LastIndex(), 18);
    list->setScrollPosition(4);
    EXPECT_EQ(list->ScrollPosition(), 4);
    EXPECT_THROW(list->setListIndex(19), fw::OutOfBoundsError);
    list->DeleteAllRows();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->ColumnCount(), 4);
}

TEST_F(ListBoxTest, DoubleClickGivesAPointThatRowFromXYResolves) {
    // Starts at -2 because RowFromXY answers -1 for a miss; a handler that never ran is told apart
    // from one that found no row.
    int row = -2;
    list->onDoubleClick = [&](int x, int y) { row = list->RowFromXY(x, y); };
    const QPoint p = cellCentre(2, 0);
    fw::detail::sendMouse(view()->viewport(), QEvent::MouseButtonDblClick, p);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(list->RowFromXY(5, 5000), -1);
}

} // namespace

namespace {

TEST_F(ListBoxTest, RowChangesEndTheEditingFirst) {
    list->setColumnType(3, CellType::Editable);
    std::vector<std::string> lost;
    list->onCellLostFocus = [&](int r, int c) {
        // Reads the cell from inside the handler, which needs the row to be still there and still
        // at its old index.
        lost.push_back(std::to_string(r) + "," + std::to_string(c) + " " + list->Cell(r, c));
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The edit must be stored before the rows move: ended after the insertion it would report row
    // 4, and after the deletion there would be no row to read. Deleting all rows comes last
    // because each pass opens row 3.
    for (const Case& c : {Case{"insert above", [&] { list->InsertRow(0, "new"); }},
                          Case{"remove above", [&] { list->RemoveRow(0); }},
                          Case{"delete all", [&] { list->DeleteAllRows(); }}}) {
        lost.clear();
        list->EditCell(3, 3);
        editor()->setText("kept");
        c.change();
        EXPECT_FALSE(list->isEditing()) << c.what;
        EXPECT_EQ(lost, (std::vector<std::string>{"3,3 kept"})) << c.what;
    }
}

TEST_F(ListBoxTest, TheWindowGoingFirstLeavesTheListReadable) {
    list->setListIndex(2);
    delete list->widget(); // as the window does with its widgets when it closes
    // The selection went with the widget, but the rows belong to the list, so they can still be
    // read and added to. With no view left, RowFromXY finds nothing.
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->Cell(2, 1), "t2");
    list->AddRow("more");
    EXPECT_EQ(list->ListCount(), 21);
    EXPECT_EQ(list->RowFromXY(5, 5), -1);
}

} // namespace
