// The book description's setting rows: one table of rows and the global or property they leave.

#include "BookFixture.h"

#include "book/ServiceAddresses.h"
#include "framework/text/Strings.h"

#include <functional>

namespace {

using booktest::BookFixture;

// One description and the setting it has to leave. Settings are compared as text, so strings,
// numbers, flags and colours share one table, and a read may join two of them, as in "7 40".
struct SettingCase {
    // Placed after TITLEID|W1 and LASTPAGE|400, so a LASTPAGE row here comes later and wins over
    // the 400. An empty text adds no row and shows a default.
    const char* rows;
    // Called once the description has been read. It takes the fixture because some settings are
    // kept in its state or its window, not in the globals.
    std::function<std::string(BookFixture&)> read;
    std::string expected;
};

std::string yes(bool on) {
    return on ? "on" : "off";
}

class DescriptionSettings : public BookFixture {};

// Keys match whole but in any letter case: "title" sets the title, " TITLE" and "TITLE " set
// nothing. Numbers are read from the head of the cell, so "250 pages" gives 250, "12.9" gives 12
// and "ten" gives 0. OPENTOPAGE also takes roman numerals: "iv" gives 4 with the flag on, whereas
// "xxv" gives 1.
TEST_F(DescriptionSettings, EachRowSetsItsSetting) {
    namespace G = ModGlobal;
    using F = BookFixture;
    const std::vector<SettingCase> cases = {
        {"TITLE|Weather", [](F&) { return G::BookTitle; }, "Weather"},
        {"title|Weather", [](F&) { return G::BookTitle; }, "Weather"},
        // A key that upper-cases to a keyword only beyond ASCII (a dotless i in MacRoman), a long
        // keyword in lower case, and a key longer than any keyword.
        {"t\xF5tle|Weather", [](F&) { return G::BookTitle; }, "Weather"},
        {"scorenetsubmitgetform|GET", [](F&) { return G::ScorenetSubmitGetForm; }, "GET"},
        {"TITLETITLETITLETITLETITLETITLETITLE|Weather", [](F&) { return G::BookTitle; }, ""},
        {"lastpage|250", [](F& f) { return std::to_string(f.state.LastPage); }, "250"},
        {" TITLE|Weather", [](F&) { return G::BookTitle; }, ""},
        {"TITLE |Weather", [](F&) { return G::BookTitle; }, ""},
        {"TITLE|First\rTITLE|Second", [](F&) { return G::BookTitle; }, "Second"},
        {"REM|TITLE|x", [](F&) { return G::BookTitle; }, ""},
        {"NOSUCHKEY|x\nTITLE|After", [](F&) { return G::BookTitle; }, "After"},
        {"PAGELOC|http://books.example/w/", [](F&) { return G::PageLoc; },
         "http://books.example/w/"},
        {"", [](F&) { return G::PageLoc + " " + G::PageFileExtension; }, "Local pag"},
        {"PAGEFILEEXTENSION|.png", [](F&) { return G::PageFileExtension; }, ".png"},
        {"LASTPAGE|250 pages", [](F& f) { return std::to_string(f.state.LastPage); }, "250"},
        {"LASTPAGE|12.9", [](F& f) { return std::to_string(f.state.LastPage); }, "12"},
        {"FMPAGES|ten", [](F& f) { return std::to_string(f.state.FMPages); }, "0"},
        {"FMPAGES|-2", [](F& f) { return std::to_string(f.state.FMPages); }, "0"},
        {"FMPAGES|14", [](F& f) { return std::to_string(f.state.FMPages); }, "14"},
        {"CHAP1_OFFSET|3", [](F& f) { return std::to_string(f.state.Chap1_Offset); }, "3"},
        {"PAGECROPLEFT|7.5\nKEYTERMSTOP|40",
         [](F&) { return std::to_string(G::PageCropLeft) + " " + std::to_string(G::KeyTermsTop); },
         "7 40"},
        {"",
         [](F&) {
             return std::to_string(G::MinScreenWidth) + "x" + std::to_string(G::MinScreenHeight);
         },
         "800x600"},
        {"MINSCREENWIDTH|1024", [](F&) { return std::to_string(G::MinScreenWidth); }, "1024"},
        {"TRACKING|true", [](F&) { return yes(G::UseTracking); }, "on"},
        {"TRACKING|true\nTRACKING|FALSE", [](F&) { return yes(G::UseTracking); }, "off"},
        {"TRACKING|yes", [](F&) { return yes(G::UseTracking); }, "off"},
        {"TRACKING|", [](F&) { return yes(G::UseTracking); }, "off"},
        {"TRACKING| TRUE", [](F&) { return yes(G::UseTracking); }, "off"},
        {"ALLOWBOOKMARKS|TRUE\nALLOWBOOKMARKS|FALSE", [](F&) { return yes(G::AllowBookMarks); },
         "on"},
        {"", [](F&) { return yes(G::ShowTrackingDialog); }, "on"},
        {"SHOWTRACKINGDIALOG|false", [](F&) { return yes(G::ShowTrackingDialog); }, "off"},
        {"SHOWTESTBUTTON|True", [](F& f) { return yes(f.state.ShowTestButton); }, "on"},
        {"SHOWVIDEOCONTROLLER|TRUE\nSHOWVIDEOCONTROLLER|no",
         [](F&) { return yes(G::ShowVideoController); }, "on"},
        {"CENTERDIALOGBOXES|FALSE", [](F&) { return yes(G::CenterDialogBoxes); }, "off"},
        {"CENTERDIALOGBOXES|TRUE", [](F&) { return yes(G::CenterDialogBoxes); }, "on"},
        {"COPYRIGHTS|A||B", [](F&) { return G::Copyrights; }, "A\nB\n"},
        {"COPYRIGHTS|A\nCOPYRIGHTS|C", [](F&) { return G::Copyrights; }, "A\nC\n"},
        {"CREDITS|1|2|3|4|5|6|7|8", [](F&) { return G::Credits; }, "1\n2\n3\n4\n5\n6\n7\n"},
        {"OPENTOPAGE|12",
         [](F&) { return std::to_string(G::OpenToPage) + " " + yes(G::OpenToFMFlag); }, "12 off"},
        {"OPENTOPAGE|iv",
         [](F&) { return std::to_string(G::OpenToPage) + " " + yes(G::OpenToFMFlag); }, "4 on"},
        {"OPENTOPAGE|IV", [](F&) { return std::to_string(G::OpenToPage); }, "4"},
        {"OPENTOPAGE|xx", [](F&) { return std::to_string(G::OpenToPage); }, "20"},
        {"OPENTOPAGE|xxv",
         [](F&) { return std::to_string(G::OpenToPage) + " " + yes(G::OpenToFMFlag); }, "1 on"},
        {"OPENTOPAGE|0", [](F&) { return std::to_string(G::OpenToPage); }, "1"},
        {"OPENTOPAGE|-3", [](F&) { return std::to_string(G::OpenToPage); }, "1"},
        {"OPENTOPAGE|", [](F&) { return std::to_string(G::OpenToPage); }, "1"},
        {"TRACKINGDLBPOSITION|center", [](F&) { return G::TrackingDLBPosition; }, "CENTER"},
        {"SCORENETSUBMIT|http://s.example/a",
         [](F&) { return G::ScorenetSubmitURL + " " + G::ScorenetSubmitURLOriginal; },
         "http://s.example/a http://s.example/a"},
        {"GLOSSARYSEARCH|Look it up",
         [](F&) { return G::GlossarySearchTitle + "|" + G::GlossarySearchURL; }, "Look it up|"},
        {"FIRSTPAGEISCOVER|TRUE\nLASTPAGE|120",
         [](F& f) {
             // The cover is taken off the page count although its row stands before LASTPAGE: 120
             // becomes 119, while the last content page is still completed as 120.
             return std::to_string(f.state.LastPage) + " " +
                    std::to_string(f.state.LastContentPage);
         },
         "119 120"},
        {"FIRSTPAGEISCOVER|FALSE\nLASTPAGE|120",
         [](F& f) { return std::to_string(f.state.LastPage); }, "120"},
        {"PAGEBACKCOLOR|&h336699", [](F& f) { return std::to_string(f.backColor()); },
         std::to_string(0x336699)},
        {"PAGEBACKCOLOR|no colour", [](F& f) { return std::to_string(f.backColor()); },
         std::to_string(0xFFFFFF)},
        {"", [](F& f) { return f.windowTitle(); }, "New Project"},
        {"TITLE|Weather", [](F& f) { return f.windowTitle(); }, "Weather"},
        {"", [](F&) { return G::WRF_URL; }, book::encyclopediaAddress()},
        {"WRF_URL|ftp://words.example/", [](F&) { return G::WRF_URL; },
         book::encyclopediaAddress()},
        {"WRF_URL|words.example/", [](F&) { return G::WRF_URL; }, book::encyclopediaAddress()},
        {"WRF_URL|HTTP://WORDS.EXAMPLE/", [](F&) { return G::WRF_URL; }, "HTTP://WORDS.EXAMPLE/"},
        {"WRF_URL|x", [&](F&) { return G::WRF_URL; }, book::encyclopediaAddress()},
        {"SCORENETDATAFOLDER|http://d.example/",
         [](F& f) { return f.state.ScorenetDataFolder + " " + f.state.ScorenetSubmitFolder; },
         "http://d.example/ " + book::publisherScriptFolder()},
    };
    for (const auto& c : cases) {
        // GoogleTest runs these two once around the whole test, so each case renews the fixture by
        // hand. TearDown comes first because a SetUp is already outstanding; the last SetUp of the
        // loop is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // A case without rows expects the window title "New Project" although earlier cases gave
        // titles, so nothing of the window may carry over.
        resetWindowState();
        // The two leading rows make the book one that can open. A failure here ends the whole
        // test, so later cases are then not run.
        ASSERT_TRUE(openPlainBook(std::string("TITLEID|W1\nLASTPAGE|400\n") + c.rows)) << c.rows;
        EXPECT_EQ(c.read(*this), c.expected) << "rows: " << c.rows;
    }
}

// An address that goes on past the encyclopedia's own, here with "Cloud", is cut back to the bare
// address and not kept as given.
TEST_F(DescriptionSettings, EncyclopediaAddressWithAnArticleBecomesTheBareAddress) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nWRF_URL|" + book::encyclopediaAddress() +
                              "Cloud"));
    EXPECT_EQ(ModGlobal::WRF_URL, book::encyclopediaAddress());
}

