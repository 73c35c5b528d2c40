// The chapter rows (Contents menu, sub-items, chapter figures) and the book menus rows.

#include "BookFixture.h"

namespace {

class ChapterTable : public booktest::BookFixture {
public:
    // "caption tag visible enabled" of each sub-item of a chapter item.
    std::vector<std::string> subItems(int chapter) {
        std::vector<std::string> result;
        fw::MenuItem& parent = item("mnuChap", chapter);
        for (int i = 0; i < parent.Count(); ++i) {
            fw::MenuItem* child = parent.Item(i);
            result.push_back(child->Text() + " " + child->Tag() + " " +
                             (child->Visible() ? "shown" : "hidden") + " " +
                             (child->Enabled() ? "enabled" : "disabled"));
        }
        return result;
    }
    using Items = std::vector<std::string>;
};

TEST_F(ChapterTable, ChapterRowWithSubItems) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\rLASTPAGE|400\rCHAP1|Cells|12|Membranes^15|Transport^21"
                              "\rCHAP2|Tissues|40|Plain|||Review^30^more|Late^500\r"));
    EXPECT_TRUE(item("mnuContentsMenu").Visible());
    EXPECT_EQ(item("mnuChap", 1).Text(), "Cells");
    EXPECT_EQ(item("mnuChap", 1).Tag(), "12");
    EXPECT_TRUE(item("mnuChap", 1).Visible());
    EXPECT_EQ(subItems(1), (Items{"Membranes 15 shown enabled", "Transport 21 shown enabled"}));
    // No "^": whole cell, empty Tag; empty cells skipped; text after a second "^" dropped; a
    // page beyond the book kept hidden.
    EXPECT_EQ(subItems(2), (Items{"Plain  shown enabled", "Review 30 shown enabled",
                                  "Late 500 hidden disabled"}));
    EXPECT_EQ(ModGlobal::MaxChapter, 2);
    // Chapters past the last are hidden; sub-items lead back to themselves by name and index.
    EXPECT_FALSE(item("mnuChap", 3).Visible());
    fw::MenuItem* late = item("mnuChap", 2).Item(2);
    bool found = false;
    for (int index = 23; index < 40; ++index)
        found = found || fw::menuBar().find("mnuChap", index) == late;
    EXPECT_TRUE(found);
}

TEST_F(ChapterTable, PageLimitComesFromTheFirstPassWhereverLastPageStands) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nCHAP1|Cells|12|A^15\nCHAP2|Far|450|B^451\n"
                              "LASTPAGE|400"));
    EXPECT_EQ(subItems(1), (Items{"A 15 shown enabled"}));
    EXPECT_EQ(item("mnuChap", 2).Count(), 0); // the chapter lies beyond the book
    EXPECT_TRUE(item("mnuChap", 2).Visible());
}

// The reading goes on to its end; the book, without a page count, then does not open.
TEST_F(ChapterTable, NoLastPageGivesNoSubItemsToChaptersWithAPage) {
    EXPECT_FALSE(openPlainBook("TITLEID|W1\nCHAP1|Cells|12|A^15\nCHAP2|Zero||B^0"));
    EXPECT_EQ(item("mnuChap", 1).Count(), 0);
    EXPECT_EQ(subItems(2), (Items{"B 0 shown enabled"}));
}

TEST_F(ChapterTable, TwentyFieldsGiveSeventeenSubItems) {
    std::string row = "CHAP1|Long|1";
    for (int i = 3; i < 20; ++i)
        row += "|S" + std::to_string(i) + "^" + std::to_string(i);
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|100\n" + row + "\nCHAP2|Short|5"));
    EXPECT_EQ(lbDat.ColumnCount(), 20);
    const auto items = subItems(1);
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.front(), "S3 3 shown enabled");
    EXPECT_EQ(items.back(), "S19 19 shown enabled");
    EXPECT_EQ(item("mnuChap", 2).Count(), 0);
}

// A damaged line of endless fields widens the table only so far; the rows after it still count.
TEST_F(ChapterTable, AnEndlessRowKeepsItsFirstFieldsAndTheReadingGoesOn) {
    std::string row = "CHAP1|Long|1";
    for (int i = 3; i < 100'000; ++i)
        row += "|S" + std::to_string(i) + "^" + std::to_string(i % 90 + 1);
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|100\n" + row + "\nCHAP2|Short|5|A^6"));
    EXPECT_EQ(lbDat.ColumnCount(), book::kMaxRowFields);
    EXPECT_EQ(lbDat.CellCount(2), book::kMaxRowFields);
    const auto items = subItems(1);
    ASSERT_EQ(items.size(), size_t(book::kMaxRowFields - 3));
    EXPECT_EQ(items.back(), "S255 76 shown enabled");
    EXPECT_EQ(subItems(2), (Items{"A 6 shown enabled"}));
}

TEST_F(ChapterTable, ASecondReadingKeepsSubItemsAndTakesNewCaptions) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|100\nCHAP1|Cells|12|A^15\n"
                              "CHAP1|Cells again|13|X^16"));
    EXPECT_EQ(item("mnuChap", 1).Text(), "Cells again");
    EXPECT_EQ(subItems(1), (Items{"A 15 shown enabled"}));
    put("Book.dat", "TITLEID|W1\nLASTPAGE|100\nCHAP1|Renamed|14|B^17|C^18\nCHAP3|Three|30");
    ASSERT_TRUE(readAgain());
    EXPECT_EQ(item("mnuChap", 1).Text(), "Renamed");
    EXPECT_EQ(subItems(1), (Items{"A 15 shown enabled"}));
    // A chapter hidden by the first reading's trimming shows again when a later reading names it.
    EXPECT_TRUE(item("mnuChap", 3).Visible());
    EXPECT_EQ(ModGlobal::MaxChapter, 3);
}

