// Loading a page's hot-link records into the page's overlays, over a stand-in for the book
// window: the record table, the overlays each type places, and the hot-link list while authoring.
#include "HotSpotHostTest.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "book/HotLinkStore.h"
#include "framework/controls/ListBox.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;
using PageHotSpots = hotspottest::HotSpotHostTest;

// The first seven cells of each row.
Rows cellsOf(const fw::ListBox& list, int columns = 7) {
    Rows rows;
    for (int r = 0; r < list.ListCount(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < columns; ++c)
            rows.back().push_back(list.Cell(r, c));
    }
    return rows;
}

std::string lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

TEST_F(PageHotSpots, TheRecordTableHoldsTheLinesAsTheyStandAndCountsThem) {
    putRecords(12, "HOT|12|40|100|20|intro.PAG|\r\n\r\nhot|1|2|3|4|x.DEF|extra|more\r\nTXT|5\r\n"
                   " HOT|1|1|1|1|y.PAG|\r\n");
    load(12);
    EXPECT_EQ(cellsOf(*overlays().lbDat), (Rows{{"HOT", "12", "40", "100", "20", "intro.PAG", ""},
                                                {"", "", "", "", "", "", ""},
                                                {"hot", "1", "2", "3", "4", "x.DEF", "extra"},
                                                {"TXT", "5", "", "", "", "", ""},
                                                {" HOT", "1", "1", "1", "1", "y.PAG", ""}}));
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 5);
    EXPECT_EQ(host->state.curPagename, "page12.dat");
    EXPECT_EQ(ModGlobal::curDatFile, "page12.dat");
    // Hot spots go by row: rows 0 and 2 are hot spots, the blank row and " HOT" place nothing.
    EXPECT_TRUE(hotSpot(0)->Visible());
    EXPECT_FALSE(hotSpot(1)->Visible());
    EXPECT_TRUE(hotSpot(2)->Visible());
    EXPECT_EQ(hotSpot(2)->Tag(), "x.DEF");
    EXPECT_FALSE(hotSpot(4)->Visible());

    // 31 lines: the first 30 stay; a page without a file has none.
    putRecords(13, lines(30, "HOT|1|1|1|1|a.PAG|") + "HOT|9|9|9|9|last.PAG|\r\n");
    load(13);
    EXPECT_EQ(overlays().lbDat->ListCount(), 30);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 30);
    EXPECT_EQ(overlays().lbDat->Cell(29, 5), "a.PAG");
    load(14);
    EXPECT_EQ(overlays().lbDat->ListCount(), 0);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 0);
    // A file of no bytes is one empty record.
    putRecords(15, "");
    load(15);
    EXPECT_EQ(cellsOf(*overlays().lbDat), (Rows{{"", "", "", "", "", "", ""}}));
}

TEST_F(PageHotSpots, EachTypePlacesItsOverlayOverTheRecordsRectangle) {
    host->state.LeftOffset = 15;
    host->state.TopOffset = 40;
    putRecords(12, "HOT|10|20|100|30|Wind.DEF|\r\nISU|10|20|100|30|Q1NA|\r\n"
                   "SAV|10|20|100|30|Survey 1|\r\nTXT|85|160|80|18|Paris~paris|\r\n"
                   "CHK|85|160|80|18|WXC101 Quiz|\r\nTXTB|1|2|3|4|dew^point|\r\n"
                   "IPVB|1|2|3|4|clip.mov|\r\n");
    overlays().cmdSave->setText("cmdSave");
    load(12);
    const StaticTextTag& spot = *hotSpot(0);
    EXPECT_EQ(spot.bounds(), (fw::Rect{25, 60, 100, 30}));
    EXPECT_TRUE(spot.Visible() && spot.Enabled());
    EXPECT_EQ(spot.Tag(), "Wind.DEF");
    EXPECT_EQ(spot.Text(), "");
    EXPECT_EQ(book::PageOverlays::at(overlays().Issues, 0)->bounds(), (fw::Rect{25, 58, 106, 36}));
    EXPECT_TRUE(book::PageOverlays::at(overlays().Issues, 0)->Visible());
    const StaticTextTag& save = *overlays().cmdSave;
    EXPECT_EQ(save.bounds(), (fw::Rect{25, 59, 101, 32}));
    EXPECT_EQ(save.Tag(), "Survey 1");
    EXPECT_EQ(save.Text(), "");
    EXPECT_TRUE(save.Visible() && save.Enabled());
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 0)->bounds(),
              (fw::Rect{100, 198, 81, 20}));
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 0)->Tag(), "Paris~paris");
    EXPECT_TRUE(overlays().answerField(book::AnswerGroup::A, 0)->Visible());
    EXPECT_EQ(overlays().cmdCheck->bounds(), (fw::Rect{100, 199, 81, 20}));
    EXPECT_EQ(overlays().cmdCheck->Tag(), "WXC101 Quiz");
    EXPECT_TRUE(overlays().answerField(book::AnswerGroup::B, 0)->Visible());
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::B, 0)->Tag(), "dew^point");
    // The in-place box record places nothing: hot spot 6 stays as the clearing left it.
    EXPECT_FALSE(hotSpot(6)->Visible());
    // Survey boxes the page does not use wait hidden above the page.
    for (int i = 1; i <= 9; ++i) {
        EXPECT_FALSE(book::PageOverlays::at(overlays().Issues, i)->Visible()) << i;
        EXPECT_EQ(book::PageOverlays::at(overlays().Issues, i)->Top(), -800) << i;
    }
}

