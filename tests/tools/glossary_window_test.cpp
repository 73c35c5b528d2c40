// The glossary window: opening, type-ahead, list clicks, Return and Enter, the page link, the web
// search and the definition pop-up's label clicks.
#include "ToolWindowTest.h"

#include "framework/controls/Label.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/ui/Implicit.h"
#include "tools/DefinitionPopup.h"
#include "tools/GlossaryWindow.h"
#include "tools/ToolWindows.h"

namespace {

using tools::Glossary;
using tools::GlossaryEntry;

class GlossaryWindowTest : public tooltest::ToolWindowTest {
protected:
    void SetUp() override {
        // First, because it resets ModGlobal: run later, it would undo ShowPageRefs.
        ToolWindowTest::SetUp();
        ModGlobal::ShowPageRefs = true;
        // Content ends at page 240, while the last printed page is 300 - 20 = 280. Cytoplasm's 270
        // falls between the two on purpose.
        book.numbering = {.FMPages = 20, .LastPage = 300, .LastContentPage = 240};
        // The tests refer to these by row: Cell 0, cell membrane 1, Cytoplasm 2, Highs & lows 3.
        // Rows 0 and 1 share a beginning, so which of them is found depends on the blank after
        // "cell".
        book.entries = {{"Cell", "The unit of life.", ""},
                        {"cell membrane", "The skin of a cell.", "12, 45"},
                        {"Cytoplasm", "The jelly inside a cell.", "270"},
                        {"Highs & lows", "Areas of high & low pressure.", "4"}};
        // Enough rows after them for the list to scroll any of them to the top.
        for (int i = 10; i < 60; ++i)
            book.entries.push_back({"Zone " + std::to_string(i), "Filler.", ""});
    }

    Glossary& open() { return showWindow<Glossary>(); }
    // Dereferenced unchecked, so this and the helpers built on it may be used only while the
    // window is open.
    Glossary& glossary() const { return *fw::Implicit<Glossary>::ifOpen(); }
    fw::TextField& field() const { return glossary().control<fw::TextField>("efTerm"); }
    fw::ListBox& list() const { return glossary().control<fw::ListBox>("lsTerms"); }
    fw::Label& label(const char* name) const { return glossary().control<fw::Label>(name); }
    std::string text(const char* name) const { return label(name).Text(); }
    bool linkShown() const { return label("stPageRef").Visible(); }

