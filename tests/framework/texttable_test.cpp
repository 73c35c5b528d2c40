/*
 * Checks fw::CellTable, a table of text cells that widens as cells are written, and a
 * fw::TextTable control with the same kind of row and cell calls. Most tests make a few calls on a
 * table of their own and compare it with rows written by hand; one long random run compares it
 * with a plain vector given the same edits. Several tests hand views from cellText back to the
 * table, so appending has to work while its source text moves. Only the control's test needs the
 * fixture and a window.
 */
#include "FrameworkTest.h"

#include "framework/controls/TextTable.h"
#include "framework/core/Errors.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <random>

namespace {

using Table = std::vector<std::vector<std::string>>;

TEST(CellTable, GrowsByWritesAndReadsNeverFilledCellsAsEmpty) {
    struct Case {
        const char* what;
        int columns;
        // Runs on a fresh table made with `columns` columns.
        std::function<void(fw::CellTable&)> steps;
        int expectColumns;
        // As allRows gives them: every row filled up with empty cells to the table's width.
        Table expectRows;
    };
    const std::vector<Case> cases = {
        {"a new row has its first cell", 1, [](fw::CellTable& t) { t.AddRow("a"); }, 1, {{"a"}}},
        {"a write past the columns widens",
         1,
         [](fw::CellTable& t) {
             t.AddRow("a");
             // Columns count from 0, so writing column 4 makes the width 5, and the cells skipped
             // read as empty.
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
             // The three-cell row has set the width to 3, which outlasts the rows: the later "x"
             // reads back with two empty cells.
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
             // The new row goes before the one at that index, giving a, b, c; removing row 0 then
             // leaves b, c.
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
    // CellCount tells the cells a row holds itself, ColumnCount the width of the table: row 1 has
    // "x" and the "y" written at column 1, so 2 of 4.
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
    // With one row, 1 would still be a valid place, at the end; the random run below inserts there
    // too. 3 would leave a gap.
    EXPECT_THROW(t.InsertRow(3, "x"), fw::OutOfBoundsError);
    // A negative column is an error, unlike one past the right edge.
    EXPECT_THROW(t.Cell(0, -1), fw::OutOfBoundsError);
    EXPECT_EQ(t.Cell(0, 99), ""); // a column past the table is only empty
    // The refused calls above have added and removed nothing.
    EXPECT_EQ(t.ListCount(), 1);
}

TEST(CellTable, LastIndexFollowsAddsInsertsAndRemovals) {
    fw::CellTable t;
    EXPECT_EQ(t.LastIndex(), -1);
    t.AddRow("a");
    t.AddRow("b");
    EXPECT_EQ(t.LastIndex(), 1);
    t.InsertRow(0, "z");
    // An insert counts as the latest addition too, wherever it lands.
    EXPECT_EQ(t.LastIndex(), 0);
    t.RemoveRow(0);
    EXPECT_EQ(t.LastIndex(), -1); // the row added last is gone
    t.AddRow("c");
    // "y" takes over as the latest row at index 0, so removing it gives -1; LastIndex does not
    // fall back to "c", added before it.
    t.InsertRow(0, "y");
    t.RemoveRow(0);
    EXPECT_EQ(t.LastIndex(), -1);
    t.AddRow("d");
    // The rows are a, b, c, d with LastIndex 3; removing one ahead of it makes that 2, not -1.
    t.RemoveRow(0);
    EXPECT_EQ(t.LastIndex(), t.ListCount() - 1); // moved up with its row
    t.DeleteAllRows();
    EXPECT_EQ(t.LastIndex(), -1);
}

TEST(CellTable, MarksMoveWithTheirRowsAndSortingIgnoresCase) {
    fw::CellTable t;
    for (const char* s : {"b", "C", "a"})
        t.AddRow(s);
    // Marks the row "b", which sorting moves from index 0 to 1. The rows still read back one cell
    // wide, so a mark does not widen the table.
    t.setMark(0, 1, 7);
    t.sortBy(0, true);
    // Ordering by byte value would put "C" before "a".
    EXPECT_EQ(t.allRows(), (Table{{"a"}, {"b"}, {"C"}}));
    EXPECT_EQ(t.mark(1, 1), 7);
    t.sortBy(0, false);
    EXPECT_EQ(t.Cell(0, 0), "C");
}

// Rows added from texts held elsewhere, among them the table's own cells, which storing the
// new row may move.
TEST(CellTable, ARowOfTextsHeldElsewhereIsCopied) {
    fw::CellTable t;
    t.AddRow({"alpha", std::string(40, 'b')});
    std::string outside = "outside";
    for (int i = 0; i < 50; ++i) {
        // The first pass stores 40 b's, "outside" and "alpha" as row 1. The second takes its last
        // text from row 1, now 40 b's, so from then on both outer cells are the same.
        const std::string_view cells[] = {t.cellText(0, 1), outside, t.cellText(i, 0)};
        t.appendRow(cells);
    }
    // Changed after the appends: a table that kept views instead of copies would now show
    // "changed".
    outside = "changed";
    EXPECT_EQ(t.ListCount(), 51);
    EXPECT_EQ(t.allRows().back(),
              (std::vector<std::string>{std::string(40, 'b'), "outside", std::string(40, 'b')}));
    EXPECT_EQ(t.Cell(1, 2), "alpha");
    EXPECT_EQ(t.Cell(2, 2), std::string(40, 'b'));
}

// The fields of one line are stored in one piece: they read back as appendRow stores them, also
// when a field lies outside the line or the line is the table's own cell, and a later rewrite of
// a cell leaves its neighbours as they were.
TEST(CellTable, TheFieldsOfALineReadBackAsTheyWereCut) {
    const std::string outside = "elsewhere";
    struct Case {
        const char* what;
        std::string line;
        // Each field as [from, length) in the line; from -1 is the text `outside`.
        std::vector<std::pair<int, int>> fields;
        std::vector<std::string> expected;
    };
    // The offsets count bytes: in "ab|c||def", {3, 1} is "c" and {5, 0} the empty field between
    // two separators. The literals with \x01 and \x02 are split because a hex escape would
    // otherwise take the "a" or "b" after it as another digit.
    const std::vector<Case> cases = {
        {"fields apart by separators",
         "ab|c||def",
         {{0, 2}, {3, 1}, {5, 0}, {6, 3}},
         {"ab", "c", "", "def"}},
        {"fields that skip a byte of their own",
         "\x01"
         "a|\x02"
         "b",
         {{1, 1}, {4, 1}},
         {"a", "b"}},
        {"the line's end dropped", "a|b|rest", {{0, 1}, {2, 1}}, {"a", "b"}},
        {"every field empty", "||", {{0, 0}, {1, 0}, {2, 0}}, {"", "", ""}},
        {"a field from elsewhere", "a|b", {{0, 1}, {-1, 0}, {2, 1}}, {"a", outside, "b"}},
        {"fields out of order", "a|b", {{2, 1}, {0, 1}}, {"b", "a"}},
    };
    for (const auto& c : cases) {
        fw::CellTable t;
        // A row ahead of the one under test, so the last check can show that neither the append
        // nor the rewrite touched it.
        t.AddRow(std::vector<std::string>{"first", "row"});
        std::vector<std::string_view> fields;
        for (const auto& [from, length] : c.fields)
            fields.push_back(from < 0
                                 ? std::string_view(outside)
                                 : std::string_view(c.line).substr(size_t(from), size_t(length)));
        t.appendLineRow(c.line, fields);
        ASSERT_EQ(t.ListCount(), 2) << c.what;
        EXPECT_EQ(t.CellCount(1), int(c.expected.size())) << c.what;
        for (size_t column = 0; column < c.expected.size(); ++column)
            EXPECT_EQ(t.Cell(1, int(column)), c.expected[column]) << c.what << " " << column;
        // The new text is longer than any first field here, so writing it over the old place would
        // run into the cells behind it.
        t.setCell(1, 0, "rewritten, longer than before");
        EXPECT_EQ(t.Cell(1, 0), "rewritten, longer than before") << c.what;
        for (size_t column = 1; column < c.expected.size(); ++column)
            EXPECT_EQ(t.Cell(1, int(column)), c.expected[column]) << c.what << " " << column;
        EXPECT_EQ(t.Cell(0, 1), "row") << c.what;
    }
    // The table's own cell as the line: storing must not read text it moves.
    fw::CellTable own;
    own.AddRow(std::string(64, 'x') + "|" + std::string(64, 'y'));
    for (int i = 0; i < 20; ++i) {
        // Each pass starts from the whole line in the last row: row 0 at first, then the copy that
        // the previous pass appended. It adds the two halves as one row and the whole line as
        // another, so 20 passes give 1 + 40 rows, ending with the halves at 39 and the line at 40.
        std::string_view line = own.cellText(own.ListCount() - 1, 0);
        const std::string_view fields[] = {line.substr(0, 64), line.substr(65)};
        own.appendLineRow(line, fields);
        // Fetched again, since the append above may have moved the text the old view points to.
        line = own.cellText(0, 0);
        const std::string_view whole[] = {line};
        own.appendLineRow(line, whole);
    }
    ASSERT_EQ(own.ListCount(), 41);
    EXPECT_EQ(own.Cell(39, 0), std::string(64, 'x'));
    EXPECT_EQ(own.Cell(39, 1), std::string(64, 'y'));
    EXPECT_EQ(own.Cell(40, 0), own.Cell(0, 0));
}

// A long run of edits of every kind reads back as a plain list of rows that saw the same edits:
// cells rewritten shorter, longer and past the row's end, rows inserted, removed, swapped and
// sorted, so that the table's text is written again many times over.
TEST(CellTable, EditsOfEveryKindReadBackAsTheyWereMade) {
    // The fixed seed gives the same edits on every run, so a failing step can be reached again.
    std::mt19937 random(20261217);
    // Gives 0 to below - 1; `below` must be positive, as the remainder by 0 is undefined.
    auto pick = [&](int below) { return int(random() % unsigned(below)); };
    auto someText = [&] {
        // One text in four has 20 to 219 characters, the others 0 to 11, so rewrites both grow and
        // shrink cells.
        const int length = pick(4) == 0 ? 20 + pick(200) : pick(12);
        std::string text;
        for (int i = 0; i < length; ++i)
            text += char('a' + pick(26));
        return text;
    };
    fw::CellTable t;
    Table expected;
    int columns = 1;
    for (int step = 0; step < 5000; ++step) {
        const int rows = int(expected.size());
        // An empty table can only be added to: the other edits pick an existing row, and pick(0)
        // is not allowed. Otherwise 0 adds, 1 to 3 write a cell, 4 inserts, 5 removes, 6 swaps and
        // 7 appends cells of the table itself.
        const int what = rows == 0 ? 0 : pick(8);
        if (what == 0) {
            std::vector<std::string> cells(size_t(1 + pick(5)));
            for (auto& cell : cells)
                cell = someText();
            t.AddRow(cells);
            expected.push_back(cells);
        } else if (what <= 3) {
            const int row = pick(rows), column = pick(8);
            const std::string text = someText();
            t.setCell(row, column, text);
            // The plain list has to grow as the table's row does: column 7 written to a row of two
            // cells makes it eight cells long.
            if (int(expected[size_t(row)].size()) <= column)
                expected[size_t(row)].resize(size_t(column) + 1);
            expected[size_t(row)][size_t(column)] = text;
        } else if (what == 4) {
            // May equal the row count, which inserts at the end.
            const int row = pick(rows + 1);
            const std::string text = someText();
            t.InsertRow(row, text);
            expected.insert(expected.begin() + row, {text});
        } else if (what == 5) {
            const int row = pick(rows);
            t.RemoveRow(row);
            expected.erase(expected.begin() + row);
        } else if (what == 6) {
            const int a = pick(rows), b = pick(rows);
            t.swapRows(a, b);
            std::swap(expected[size_t(a)], expected[size_t(b)]);
        } else {
            const int row = pick(rows);
            const std::string_view cells[] = {t.cellText(row, 0), t.cellText(pick(rows), 1)};
            // Copied before the append, because the views may point to moved text afterwards.
            const std::vector<std::string> copy(std::begin(cells), std::end(cells));
            t.appendRow(cells);
            expected.push_back(copy);
        }
        // Only ever raised, never worked out afresh: the table keeps its width when its widest row
        // is removed.
        for (const auto& row : expected)
            columns = std::max(columns, int(row.size()));
        if (step % 50 == 0 || step == 4999) {
            ASSERT_EQ(t.ListCount(), int(expected.size())) << "step " << step;
            for (int row = 0; row < t.ListCount(); ++row) {
                // The row's own count is checked apart from its cells, as rowCells fills up to the
                // table's width and would hide a difference.
                ASSERT_EQ(t.CellCount(row), int(expected[size_t(row)].size())) << "step " << step;
                std::vector<std::string> padded = expected[size_t(row)];
                padded.resize(size_t(columns));
                ASSERT_EQ(t.rowCells(row), padded) << "step " << step << " row " << row;
            }
        }
    }
    t.sortBy(0, true);
    // Empty and one-letter texts make equal keys likely. The cell counts compared below depend on
    // the order of such rows, so sortBy has to keep it as a stable sort does.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return fw::CompareNoCase(a[0], b[0]) < 0;
    });
    ASSERT_EQ(t.ListCount(), int(expected.size()));
    for (int row = 0; row < t.ListCount(); ++row) {
        EXPECT_EQ(t.CellCount(row), int(expected[size_t(row)].size()));
        EXPECT_EQ(t.Cell(row, 0), expected[size_t(row)][0]);
    }
}

class Tables : public fw::Window {
public:
    Tables() : fw::Window("Tables") {}
    void CreateControls() override { add<fw::TextTable>("lbDat", -1, 17); }
};

using TextTableControl = FrameworkTest;

TEST_F(TextTableControl, IsAHiddenRegisteredControlThatDumpsItsRows) {
    auto* w = fw::makeWindow<Tables>();
    // The control was added as "lbDat": the lookup by name ignores case.
    auto& dat = w->control<fw::TextTable>("LBDAT");
    EXPECT_EQ(dat.widget(), nullptr);
    EXPECT_FALSE(dat.Visible());
    EXPECT_EQ(dat.ColumnCount(), 17);
    dat.AddRow("x");
    dat.setCell(0, 1, "y");
    const auto rows = dat.dumpRows();
    ASSERT_EQ(rows.size(), 1u);
    // Two cells were written, yet the dumped row has all 17 columns.
    EXPECT_EQ(rows[0].size(), 17u);
    EXPECT_EQ(rows[0][1], "y");
}

} // namespace