TEST_F(PageHotSpots, AnswerFieldsAndSurveyBoxesTakeTheLowestHiddenOneUntilNoneIsLeft) {
    putRecords(12, lines(21, "TXT|1|1|10|10|a|") + "TXTB|1|1|10|10|b|\r\n" +
                       lines(11, "ISU|1|1|10|10|q|"));
    load(12);
    // 21 answer records of question A and 11 survey records: only the first 30 lines stand.
    ASSERT_EQ(overlays().lbDat->ListCount(), 30);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(overlays().answerField(book::AnswerGroup::A, i)->Visible()) << i;
    EXPECT_TRUE(overlays().answerField(book::AnswerGroup::B, 0)->Visible());
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(book::PageOverlays::at(overlays().Issues, i)->Visible()) << i;
    EXPECT_FALSE(book::PageOverlays::at(overlays().Issues, 8)->Visible());

    putRecords(13, lines(11, "ISU|1|1|10|10|q|") + "CHK|1|1|10|10|first|\r\n" +
                       "CHK|5|6|70|8|second|\r\n" + "txt|7|8|9|9|lower|\r\n");
    load(13);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(book::PageOverlays::at(overlays().Issues, i)->Visible()) << i;
    // The later check button record decides; a type in small letters places like its code.
    EXPECT_EQ(overlays().cmdCheck->Tag(), "second");
    EXPECT_EQ(overlays().cmdCheck->bounds(), (fw::Rect{5, 5, 71, 10}));
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 0)->Tag(), "lower");
}

TEST_F(PageHotSpots, TheSecondPassLaysWhatTheFirstReadAgainAndLeavesTheAnswerFields) {
    host->state.LeftOffset = 15;
    host->state.TopOffset = 40;
    putRecords(12, "HOT|10|20|100|30|Wind.DEF|\r\n" + lines(11, "ISU|10|20|100|30|Q1NA|") +
                       "SAV|10|20|100|30|Survey 1|\r\nTXT|85|160|80|18|Paris~paris|\r\n"
                       "CHK|85|160|80|18|WXC101 Quiz|\r\nHOT|5|5|50|50|Lab3.swf|\r\n" +
                       lines(21, "IPVB|1|2|3|4|clip.mov|"));
    load(12);
    ASSERT_EQ(ModGlobal::curPageHotSpotCount, 30);
    const fw::Rect field = overlays().answerField(book::AnswerGroup::A, 0)->bounds();
    const fw::Rect check = overlays().cmdCheck->bounds();
    // What the reader did with the page between the passes stays: the field's place.
    overlays().answerField(book::AnswerGroup::A, 0)->setText("Lyon");
    // The fitting moved the page between the passes; the page's file is not read again.
    host->state.LeftOffset = 20;
    putRecords(12, "HOT|1|2|3|4|Other.DEF|\r\n");
    const int reads = book::pageHotLinkReadsForTesting();

    hotspots::LoadFlashMedia(*host);
    EXPECT_EQ(book::pageHotLinkReadsForTesting(), reads);
    // The first pass's 30 records (31 lines keep 30) and count, laid from the new offset.
    EXPECT_EQ(overlays().lbDat->ListCount(), 30);
    EXPECT_EQ(ModGlobal::curPageHotSpotCount, 30);
    EXPECT_EQ(hotSpot(0)->Tag(), "Wind.DEF");
    EXPECT_EQ(hotSpot(0)->bounds(), (fw::Rect{30, 60, 100, 30}));
    EXPECT_EQ(hotSpot(15)->Tag(), "Lab3.swf"); // by its row
    // The same ten survey boxes (the eleventh record finds none), the save button again.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(book::PageOverlays::at(overlays().Issues, i)->Visible()) << i;
        EXPECT_EQ(book::PageOverlays::at(overlays().Issues, i)->bounds(),
                  (fw::Rect{30, 58, 106, 36}))
            << i;
    }
    EXPECT_EQ(overlays().cmdSave->Tag(), "Survey 1");
    // The answer field is not taken a second time, nor moved; the check button stays.
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 0)->bounds(), field);
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 0)->Text(), "Lyon");
    EXPECT_FALSE(overlays().answerField(book::AnswerGroup::A, 1)->Visible());
    EXPECT_EQ(overlays().cmdCheck->bounds(), check);
    EXPECT_EQ(host->state.curPagename, "page12.dat");
    EXPECT_TRUE(messages().empty());
}

