// The book window as the hot-spot code reaches it: a page turn it is asked for shows the page, the
// way back shows its button, the key-term lists show, and the drawing controls are the window's
// own; a page-jump click through the window's own hot-spot handler does all of it at once, and a
// page's KEY record fills and shows the key-term lists (a project book says it has none).
#include "HotSpotFixture.h"

#include "hotspots/HotSpotHost.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Rectangle.h"
#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class WindowAsHotSpotHost : public hotspottest::HotSpotFixture {
protected:
    void SetUp() override {
        HotSpotFixture::SetUp();
        pages->FMPages = 6;
        pages->LastPage = 28;
        for (int page = 1; page <= 28; ++page)
            put("page" + std::to_string(page) + ".pag", png(80, 100, fw::Color::rgb(page, 0, 200)));
        pages->CurPage = 11;
        pages->btnGoBack()->setVisible(false);
    }
    hotspots::HotSpotHost& host() { return *pages; }
    // The red of the page picture shown: the page's number here.
    std::uint32_t shownPage() const { return (pages->Page()->Backdrop().pixel(1, 1).hex() >> 16); }
};

TEST_F(WindowAsHotSpotHost, ItsRequestsAndControlsAreTheWindowsOwn) {
    host().turnToPage(17);
    EXPECT_EQ(pages->CurPage, 17);
    EXPECT_EQ(shownPage(), 17u);

    host().showWayBack();
    EXPECT_TRUE(pages->btnGoBack()->Visible());

    for (int i = 0; i < book::kKeyTermLists; ++i)
        pages->lstKeyTermsA(i)->setVisible(false);
    host().showKeyTerms();
    for (int i = 0; i < book::kKeyTermLists; ++i)
        EXPECT_TRUE(pages->lstKeyTermsA(i)->Visible()) << i;

    const hotspots::DrawingControls& drawing = host().drawing();
    EXPECT_EQ(drawing.recInPlace, pages->recInPlace());
    EXPECT_EQ(drawing.iwTemp, pages->iwTemp());
    EXPECT_EQ(drawing.tmrDrawHot, pages->tmrDrawHot());
    ASSERT_NE(drawing.tmrDrawHot, nullptr);
    EXPECT_EQ(drawing.tmrDrawHot->Name(), "tmrDrawHot");
}

TEST_F(WindowAsHotSpotHost, APageJumpClickTurnsToThePageWithTheWayBack) {
    clickHotSpot("2-11.PAG");
    EXPECT_EQ(pages->CurPage, 17);
    EXPECT_EQ(shownPage(), 17u);
    EXPECT_EQ(pages->JumpBackPage, 11);
    EXPECT_TRUE(pages->btnGoBack()->Visible());
    EXPECT_FALSE(ModGlobal::BusyFlag);
    EXPECT_TRUE(messages().empty());
}

// A KEY record through the window: its key-term lists filled and shown, or a project book's
// notice.
TEST_F(WindowAsHotSpotHost, AKeyRecordLaysTheKeyTermListsOutAndFillsThem) {
    ModGlobal::KeyTermsTop = 100;
    ModGlobal::KeyTermsLeft = 20;
    ModGlobal::KeyTermsHeightMinus = 40;
    pages->Page()->setBounds(0, 0, 600, 800);
    putRecords(12, "KEY|0|0|0|0||\r\n");
    load(12);
    EXPECT_EQ(ModGlobal::KeyTermsWidth, 600);
    EXPECT_EQ(ModGlobal::KeyTermsHeight, 660);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages->lstKeyTermsA(i)->bounds(), (fw::Rect{20 + 190 * i, 100, 190, 660})) << i;
        EXPECT_TRUE(pages->lstKeyTermsA(i)->Visible()) << i;
    }
    EXPECT_TRUE(messages().empty());

    // A project book has no key-term pages: each KEY record says so at every load of its page
    // (the second pass, which lays the lists again, says nothing more); the lists stay hidden.
    ModGlobal::UseTPFConfig = true;
    putRecords(13, "KEY|0|0|0|0||\r\nKEY|0|0|0|0||\r\n");
    const std::string notice = "Key terms pages not currently supported with .tpf-based projects.";
    load(13);
    pages->LoadFlashMedia();
    EXPECT_EQ(messages(), (std::vector<std::string>{notice, notice}));
    EXPECT_FALSE(pages->lstKeyTermsA(0)->Visible());
    load(13);
    pages->LoadFlashMedia();
    EXPECT_EQ(messages(), (std::vector<std::string>{notice, notice, notice, notice}));
    EXPECT_FALSE(pages->lstKeyTermsA(0)->Visible());
}

} // namespace