    // A click on a row of the term list, as the reader gives it.
    void clickRow(int row) {
        // Searches downward for the first pixel belonging to the row, then clicks three pixels
        // lower, inside the row and off its edge. It works at any scroll position as long as the
        // row is on screen.
        fw::ListBox& terms = list();
        for (int y = 0; y < terms.Height(); ++y)
            if (terms.RowFromXY(20, y) == row) {
                fw::TestDriver::click(terms, 20, y + 3);
                return;
            }
        // Ends this helper only; the calling test carries on.
        FAIL() << "row " << row << " is not on screen";
    }
};

TEST_F(GlossaryWindowTest, OpensOnTheFirstEntryWithTheKeyboardPollingOff) {
    ModGlobal::CenterDialogBoxes = true;
    Glossary& g = open();
    EXPECT_FALSE(book.pollTimerEnabled);
    // Over a book window at 100, 40 of 800 x 600, a 592 x 489 window stands at 100 + (800 - 592)
    // div 2 = 204 and 40 + (600 - 489) div 2 = 95.
    EXPECT_EQ(g.Left(), 204);
    EXPECT_EQ(g.Top(), 95);
    EXPECT_EQ(list().ListCount(), static_cast<int>(book.entries.size()));
    EXPECT_EQ(list().Cell(3, 0), "Highs & lows");
    // The first entry is shown without being selected or written into the field.
    EXPECT_EQ(list().ListIndex(), -1);
    EXPECT_EQ(field().Text(), "");
    EXPECT_EQ(text("stTerm"), "Cell");
    EXPECT_EQ(text("stDef"), "The unit of life.");
    EXPECT_FALSE(linkShown());
    EXPECT_FALSE(label("stGlossarySearch").Visible());
    EXPECT_NE(fw::TestDriver::dumpJson().find("\"Glossary.curDefRow\""), std::string::npos);

    // Runs the button's action directly; closing the window turns the book's polling on again.
    g.control<fw::Control>("Close").onAction();
    EXPECT_EQ(fw::Implicit<Glossary>::ifOpen(), nullptr);
    EXPECT_TRUE(book.pollTimerEnabled);
}

TEST_F(GlossaryWindowTest, ClosingAfterTheBookWindowLeavesItsPollingAlone) {
    open();
    // Set after opening, which had already switched polling off. Closing must then leave the timer
    // as it is, so it stays false.
    ModGlobal::PagesIsClosed = true;
    glossary().Close();
    EXPECT_FALSE(book.pollTimerEnabled);
}

TEST_F(GlossaryWindowTest, TypingShowsTheFirstMatchAndScrollsItToTheTop) {
    open();
    struct Case {
        std::string typed;
        std::string term;
        std::string link; // "" when hidden
        int scroll;
    };
    // The order matters, since all cases run in one window: "cells" finds nothing and keeps the 3
    // that "h" scrolled to, and the empty text keeps the 0 from "CELL".
    const std::vector<Case> cases = {
        {"ce", "Cell", "", 0},
        {"cell ", "cell membrane", "See page: 12,  45", 1},
        {"CY", "Cytoplasm", "", 2}, // 270 lies past the last content page (240)
        {"h", "Highs & lows", "See page: 4", 3},
        {"cells", "", "", 3}, // no match: empty labels, the list stays where it was
        {"CELL", "Cell", "", 0},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        // Setting the text runs the look-up just as typing does.
        field().setText(c.typed);
        EXPECT_EQ(text("stTerm"), c.term) << c.typed;
        // The label's text counts only while it is visible; a hidden link may still hold an
        // earlier one.
        EXPECT_EQ(linkShown() ? text("stPageRef") : "", c.link) << c.typed;
        EXPECT_EQ(list().ScrollPosition(), c.scroll) << c.typed;
        EXPECT_EQ(list().ListIndex(), -1) << c.typed; // the look-up never selects
    }
}

TEST_F(GlossaryWindowTest, ThePageLinkBelongsToTheEntryShown) {
    open();
    fw::TestDriver::type(field(), "cell m");
    ASSERT_TRUE(linkShown());
    // Row 1, as "cell m" goes past Cell and first fits cell membrane.
    EXPECT_EQ(glossary().curDefRow, 1);
    // Deleting back to "cell" shows Cell, which has no page: its link is gone, not cell
    // membrane's left behind.
    fw::TestDriver::type(field(), "\x08\x08");
    EXPECT_EQ(field().Text(), "cell");
    EXPECT_EQ(text("stTerm"), "Cell");
    EXPECT_FALSE(linkShown());
    // A click on the hidden link must neither hand back a page nor close the window.
    fw::TestDriver::click(label("stPageRef"));
    EXPECT_EQ(ModGlobal::PassPage, 0);
    EXPECT_NE(fw::Implicit<Glossary>::ifOpen(), nullptr);
}

TEST_F(GlossaryWindowTest, ThePageLinkHandsBackTheFirstStoredReferenceAndCloses) {
    open();
    // Shows cell membrane, stored with "12, 45"; the link hands back 12 wherever on it the click
    // falls.
    field().setText("cell m");
    fw::TestDriver::click(label("stPageRef"), 300, 5); // far from the "12"
    EXPECT_EQ(ModGlobal::PassPage, 12);
    EXPECT_EQ(fw::Implicit<Glossary>::ifOpen(), nullptr);
}

TEST_F(GlossaryWindowTest, AClickInTheListShowsTheTermWhereTheReaderSawIt) {
    open();
    clickRow(1);
    EXPECT_EQ(field().Text(), "cell membrane");
    EXPECT_EQ(text("stTerm"), "cell membrane");
    EXPECT_EQ(text("stPageRef"), "See page: 12,  45");
    EXPECT_EQ(list().ListIndex(), 1);
    // Typing the same term would have scrolled row 1 to the top; a click leaves the list where it
    // was.
    EXPECT_EQ(list().ScrollPosition(), 0);
    EXPECT_FALSE(glossary().lbDefClickFlag);
}

TEST_F(GlossaryWindowTest, AClickOnATermThatAnEarlierTermBeginsWithScrollsToThatOne) {
    book.entries = {
        {"Atom", "", ""}, {"Bond", "", ""}, {"Charge", "", ""}, {"cell wall", "Rigid.", ""}};
    for (int i = 10; i < 40; ++i)
        book.entries.push_back({"Zone " + std::to_string(i), "", ""});
    // Lands on row 34, after the four terms and thirty Zone rows. Clicking it writes "cell", and
    // the look-up stops at the earlier "cell wall" on row 3, which begins with it, so that entry
    // is shown and scrolled to.
    book.entries.push_back({"cell", "Unsorted.", ""});
    open();
    // Brings the last row on screen, which clickRow() needs.
    list().setScrollPosition(list().ListCount() - 1); // as far down as it goes
    clickRow(list().ListCount() - 1);
    EXPECT_EQ(text("stTerm"), "cell wall");
    EXPECT_EQ(list().ScrollPosition(), 3);
}

TEST_F(GlossaryWindowTest, ReturnAndEnterShowTheSelectedRowOrTheEntryShown) {
    open();
    struct Case {
        std::string what;
        int selected;
        std::string typed, key;
        std::string term;
        int scroll;
    };
    const std::vector<Case> cases = {
        // No row selected: the entry on screen, not the glossary's first.
        {"return, nothing selected", -1, "cyto", "\r", "Cytoplasm", 2},
        {"enter, row selected", 1, "", "\x03", "cell membrane", 1},
        {"return, row 0 selected", 0, "h", "\r", "Cell", 0},
        {"tab does nothing", 1, "cyto", "\t", "Cytoplasm", 2},
    };
    for (const Case& c : cases) {
        // The text goes first because its look-up scrolls the list; with the position put back to
        // 0 afterwards, the scroll checked below comes from the key alone.
        field().setText(c.typed);
        list().setListIndex(c.selected);
        list().setScrollPosition(0);
        // The window returns false for Return and Enter too, although it acts on them.
        EXPECT_FALSE(glossary().KeyDownEvent(c.key)) << c.what;
        EXPECT_EQ(text("stTerm"), c.term) << c.what;
        // Tab leaves the typed "cyto" in the field, which is not the whole term, so these two
        // checks do not apply.
        if (c.key != "\t") {
            EXPECT_EQ(field().Text(), c.term) << c.what;
            EXPECT_EQ(list().ScrollPosition(), c.scroll) << c.what;
        }
    }
    // Typed into the field, Return reaches the window too.
    list().setListIndex(-1);
    // The field still holds "cyto" from the last case; nine backspaces are more than enough, and
    // the surplus ones meet an empty field. "hi" then finds Highs & lows, and Return writes out
    // the whole term.
    fw::TestDriver::type(field(), "\x08\x08\x08\x08\x08\x08\x08\x08\x08hi\r");
    EXPECT_EQ(field().Text(), "Highs & lows");
}

TEST_F(GlossaryWindowTest, ReturnLeavesThePageLinkToTheLookUpThatFollows) {
    // Cytoplasm's 270 lies before the last printed page (300 - 20) but past the last content
    // page (240): the look-up that the written term runs hides the link.
    open();
    list().setListIndex(2);
    glossary().KeyDownEvent("\r");
    EXPECT_EQ(text("stTerm"), "Cytoplasm");
    EXPECT_FALSE(linkShown());
}

TEST_F(GlossaryWindowTest, AnEmptyGlossaryShowsNothingAndIgnoresReturnAndTheLink) {
    book.entries.clear();
    open();
    EXPECT_EQ(list().ListCount(), 0);
    EXPECT_EQ(text("stTerm"), "");
    EXPECT_EQ(text("stDef"), "");
    EXPECT_FALSE(linkShown());
    // There is neither a selected row nor an entry shown, so Return has no term to write and the
    // "a" stays.
    fw::TestDriver::type(field(), "a\r");
    EXPECT_EQ(field().Text(), "a");
    EXPECT_EQ(text("stTerm"), "");
    fw::TestDriver::click(label("stPageRef"));
    EXPECT_NE(fw::Implicit<Glossary>::ifOpen(), nullptr);
}

TEST_F(GlossaryWindowTest, TheWebSearchOpensTheEncodedTermAndRefusesOtherAddresses) {
    struct Case {
        std::string title, url;
        bool linkShown;
        std::vector<std::string> opened;
        size_t messages;
    };
    // The link needs both a title and an address prefix to show. The prefix's scheme is judged
    // only on the click: the javascript one shows its link, then gives one message and opens
    // nothing.
    const std::vector<Case> cases = {
        {"Search the web",
         "https://www.example.org/search?q=",
         true,
         {"https://www.example.org/search?q=Highs_%26_lows"},
         0},
        {"Search the web", "javascript:alert(1)//", true, {}, 1},
        {"", "https://www.example.org/search?q=", false, {}, 0},
        {"Search the web", "", false, {}, 0},
    };
    for (const Case& c : cases) {
        // Fresh recorders for each case, so that openings and messages are counted from zero.
        fakes = fw::installFakeServices();
        ModGlobal::GlossarySearchTitle = c.title;
        ModGlobal::GlossarySearchURL = c.url;
        open();
        // The search takes the term shown, not the text typed: "high" finds Highs & lows, encoded
        // as Highs_%26_lows.
        field().setText("high");
        fw::Label& search = label("stGlossarySearch");
        EXPECT_EQ(search.Visible(), c.linkShown) << c.url;
        if (c.linkShown) {
            EXPECT_EQ(search.Text(), c.title);
            fw::TestDriver::click(search);
            EXPECT_NE(fw::Implicit<Glossary>::ifOpen(), nullptr) << "the glossary stays open";
        }
        EXPECT_EQ(fakes->urlOpener->shown, c.opened) << c.url;
        EXPECT_EQ(fakes->messageBoxes->shown.size(), c.messages) << c.url;
        // Closed so that the next pass makes a window that takes up its own title and address.
        glossary().Close();
    }
}

TEST_F(GlossaryWindowTest, LabelClicksCloseAnOpenDefinitionPopupAndNeverMakeOne) {
    open();
    // showDefinition() empties this guard, so finding HOT1 still there after the clicks is one
    // more sign that no pop-up was opened.
    ModGlobal::ButtonInUse = "HOT1";
    for (const char* name : {"stTerm", "stDef", "StaticText1"}) {
        fw::TestDriver::click(label(name));
        // Checked through the implicit instance and by window name, so a pop-up made by either way
        // would be found.
        EXPECT_EQ(fw::Implicit<tools::Defbox>::ifOpen(), nullptr) << name;
        EXPECT_EQ(fw::Window::findOpen("Defbox"), nullptr) << name;
    }
    EXPECT_EQ(ModGlobal::ButtonInUse, "HOT1");

    tools::showDefinition(&book, "Cell", "The unit of life.");
    ASSERT_NE(fw::Implicit<tools::Defbox>::ifOpen(), nullptr);
    fw::TestDriver::click(label("stDef"));
    EXPECT_EQ(fw::Implicit<tools::Defbox>::ifOpen(), nullptr);
}

TEST_F(GlossaryWindowTest, TheToolBarOpenerWaitsAndGetsThePageBack) {
    // Queued because showGlossary() waits until the window closes. The click on the link closes
    // it, and the page is then ready in PassPage for the opener.
    fw::defer([this] {
        fw::TestDriver::type(field(), "cell m");
        fw::TestDriver::click(label("stPageRef"));
    });
    tools::showGlossary(&book);
    EXPECT_EQ(ModGlobal::PassPage, 12);
    EXPECT_TRUE(book.pollTimerEnabled);
}

} // namespace
