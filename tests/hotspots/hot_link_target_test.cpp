// Reading a hot-link target: its type and argument, the action each type selects, the page a
// page jump names and the question bank a quiz names.
#include "hotspots/HotLinkTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using hotspots::HotLinkAction;

TEST(HotLinkTarget, TypeIsTheLastThreeCharactersAndTheArgumentDropsFour) {
    struct Case {
        std::string tag, typeAsWritten, type, argument;
    };
    const Case cases[] = {
        {"Troposphere.DEF", "DEF", "DEF", "Troposphere"},
        {"www.example.org/a.b.WEB", "WEB", "WEB", "www.example.org/a.b"}, // points stay
        {"Cloud cover.def", "def", "DEF", "Cloud cover"},
        {"x!MsG", "MsG", "MSG", "x"}, // the fourth character from the end goes, whatever it is
        {"a.PAG", "PAG", "PAG", "a"},
        {".PAG", "PAG", "PAG", ""},
        {"PAG", "PAG", "PAG", ""},
        {"ab", "ab", "AB", ""}, // shorter than a type: the whole Tag
        {"", "", "", ""},
        {"Ölfeld.déf", "déf", "DÉF", "Ölfeld"}, // characters, not bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotspots::hotLinkTypeAsWritten(c.tag), c.typeAsWritten) << c.tag;
        EXPECT_EQ(hotspots::hotLinkType(c.tag), c.type) << c.tag;
        EXPECT_EQ(hotspots::hotLinkArgument(c.tag), c.argument) << c.tag;
    }
    EXPECT_EQ(hotspots::withLastThree("lab3.kvs", "swf"), "lab3.swf");
    EXPECT_EQ(hotspots::withLastThree("ab", "swf"), "swf");
}

TEST(HotLinkTarget, EveryTypeCodeSelectsItsActionInAnyCase) {
    const std::vector<std::pair<const char*, HotLinkAction>> table = {
        {"DEF", HotLinkAction::Definition},     {"HTM", HotLinkAction::HtmlPage},
        {"WEB", HotLinkAction::WebLink},        {"WRF", HotLinkAction::WordReference},
        {"MSG", HotLinkAction::Message},        {"KVS", HotLinkAction::MediaPackage},
        {"SWF", HotLinkAction::MediaPackage},   {"LAB", HotLinkAction::Lab},
        {"IPV", HotLinkAction::InPlaceVideo},   {"AVI", HotLinkAction::VideoWindow},
        {"WMV", HotLinkAction::VideoWindow},    {"MOV", HotLinkAction::VideoWindow},
        {"M4V", HotLinkAction::VideoWindow},    {"MP4", HotLinkAction::VideoWindow},
        {"IPS", HotLinkAction::InPlaceShow},    {"IPW", HotLinkAction::InPlaceWeb},
        {"PAG", HotLinkAction::PageJump},       {"QIZ", HotLinkAction::Quiz},
        {"QZ2", HotLinkAction::EncipheredQuiz}, {"WAV", HotLinkAction::Sound},
        {"WMA", HotLinkAction::Sound},          {"MP3", HotLinkAction::Sound},
        {"MID", HotLinkAction::Midi},           {"IDI", HotLinkAction::Midi},
        {"CPY", HotLinkAction::Copy},
    };
    ASSERT_EQ(table.size(), 25u);
    for (const auto& [code, action] : table) {
        EXPECT_EQ(hotspots::hotLinkAction(code), action) << code;
        std::string lower = code;
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(hotspots::hotLinkAction(lower), action) << lower;
    }
    for (const char* other : {"TML", "XYZ", "", "D", "DE"})
        EXPECT_EQ(hotspots::hotLinkAction(other), HotLinkAction::Unsupported) << other;
}

struct PageJumpCase {
    const char* tag;
    int shown; // the internal page loaded, 0 for none
};

void expectJumps(const book::PageNumbering& numbering, const std::vector<PageJumpCase>& cases) {
    for (const PageJumpCase& c : cases)
        EXPECT_EQ(hotspots::pageToShow(hotspots::pageJumpTarget(c.tag, numbering), numbering),
                  c.shown)
            << c.tag;
}

TEST(HotLinkTarget, PageJumpsReadBodyRomanAndOrientationPages) {
    // Twelve front-matter pages, orientation pages from 3, 400 pages.
    expectJumps({12, 3, 400}, {
                                  {"25.PAG", 37},    // printed body page
                                  {"4-25.PAG", 37},  // the chapter prefix is ignored
                                  {"3-4-5.PAG", 16}, // the page text 4-5 reads 4
                                  {"iv.PAG", 4},     // a front-matter numeral
                                  {"7- XIV .PAG", 14},
                                  {"xx.PAG", 20},  // a numeral is not held to the front matter
                                  {"O-iv.PAG", 4}, // numerals before the orientation rules
                                  {"o.PAG", 3},    // orientation with no number
                                  {"o1.PAG", 5},   // orientation page 1 is raised by 1
                                  {"o2.PAG", 5},
                                  {"O7.PAG", 10},
                                  {"o01.PAG", 4}, // "01" is not exactly "1"
                                  {"O-1.PAG", 5}, // the prefix form
                                  {"o-7.PAG", 10},
                                  {"0.PAG", 12},    // body page 0: the last front-matter page
                                  {"xlix.PAG", 12}, // not an accepted numeral: 0
                                  {"950.PAG", 400}, // lowered to the last page
                                  {"-3.PAG", 15},   // the page text follows the first "-"
                                  {"25.7.PAG", 37}, // a fraction is cut
                                  {"99999999999.PAG", 400},
                              });
    // No front matter: body page 0 is no page at all.
    expectJumps({0, 3, 400}, {{"0.PAG", 0}, {"chapter.PAG", 0}, {"PAG", 0}});
}

TEST(HotLinkTarget, TheSampleBooksPageJumpsLandWhereItsReadmeSays) {
    // Six front-matter pages (i-iv, O-1, O-2), orientation start 5, 28 pages.
    expectJumps({6, 5, 28},
                {{"iii.PAG", 3}, {"1.PAG", 7}, {"2-11.PAG", 17}, {"o2.PAG", 7}, {"4.PAG", 10}});
}

TEST(HotLinkTarget, QuizBankNamesDropTheProgramPrefixOnceAtTheStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"UNITEXAM.EXE PRE-chap2.qiz", "PRE-chap2.qiz"},
        {"unitexam.exe chap2.qz2", "chap2.qz2"},
        {"UNITEXAM.EXE UNITEXAM.EXE x.qiz", "UNITEXAM.EXE x.qiz"},
        {"chap2 UNITEXAM.EXE x.qiz", "chap2 UNITEXAM.EXE x.qiz"},
        {"UNITEXAM.EXEchap.qiz", "UNITEXAM.EXEchap.qiz"},
        {"chap3.qiz", "chap3.qiz"},
    };
    for (const auto& [tag, bank] : cases)
        EXPECT_EQ(hotspots::quizBankName(tag), bank) << tag;
}

} // namespace
