#include "FrameworkTest.h"

#include "framework/controls/TextTable.h"
#include "framework/core/Errors.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

TEST(CellTable, GrowsByWritesAndReadsNeverFilledCellsAsEmpty) {
    struct Case {
        const char* what;
        int columns;
        std::function<void(fw::CellTable&)> steps;
        int expectColumns;
        Table expectRows;
    };
    const std::vector<Case> cases = {
        {"a new row has its first cell", 1, [](fw::CellTable& t) { t.AddRow("a"); }, 1, {{"a"}}},
        {"a write past the columns widens",
         1,
         [](fw::CellTable& t) {
             t.AddRow("a");
             t.setCell(0, 4, "e");
         },
         5,
         {{"a", "", "", "", "e"}}},
        {"other rows read empty there",
         2,
         [](fw::CellTable& t) {
             t.AddRow("a");
             t.AddRow("b");
             t.setCell(1, 2, "c");
         },
         3,
         {{"a", "", ""}, {"b", "", "c"}}},
        {"the count never shrinks", 5, [](fw::CellTable& t) { t.setColumnCount(2); }, 5, {}},
        {"deleting all rows keeps the width",
         1,
         [](fw::CellTable& t) {
             t.AddRow({"a", "b", "c"});
             t.DeleteAllRows();
             t.AddRow("x");
         },
         3,
         {{"x", "", ""}}},
        {"insert and remove keep the others",
         1,
         [](fw::CellTable& t) {
             t.AddRow("a");
             t.AddRow("c");
             t.InsertRow(1, "b");
             t.RemoveRow(0);
         },
         1,
         {{"b"}, {"c"}}},
    };
    for (const Case& c : cases) {
        fw::CellTable t(c.columns);
        c.steps(t);
        EXPECT_EQ(t.ColumnCount(), c.expectColumns) << c.what;
        EXPECT_EQ(t.allRows(), c.expectRows) << c.what;
    }
}

TEST(CellTable, ARowHoldsTheCellsWrittenToItWhateverTheWidth) {
    fw::CellTable t(1);
    t.AddRow({"a", "b", "c", "d"});
    t.AddRow("x");
    t.setCell(1, 1, "y");
    EXPECT_EQ(t.ColumnCount(), 4);
    EXPECT_EQ(t.CellCount(0), 4);
    EXPECT_EQ(t.CellCount(1), 2);
    EXPECT_THROW(t.CellCount(2), fw::OutOfBoundsError);
}

TEST(CellTable, ARowOutsideTheListIsAnError) {
    fw::CellTable t(2);
    t.AddRow("a");
    EXPECT_THROW(t.Cell(1, 0), fw::OutOfBoundsError);
    EXPECT_THROW(t.Cell(-1, 0), fw::OutOfBoundsError);
    EXPECT_THROW(t.setCell(1, 0, "x"), fw::OutOfBoundsError);
    EXPECT_THROW(t.RemoveRow(1), fw::OutOfBoundsError);
    EXPECT_THROW(t.InsertRow(3, "x"), fw::OutOfBoundsError);
    EXPECT_THROW(t.Cell(0, -1), fw::OutOfBoundsError);
    EXPECT_EQ(t.Cell(0, 99), ""); // a column past the table is only empty
    EXPECT_EQ(t.ListCount(), 1);
}

TEST(CellTable, LastIndexFollowsAddsInsertsAndRemovals) {
    fw::CellTable t;
    EXPECT_EQ(t.LastIndex(), -1);
    t.AddRow("a");
    t.AddRow("b");
    EXPECT_EQ(t.LastIndex(), 1);
    t.InsertRow(0, "z");
    EXPECT_EQ(t.LastIndex(), 0);
    t.RemoveRow(0);
    EXPECT_EQ(t.LastIndex(), -1); // the row added last is gone
    t.AddRow("c");
    t.InsertRow(0, "y");
    t.RemoveRow(0);
    EXPECT_EQ(t.LastIndex(), -1);
    t.AddRow("d");
    t.RemoveRow(0);
    EXPECT_EQ(t.LastIndex(), t.ListCount() - 1); // moved up with its row
    t.DeleteAllRows();
    EXPECT_EQ(t.LastIndex(), -1);
}

TEST(CellTable, MarksMoveWithTheirRowsAndSortingIgnoresCase) {
    fw::CellTable t;
    for (const char* s : {"b", "C", "a"})
        t.AddRow(s);
    t.setMark(0, 1, 7);
    t.sortBy(0, true);
    EXPECT_EQ(t.allRows(), (Table{{"a"}, {"b"}, {"C"}}));
    EXPECT_EQ(t.mark(1, 1), 7);
    t.sortBy(0, false);
    EXPECT_EQ(t.Cell(0, 0), "C");
}

class Tables : public fw::Window {
public:
    Tables() : fw::Window("Tables") {}
    void CreateControls() override { add<fw::TextTable>("lbDat", -1, 17); }
};

using TextTableControl = FrameworkTest;

TEST_F(TextTableControl, IsAHiddenRegisteredControlThatDumpsItsRows) {
    auto* w = fw::makeWindow<Tables>();
    auto& dat = w->control<fw::TextTable>("LBDAT");
    EXPECT_EQ(dat.widget(), nullptr);
    EXPECT_FALSE(dat.Visible());
    EXPECT_EQ(dat.ColumnCount(), 17);
    dat.AddRow("x");
    dat.setCell(0, 1, "y");
    const auto rows = dat.dumpRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 17u);
    EXPECT_EQ(rows[0][1], "y");
}

} // namespace