// Either a TRUE row or a writable application folder is enough to turn the setting on. With the
// row at FALSE it follows the folder: on at first, off once writing is refused. With the row at
// true it is on in spite of the refusal.
TEST_F(DescriptionSettings, DefaultTrackingFolderFollowsTheApplicationFolderRights) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nDEFAULTTRACKINGDATATOAPPFOLDER|FALSE"));
    EXPECT_TRUE(ModGlobal::DefaultTrackingDataToApp);

    const std::string app = appFolder.string();
    refuseWriting(app);
    // The description is unchanged here; only the folder's rights differ from the first reading,
    // so the changed result comes from them alone.
    ASSERT_TRUE(readAgain());
    EXPECT_FALSE(ModGlobal::DefaultTrackingDataToApp);
    put("Book.dat", "TITLEID|W1\nDEFAULTTRACKINGDATATOAPPFOLDER|true");
    ASSERT_TRUE(readAgain());
    EXPECT_TRUE(ModGlobal::DefaultTrackingDataToApp);
}

TEST_F(DescriptionSettings, ALaterReadingStartsTheJoinedTextsAfresh) {
    ASSERT_TRUE(openPlainBook("TITLEID|W1\nLASTPAGE|400\nCOPYRIGHTS|A\nTRACKING|TRUE"));
    put("Book.dat", "TITLEID|W1\nCOPYRIGHTS|B");
    ASSERT_TRUE(readAgain());
    EXPECT_EQ(ModGlobal::Copyrights, "B\n");
    // The second description has no TRACKING row, so the flag must have gone back to its default
    // and not kept the earlier TRUE.
    EXPECT_FALSE(ModGlobal::UseTracking);
}

} // namespace