// A record whose rectangle a window cannot show places nothing, in either pass; once the page
// shows, one message names each such line. Sizes and places at the largest extent are placed,
// and sizes below 1 are placed as before.
TEST_F(PageHotSpots, ARecordLargerThanAWindowCanShowIsLeftOffThePageAndNamed) {
    const struct {
        const char* record;
        bool placed;
    } cases[] = {
        {"HOT|8192|8192|8192|8192|edge.DEF|", true},
        {"HOT|-8192|-8192|10|10|corner.DEF|", true},
        {"HOT|10|20|0|-5|flat.DEF|", true},
        {"HOT|10|20|8193|30|wide.DEF|", false},
        {"HOT|10|20|100|8193|tall.DEF|", false},
        {"HOT|420|750|100000|100000|huge.DEF|", false},
        {"HOT|420|750|2147483647|2147483647|most.DEF|", false},
        {"HOT|8193|20|100|30|right.DEF|", false},
        {"HOT|10|-8193|100|30|above.DEF|", false},
    };
    std::string records;
    for (const auto& c : cases)
        records += std::string(c.record) + "\r\n";
    // The other kinds that place an overlay over their rectangle are left off alike.
    records += "TXT|1|2|100000|18|answer|\r\nCHK|1|2|3|100000|check|\r\n"
               "ISU|1|2|100000|4|q|\r\nSAV|1|2|100000|4|save|\r\n";
    putRecords(12, records);
    load(12);
    EXPECT_TRUE(messages().empty()) << "nothing is said before the page shows";
    hotspots::LoadFlashMedia(*host);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int row = static_cast<int>(i);
        EXPECT_EQ(hotSpot(row)->Visible(), cases[i].placed) << cases[i].record;
        if (cases[i].placed) {
            EXPECT_EQ(hotSpot(row)->Tag(), fw::NthField(cases[i].record, "|", 6));
        }
    }
    EXPECT_EQ(hotSpot(0)->bounds(), (fw::Rect{8192, 8192, 8192, 8192}));
    EXPECT_FALSE(overlays().answerField(book::AnswerGroup::A, 0)->Visible());
    EXPECT_FALSE(overlays().cmdCheck->Visible());
    EXPECT_FALSE(book::PageOverlays::at(overlays().Issues, 0)->Visible());
    EXPECT_FALSE(overlays().cmdSave->Visible());
    const std::string larger = "its box is larger than a window can show: ";
    const std::string beyond = "its box lies beyond any page: at ";
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "Some of the page's links cannot be shown (page12.dat):"
                  "\nline 4 (HOT): " +
                  larger + "8193 x 30 pixels, at most 8192 a side.\nline 5 (HOT): " + larger +
                  "100 x 8193 pixels, at most 8192 a side.\nline 6 (HOT): " + larger +
                  "100000 x 100000 pixels, at most 8192 a side.\nline 7 (HOT): " + larger +
                  "2147483647 x 2147483647 pixels, at most 8192 a side.\nline 8 (HOT): " + beyond +
                  "8193, 20, at most 8192 pixels from the page's corner.\nline 9 (HOT): " + beyond +
                  "10, -8193, at most 8192 pixels from the page's corner.\nline 10 (TXT): " +
                  larger + "100000 x 18 pixels, at most 8192 a side.\nline 11 (CHK): " + larger +
                  "3 x 100000 pixels, at most 8192 a side.\nline 12 (ISU): " + larger +
                  "100000 x 4 pixels, at most 8192 a side.\nline 13 (SAV): " + larger +
                  "100000 x 4 pixels, at most 8192 a side."}));

    // A page whose records all fit says nothing.
    putRecords(13, "HOT|10|20|100|30|Wind.DEF|\r\nIPVB|1|2|100000|100000|clip.mov|\r\n");
    load(13);
    hotspots::LoadFlashMedia(*host);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(hotSpot(0)->Visible());
}

