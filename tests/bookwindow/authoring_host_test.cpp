// The book window as the authoring windows reach it: a closing link editor sets the outline timer
// for one redraw half a second later, the navigation switch reaches the page field and the
// navigation buttons, the glossary rows and the page canvas are the window's own, and a reload
// lists the page's records again.
#include "HotSpotFixture.h"

#include "authoring/AuthoringHost.h"
#include "authoring/HotList.h"
#include "framework/controls/ListBox.h"
#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

namespace {

class WindowAsAuthoringHost : public hotspottest::HotSpotFixture {
protected:
    authoring::AuthoringHost& host() { return *pages; }
};

TEST_F(WindowAsAuthoringHost, AClosingLinkEditorSetsTheOutlineTimerForOneRedraw) {
    pages->CurPage = 45;
    pages->tmrRefreshPages()->setMode(fw::Timer::kOff);
    answerLinkType(27, "Look up!");
    authoring::showLinkEditor(host());
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(ModGlobal::LinkText, "Look up!");
    EXPECT_EQ(pages->tmrRefreshPages()->Mode(), fw::Timer::kSingle);
    EXPECT_EQ(pages->tmrRefreshPages()->Period(), 500);
}

TEST_F(WindowAsAuthoringHost, ItsRequestsAndValuesAreTheWindowsOwn) {
    fw::Control* const navigation[] = {pages->efPage(), pages->btnGoToPage(), pages->btnNext(),
                                       pages->btnPrev(), pages->btnGlossary()};
    for (const bool on : {false, true}) {
        host().enableNavigation(on);
        for (const fw::Control* control : navigation)
            EXPECT_EQ(control->Enabled(), on) << control->Name();
    }

    fw::ListBox& defs = *pages->lbDefs();
    defs.AddRow(std::vector<std::string>{"Atom", "Smallest unit.", "12"});
    defs.AddRow(std::vector<std::string>{"Cell", "", ""});
    const std::vector<tools::GlossaryEntry> glossary = host().glossary();
    ASSERT_EQ(glossary.size(), 2u);
    EXPECT_EQ(glossary[0].term, "Atom");
    EXPECT_EQ(glossary[0].definition, "Smallest unit.");
    EXPECT_EQ(glossary[0].pageRefs, "12");
    EXPECT_EQ(glossary[1].term, "Cell");

    EXPECT_EQ(host().overlays().Page, pages->Page());
    EXPECT_EQ(&host().reading(), static_cast<const book::ReadingState*>(pages));

    // A reload lists the page's records again in the hot-link list.
    ModGlobal::AuthModeFlag = true;
    putRecords(12, "HOT|1|1|20|20|a.pag|\r\n");
    pages->CurPage = 12;
    host().reloadPageRecords();
    const authoring::HotList* list = authoring::hotListIfOpen();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->lbHot()->ListCount(), 1);
    EXPECT_EQ(list->Title(), "page12.dat");
}

} // namespace
