// Hot-link records: a line split into the cells a record keeps, and what its type places.
#include "book/HotLinkRecords.h"

#include <gtest/gtest.h>

namespace {

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits or underscores.
struct CellsCase {
    const char* name;
    const char* line;
    book::RecordCells cells;
};

class RecordCellsTable : public ::testing::TestWithParam<CellsCase> {};

// A record comes out as seven cells whatever the line holds. Missing fields are filled with empty
// cells, so "TXT|5" gives TXT, 5 and five empty ones, and fields past the seventh are dropped. The
// bar that closes a well-formed line only opens an empty seventh field, which is why a line
// without it gives the same cells.
TEST_P(RecordCellsTable, KeepsTheFirstSevenFieldsAsTheyStand) {
    EXPECT_EQ(book::recordCells(GetParam().line), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RecordCellsTable,
    ::testing::Values(CellsCase{"wellFormed",
                                "HOT|12|40|100|20|intro.PAG|",
                                {"HOT", "12", "40", "100", "20", "intro.PAG", ""}},
                      CellsCase{"linkWithoutItsBar",
                                "HOT|12|40|100|20|intro.PAG",
                                {"HOT", "12", "40", "100", "20", "intro.PAG", ""}},
                      CellsCase{"eightFields",
                                "HOT|1|2|3|4|link|seventh|eighth|",
                                {"HOT", "1", "2", "3", "4", "link", "seventh"}},
                      CellsCase{"short", "TXT|5", {"TXT", "5", "", "", "", "", ""}},
                      CellsCase{"blank", "", {"", "", "", "", "", "", ""}},
                      CellsCase{"blanksKept",
                                " hot | 1|2|3|4| a b |",
                                {" hot ", " 1", "2", "3", "4", " a b ", ""}},
                      CellsCase{"emptyFields", "||||||", {"", "", "", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A type must match from end to end: "HOTSPOT" is not taken for HOT, nor "IPV" for IPVB. Anything
// unmatched, the empty type included, becomes Other and is no error.
TEST(RecordKinds, TypesCompareWholeAndIgnoreCaseButNotBlanks) {
    using K = book::RecordKind;
    const struct {
        const char* type;
        K kind;
    } cases[] = {
        {"ISU", K::Survey},      {"SAV", K::Save},     {"TXT", K::AnswerA},   {"txt", K::AnswerA},
        {"TXTB", K::AnswerB},    {"TxtC", K::AnswerC}, {"CHK", K::CheckA},    {"chkb", K::CheckB},
        {"CHKC", K::CheckC},     {"HOT", K::HotSpot},  {"hot", K::HotSpot},   {"KEY", K::KeyTerms},
        {"ipvb", K::InPlaceBox}, {" HOT", K::Other},   {"HOT ", K::Other},    {"TXTD", K::Other},
        {"", K::Other},          {"IPV", K::Other},    {"HOTSPOT", K::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(book::recordKind(c.type), c.kind) << '"' << c.type << '"';

    EXPECT_EQ(book::answerGroupOf("TXT"), book::AnswerGroup::A);
    EXPECT_EQ(book::answerGroupOf("txtb"), book::AnswerGroup::B);
    EXPECT_EQ(book::answerGroupOf("TXTC"), book::AnswerGroup::C);
    // No group at all, which differs from group A: a blank after the type spoils the match, and
    // check types belong to no answer group.
    EXPECT_FALSE(book::answerGroupOf("TXT "));
    EXPECT_FALSE(book::answerGroupOf("CHK"));
}

TEST(RecordKinds, APageFileIsNamedByItsInternalPage) {
    EXPECT_EQ(book::hotLinkFileName(12), "page12.dat");
    EXPECT_EQ(book::hotLinkFileName(1), "page1.dat");
}

} // namespace