TEST_F(ChapterTable, FrontMatterOrientationAndChapterFigures) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nCHAPFM|Front|1\nCHAP0|orientation|3\n"
                              "LASTCONTENTPAGE|90\nLASTKEYTERMCHAPTER|9\nCHAP23|Too far|5"));
    EXPECT_EQ(state.OrientationPageStart, 3);
    EXPECT_TRUE(item("mnuChapFM").Visible());
    EXPECT_EQ(item("mnuChapFM").Tag(), "1");
    EXPECT_TRUE(item("mnuChap", 0).Visible());
    EXPECT_TRUE(item("mnuChap", 0).Enabled());
    EXPECT_EQ(state.LastContentPage, 90);
    EXPECT_EQ(ModGlobal::LastRealChapter, 9);
    EXPECT_EQ(ModGlobal::MaxChapter, 0);
}

TEST_F(ChapterTable, OrientationCaptionMustBeWhole) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nCHAP0|Orientation pages|3"));
    EXPECT_EQ(state.OrientationPageStart, 0);
}

TEST_F(ChapterTable, FrontMatterAloneLeavesContentsHidden) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nCHAPFM|Front|1"));
    EXPECT_FALSE(item("mnuContentsMenu").Visible());
    EXPECT_TRUE(item("mnuChapFM").Visible());
}

TEST_F(ChapterTable, ChaptersOneTwoAndNine) {
    ASSERT_TRUE(
        openPlainBook("TITLEID|W1\nLASTPAGE|400\nCHAP9|Nine|90\nCHAP1|One|1\nCHAP2|Two|20"));
    EXPECT_EQ(ModGlobal::MaxChapter, 9);
    EXPECT_TRUE(item("mnuChap", 9).Visible());
    EXPECT_FALSE(item("mnuChap", 5).Visible()); // a gap: no row names it
    EXPECT_FALSE(item("mnuChap", 10).Visible());
}

TEST_F(ChapterTable, OrientationStartTakenFromChapterOne) {
    // The chapter read last has three sub-items and the book names no orientation start. A
    // first page outside the book (past the largest number too) gives none.
    const struct {
        const char* chapterOnePage;
        int start;
    } cases[] = {{"4", 14}, {"101", 0}, {"99999999999", 0}};
    for (const auto& c : cases) {
        resetWindowState();
        ASSERT_TRUE(openPlainBook(std::string("TITLEID|W1\nLASTPAGE|100\nFMPAGES|10\nCHAP1|One|") +
                                  c.chapterOnePage + "\nCHAP2|Two|20|a^21|b^22|c^23"));
        EXPECT_EQ(state.OrientationPageStart, c.start) << c.chapterOnePage;
    }
}

TEST_F(ChapterTable, OrientationStartNotTakenWithTwoSubItems) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|100\nCHAP1|One|4\nCHAP2|Two|20|a^21|b^22"));
    EXPECT_EQ(state.OrientationPageStart, 0);
}

TEST_F(ChapterTable, BookMenusRows) {
    ASSERT_TRUE(
        openPlainBook("TITLEID|W1\nLASTPAGE|400\nTRACKING|TRUE\nHELPMENU3|Options|ShowOptions\n"
                      "WEBMENU1|Syllabus|http://s.example/\nWEBMENU2|Site|http://a.example/\n"
                      "WEBMENU2|Site 2|http://b.example/\nFILEMENU2|Submit|ignored\n"
                      "helpmenu6|About\nHELPMENU7|Seven|x\n WEBMENU3|Blank|x"));
    EXPECT_EQ(item("mnuHelp", 3).Text(), "Options");
    EXPECT_EQ(item("mnuHelp", 3).Tag(), "ShowOptions");
    EXPECT_TRUE(item("mnuHelp", 3).Visible());
    EXPECT_TRUE(item("mnuHelp", 6).Visible());
    EXPECT_FALSE(item("mnuHelp", 1).Visible());
    EXPECT_EQ(item("mnuWeb", 1).Tag(), "http://s.example/");
    EXPECT_FALSE(item("mnuWeb", 1).Visible());
    EXPECT_EQ(item("mnuWeb", 2).Text(), "Site 2");
    EXPECT_EQ(item("mnuWeb", 2).Tag(), "http://b.example/");
    EXPECT_TRUE(item("mnuWeb", 2).Visible());
    EXPECT_FALSE(item("mnuWeb", 3).Visible());
    EXPECT_EQ(item("mnuFile", 2).Text(), "Submit");
    EXPECT_EQ(item("mnuFile", 2).Tag(), "");
    EXPECT_FALSE(item("mnuFile", 2).Visible());
    EXPECT_EQ(item("mnuFile", 6).Text(), "Save Tracking Data as Text...");
    EXPECT_TRUE(item("mnuFileMenu").Visible());
    // No alternate text file: the Help menu still loses its underscore.
    EXPECT_EQ(item("mnuHelpMenu").Text(), "&Help");
}

TEST_F(ChapterTable, TrackingOffHidesTheFileMenu) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400"));
    EXPECT_FALSE(item("mnuFileMenu").Visible());
}

} // namespace
