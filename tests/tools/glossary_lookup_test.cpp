// The glossary's rules: finding an entry from typed text, a term's definition, the page link and
// the web search.
#include "tools/GlossaryLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using tools::GlossaryEntry;

TEST(GlossaryPageLink, ReferencesAreTrimmedToTheBook) {
    struct Case {
        std::string stored;
        bool shown;
        std::string text;
        int page; // where the link leads
    };
    const int lastContentPage = 250;
    const std::vector<Case> cases = {
        {"12,45,300", true, "See page: 12, 45", 12},
        {"12, 45, 300", true, "See page: 12,  45", 12},
        {"300, 12", false, "", 300}, // the first reference decides, though 12 is inside
        {"12", true, "See page: 12", 12},
        {"12,", true, "See page: 12, ", 12}, // the empty last field counts as 0 and stays
        {"250", true, "See page: 250", 250},
        {"xii", true, "See page: xii", 0}, // no number: the link leads nowhere
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        const GlossaryEntry entry{"term", "definition", c.stored};
        EXPECT_EQ(tools::showsPageLink(entry, true, lastContentPage), c.shown) << c.stored;
        if (c.shown) {
            EXPECT_EQ(tools::pageLinkText(c.stored, lastContentPage), c.text) << c.stored;
        }
        EXPECT_EQ(tools::firstPageReference(c.stored), c.page) << c.stored;
    }
    // Page references switched off show no link at all.
    EXPECT_FALSE(tools::showsPageLink({"term", "", "12"}, false, lastContentPage));
}

TEST(GlossaryLookUp, FirstRowEqualToOrBeginningWithTheText) {
    const std::vector<GlossaryEntry> sorted = {
        {"Cell", "", ""}, {"cell membrane", "", "12"}, {"Cytoplasm", "", ""}};
    struct Case {
        std::string typed;
        int row;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"ce", 0, false},     {"CELL", 0, true},
        {"cell ", 1, false}, // blanks count like any other character
        {"cy", 2, false},     {" cell", -1, false},
        {"cells", -1, false}, // longer than Cell
        {"", -1, false},
    };
    for (const Case& c : cases) {
        const tools::GlossaryMatch m = tools::lookUpGlossary(sorted, c.typed);
        EXPECT_EQ(m.row, c.row) << '"' << c.typed << '"';
        EXPECT_EQ(m.whole, c.whole) << '"' << c.typed << '"';
    }
}

TEST(GlossaryLookUp, AnUnsortedGlossaryGivesTheFirstRowInFileOrder) {
    std::vector<GlossaryEntry> unsorted(8);
    unsorted[0].term = "Atom";
    unsorted[3].term = "cell wall";
    unsorted[7].term = "cell";
    for (int i : {1, 2, 4, 5, 6})
        unsorted[static_cast<size_t>(i)].term = "Zone " + std::to_string(i);
    // The whole term on row 7 has no precedence over the prefix match on row 3.
    EXPECT_EQ(tools::lookUpGlossary(unsorted, "cell").row, 3);
    // A row with an empty term is the whole-term match of an empty text.
    unsorted[1].term = "";
    EXPECT_EQ(tools::lookUpGlossary(unsorted, "").row, 1);
}

TEST(GlossaryDefinition, TheFirstEntryWhoseWholeTermMatchesIgnoringCase) {
    const std::vector<GlossaryEntry> glossary = {{"Cell wall", "Rigid layer.", ""},
                                                 {"cell", "Smallest unit.", "3"},
                                                 {"CELL", "A later duplicate.", ""}};
    const struct {
        const char* term;
        const char* definition;
    } cases[] = {{"cell", "Smallest unit."},
                 {"CELL WALL", "Rigid layer."},
                 {"cel", ""},
                 {" cell", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(tools::definitionOf(glossary, c.term), c.definition) << '"' << c.term << '"';
    EXPECT_EQ(tools::definitionOf({}, "cell"), "");
}

TEST(GlossaryWebSearch, TheTermIsOneEncodedQueryComponent) {
    const std::string prefix = "https://www.example.org/search?q=";
    struct Case {
        std::string prefix, term;
        std::optional<std::string> address;
    };
    const std::vector<Case> cases = {
        {prefix, "cell membrane", prefix + "cell_membrane"},
        {prefix, "Highs & lows", prefix + "Highs_%26_lows"},
        {prefix, "a+b=c?#d", prefix + "a%2Bb%3Dc%3F%23d"},
        {prefix, "\xc3\x85ngstr\xc3\xb6m", prefix + "%C3%85ngstr%C3%B6m"},
        {prefix, "", prefix},
        {"HTTP://search.example/?t=", "fog", "HTTP://search.example/?t=fog"},
        {"javascript:alert(1)//", "fog", std::nullopt},
        {"file:///tmp/", "fog", std::nullopt},
        {"www.example.org/?q=", "fog", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::glossarySearchAddress(c.prefix, c.term), c.address) << c.term;
}

} // namespace
