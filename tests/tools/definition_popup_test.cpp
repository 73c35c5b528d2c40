// The definition a key-term click or a definition hot spot shows: the pop-up over the book
// window, its texts as the opener set them, and the click that closes it.
#include "ToolWindowTest.h"

#include "framework/controls/Label.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/ui/Implicit.h"
#include "tools/DefinitionPopup.h"
#include "tools/ToolWindows.h"

namespace {

using tools::Defbox;

// Opens the pop-up with showDefinition(), which returns while the pop-up is still open, so each
// test can read and click it directly without queueing anything. popup() looks the open one up
// afresh at each call and gives null after it has closed; shown() needs it open. The book frame
// and the centring option count at the moment of opening.
class DefinitionPopupTest : public tooltest::ToolWindowTest {
protected:
    Defbox* popup() const { return fw::Implicit<Defbox>::ifOpen(); }
    std::string shown(const char* label) const { return popup()->control<fw::Label>(label).Text(); }
};

TEST_F(DefinitionPopupTest, ShowsTheTermWithItsDefinitionAtOnce) {
    tools::showDefinition(&book, "Atom", "The smallest unit.");
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->Visible());
    EXPECT_EQ(popup()->Title(), "Definition");
    EXPECT_EQ(shown("Term"), "Atom");
    EXPECT_EQ(shown("Def"), "The smallest unit.");
    EXPECT_TRUE(fakes->messageBoxes->shown.empty());
    // The driver's dump carries the window's own curTerm beside what the labels show.
    const std::string dump = fw::TestDriver::dumpJson();
    EXPECT_NE(dump.find("\"Defbox.curTerm\": \"Atom\""), std::string::npos);

    // A term without a definition is still shown, with an empty definition.
    popup()->Close();
    tools::showDefinition(&book, "Ion", "");
    EXPECT_EQ(shown("Term"), "Ion");
    EXPECT_EQ(shown("Def"), "");
}

TEST_F(DefinitionPopupTest, AnAmpersandShowsAsSetOnEveryActivation) {
    tools::showDefinition(&book, "Q&A", "Questions & answers");
    // Repeated on purpose: a text altered again at each activation, such as an ampersand doubled
    // for display, would drift from what was set by the second or third pass.
    for (int activation = 0; activation < 3; ++activation) {
        popup()->ActivateEvent();
        fw::doEvents();
        EXPECT_EQ(shown("Term"), "Q&A");
        EXPECT_EQ(shown("Def"), "Questions & answers");
        EXPECT_EQ(popup()->curTerm, "Q&A");
    }
}

TEST_F(DefinitionPopupTest, StandsOverTheBookWindowWhereItIsAtEachOpening) {
    struct Case {
        fw::Rect book;
        bool centre;
        fw::Point at;
    };
    // Left is 100 + (800 - 359) div 2 = 320. Top is the book's 40, or centred 40 + (600 - 157) div
    // 2 = 261. For the narrower book (356 - 359) div 2 truncates toward zero to -1.
    for (const Case& c :
         {Case{{100, 40, 800, 600}, false, {320, 40}}, Case{{100, 40, 800, 600}, true, {320, 261}},
          Case{{0, 40, 356, 600}, false, {-1, 40}}}) {
        book.bookFrame = c.book;
        ModGlobal::CenterDialogBoxes = c.centre;
        // Filled anew on each pass, so the empty value below can only come from this opening.
        ModGlobal::ButtonInUse = "HOT3";
        tools::showDefinition(&book, "Atom", "");
        EXPECT_EQ(popup()->Left(), c.at.x);
        EXPECT_EQ(popup()->Top(), c.at.y);
        EXPECT_EQ(ModGlobal::ButtonInUse, "") << "the hot-spot guard is freed";
        // Closed so that the next pass opens a pop-up placed for its own frame.
        popup()->Close();
    }
}

TEST_F(DefinitionPopupTest, AClickAnywhereInItClosesIt) {
    // The empty name stands for the window itself, which has no label to click there.
    for (const char* where : {"Term", "Def", "StaticText1", ""}) {
        tools::showDefinition(&book, "Atom", "The smallest unit.");
        fw::doEvents();
        if (*where)
            fw::TestDriver::click(popup()->control<fw::Label>(where));
        else
            popup()->MouseDownEvent(200, 150); // the bare background
        EXPECT_EQ(popup(), nullptr) << where;
    }
}

} // namespace
