// The glossary file, the chapter key-term files and the key-term lists' rules.
#include "support/PageFixture.h"

#include "book/KeyTerms.h"

namespace {

using pagetest::PageFixture;

// Lines end at CR, and the last one counts without it, so the four lines give four rows. Text
// before the first bar is dropped: "x|Caf" puts its second part in column 0.
TEST_F(PageFixture, DefinitionsFileFillsTheGlossaryTable) {
    // MacRoman (0x8E is e acute), CR-only lines.
    put("defs.dat", "|Atom|The smallest unit of an element.|12, 45\r"
                    "x|Caf\x8E\r"
                    "no bars here\r"
                    "|A|B|C|D|E");
    pagetest::MemoryTable lbDefs{3};
    // A row already in the table shows that loading replaces the contents: with appending, the
    // count below would be 5.
    lbDefs.AddRow("old");
    book::loadDefinitions(lbDefs, bookFile("defs.dat"));
    ASSERT_EQ(lbDefs.ListCount(), 4);
    EXPECT_EQ(lbDefs.Cell(0, 0), "Atom");
    EXPECT_EQ(lbDefs.Cell(0, 1), "The smallest unit of an element.");
    EXPECT_EQ(lbDefs.Cell(0, 2), "12, 45");
    EXPECT_EQ(lbDefs.Cell(1, 0), "Caf\xC3\xA9");
    EXPECT_EQ(lbDefs.Cell(1, 1), "");
    // A line without bars still takes a row, left empty, so row numbers stay in step with the
    // file's lines.
    EXPECT_EQ(lbDefs.Cell(2, 0), "");
    // The fifth line part, E, and D before it find no column: extra bars do not widen the table,
    // unlike the tabs in the next test.
    EXPECT_EQ(lbDefs.Cell(3, 2), "C");
    EXPECT_EQ(lbDefs.ColumnCount(), 3);
}

TEST_F(PageFixture, ALineOfEndlessTabsWidensTheGlossaryTableOnlySoFar) {
    put("defs.dat", "|Atom|Small.\r|Ion" + std::string(100'000, '\t') + "|Charged.");
    pagetest::MemoryTable lbDefs{3};
    book::loadDefinitions(lbDefs, bookFile("defs.dat"));
    ASSERT_EQ(lbDefs.ListCount(), 2);
    EXPECT_EQ(lbDefs.ColumnCount(), book::kMaxRowFields);
    // The tabs sit inside the term, yet the definition still lands in column 1: columns added by
    // tabs do not shift the fields that bars separate.
    EXPECT_EQ(lbDefs.Cell(1, 1), "Charged.");
}

TEST_F(PageFixture, EmptyDefinitionsFileGivesOneEmptyRowAndMissingOneNone) {
    put("defs.dat", "");
    pagetest::MemoryTable lbDefs{3};
    book::loadDefinitions(lbDefs, bookFile("defs.dat"));
    EXPECT_EQ(lbDefs.ListCount(), 1);
    // The same table is reused with its one row, so a count of 0 proves that a missing file also
    // clears what was there.
    book::loadDefinitions(lbDefs, bookFile("missing.dat"));
    EXPECT_EQ(lbDefs.ListCount(), 0);
}

TEST(KeyTermChapter, ChapterNumberTable) {
    // Indexes 0 to 22, with chapter n at index n. The expected values fit a start page plus the
    // offset 10, which the current page must pass: chapter 2 starts at 30, so page 40 still gives
    // 1 and page 41 gives 2.
    std::vector<book::ChapterItem> items(23);
    items[1] = {true, "1"};
    items[2] = {true, "30"};
    items[3] = {true, "60"};
    items[4] = {false, "90"};
    struct Case {
        int curPage, lastReal, expected;
    } cases[] = {
        {5, 3, 0},    {11, 3, 0}, {12, 3, 1},  {40, 3, 1},  {41, 3, 2},
        {70, 3, 2},   {71, 3, 3}, {200, 3, 3}, {200, 4, 3}, // hidden chapter 4 never counts
        {200, 2, 2},  // bounded by the last chapter with terms
        {200, 99, 3}, // clamped to the items that exist
    };
    for (const Case& c : cases)
        EXPECT_EQ(book::keyTermChapter(items, 10, c.curPage, c.lastReal), c.expected)
            << "page " << c.curPage << " last " << c.lastReal;
    // A short item list is never read past its end.
    EXPECT_EQ(book::keyTermChapter({{}, {true, "1"}}, 0, 50, 22), 1);
}

TEST(KeyTermChapter, FileNames) {
    EXPECT_EQ(book::keyTermFileName(0), "ch00terms.dat");
    EXPECT_EQ(book::keyTermFileName(7), "ch07terms.dat");
    EXPECT_EQ(book::keyTermFileName(12), "ch12terms.dat");
}

TEST_F(PageFixture, KeyTermFileOf170LinesFillsThreeListsOf55) {
    std::string text;
    // Three lists of 55 hold 165 lines, so terms 166 to 170 are dropped. The lists fill one after
    // another: 1 to 55, 56 to 110, 111 to 165.
    for (int i = 1; i <= 170; ++i)
        text += "term" + std::to_string(i) + "\r";
    put("ch02terms.dat", text);
    pagetest::MemoryTable a{1}, b{1}, c{1};
    book::loadChapterKeyTerms({&a, &b, &c}, bookFile("ch02terms.dat"));
    EXPECT_EQ(a.ListCount(), 55);
    EXPECT_EQ(b.ListCount(), 55);
    EXPECT_EQ(c.ListCount(), 55);
    EXPECT_EQ(a.Cell(0, 0), "term1");
    EXPECT_EQ(b.Cell(0, 0), "term56");
    EXPECT_EQ(c.Cell(54, 0), "term165");
    book::loadChapterKeyTerms({&a, &b, &c}, bookFile("ch09terms.dat"));
    // Counts are not negative, so a sum of 0 means that each list was emptied by the missing file.
    EXPECT_EQ(a.ListCount() + b.ListCount() + c.ListCount(), 0);
}

TEST(KeyTermLookup, TermBeforeTheCommaFindsItsDefinitionIgnoringCase) {
    pagetest::MemoryTable lbDefs{3};
    lbDefs.AddRow("Atom");
    lbDefs.setCell(0, 1, "The smallest unit.");
    EXPECT_EQ(book::keyTermOf("atom, see page 12"), "atom");
    // The leading space is kept, which is why the last lookup of this test finds nothing: case is
    // ignored, spaces are not.
    EXPECT_EQ(book::keyTermOf(" Atom"), " Atom");
    EXPECT_EQ(book::definitionOf(lbDefs, book::keyTermOf("atom, see page 12")),
              "The smallest unit.");
    EXPECT_EQ(book::definitionOf(lbDefs, " Atom"), "");
}

TEST_F(PageFixture, ClickOnAKeyTermLineShowsItsDefinition) {
    pagetest::MemoryTable lbDefs{3}, list{1};
    lbDefs.AddRow("Atom");
    lbDefs.setCell(0, 1, "The smallest unit.");
    for (const char* line : {"atom, page 3", "   ", ", lead comma", "Quark"})
        list.AddRow(line);
    std::vector<std::string> shown;
    // Row 4 is one past the four lines added.
    for (int row = 0; row <= 4; ++row) {
        if (const auto definition = book::keyTermClicked(list, row, lbDefs))
            shown.push_back(definition->term + "=" + definition->definition);
    }
    // Blank terms, a leading comma and a row past the list show nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"atom=The smallest unit.", "Quark="}));
    // The two calls pin the edge: 20 + 5 stays below 30, while 20 + 10 just reaches it and no
    // longer counts.
    EXPECT_TRUE(book::keyTermPressUnderBar(20, 5, 30));
    EXPECT_FALSE(book::keyTermPressUnderBar(20, 10, 30));
}

} // namespace