TEST_F(PageHotSpots, AProjectBooksQuestionAFieldsTakeArialSizedByTheirHeight) {
    ModGlobal::UseTPFConfig = true;
    const int fontSize = overlays().answerField(book::AnswerGroup::B, 0)->TextSize();
    putRecords(12, "TXT|1|1|50|18|a|\r\nTXT|1|40|50|39|b|\r\nTXTB|1|80|50|18|c|\r\n");
    load(12);
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 0)->TextFont(), "Arial");
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 0)->TextSize(), 11);
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 1)->TextSize(), 32);
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::B, 0)->TextSize(), fontSize);
}

TEST_F(PageHotSpots, AKeyRecordLaysTheKeyTermListsOutAndAsksForTheKeyTerms) {
    ModGlobal::KeyTermsTop = 100;
    ModGlobal::KeyTermsLeft = 20;
    ModGlobal::KeyTermsHeightMinus = 40;
    overlays().Page->setBounds(0, 0, 600, 800);
    putRecords(12, "KEY|0|0|0|0||\r\n");
    load(12);
    EXPECT_EQ(ModGlobal::KeyTermsWidth, 600);
    EXPECT_EQ(ModGlobal::KeyTermsHeight, 660);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(book::PageOverlays::at(overlays().lstKeyTermsA, i)->bounds(),
                  (fw::Rect{20 + 190 * i, 100, 190, 660}))
            << i;
    EXPECT_EQ(host->asked, (std::vector<std::string>{"key terms"}));

    // Each KEY record asks at every load of its page; the second pass, which lays the lists
    // again, asks nothing more.
    putRecords(13, "KEY|0|0|0|0||\r\nKEY|0|0|0|0||\r\n");
    for (int round = 1; round <= 2; ++round) {
        host->clear();
        load(13);
        hotspots::LoadFlashMedia(*host);
        EXPECT_EQ(host->asked, (std::vector<std::string>{"key terms", "key terms"})) << round;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(PageHotSpots, WhileAuthoringTheRecordsAreListedAndTheHotSpotsParked) {
    ModGlobal::AuthModeFlag = true;
    ModGlobal::CurHotSpot = 4;
    putRecords(12, "HOT|12|40|100|20|intro.PAG|\r\n" + lines(5, "TXT|1|1|10|10|A|") +
                       "TXTB|1|1|10|10|first B|\r\nIPVB|1|2|3|4|clip.mov|seventh\r\n");
    load(12);
    const authoring::HotList* list = authoring::hotListIfOpen();
    ASSERT_NE(list, nullptr);
    const Rows rows = cellsOf(*list->lbHot(), 9);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"1", "HOT", "12", "40", "100", "20", "intro.PAG", "", ""}));
    EXPECT_EQ(rows[7], (std::vector<std::string>{"8", "IPVB", "1", "2", "3", "4", "clip.mov",
                                                 "seventh", ""}));
    EXPECT_EQ(list->Title(), "page12.dat");
    EXPECT_EQ(ModGlobal::CurHotSpot, -1);
    // Each answer field shows its record's answer key; the questions count apart.
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::A, 4)->Text(), "A");
    EXPECT_EQ(overlays().answerField(book::AnswerGroup::B, 0)->Text(), "first B");
    EXPECT_TRUE(overlays().answerField(book::AnswerGroup::B, 0)->Visible());
    // Every hot spot is parked off the page, its place kept otherwise.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(hotSpot(i)->Top(), host->state.HideMP) << i;
    EXPECT_EQ(hotSpot(0)->Left(), 12);
    EXPECT_TRUE(hotSpot(0)->Visible());

    // A page without records leaves the list empty and the current row as it was.
    ModGlobal::CurHotSpot = 3;
    load(14);
    EXPECT_EQ(list->lbHot()->ListCount(), 0);
    EXPECT_EQ(ModGlobal::CurHotSpot, 3);
    EXPECT_EQ(list->Title(), "page14.dat");

    // A project book whose hot links lie in the hot-link volume names the list itself.
    ModGlobal::UseTPFConfig = true;
    ModGlobal::VVHotLinkFlag = true;
    load(12);
    EXPECT_EQ(list->Title(), "RuzOzeve");
    EXPECT_EQ(list->lbHot()->ListCount(), 0); // the volume is missing: no records
}

} // namespace
