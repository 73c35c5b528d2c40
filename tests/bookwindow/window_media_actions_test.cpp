// The book window's side of the hot spots that play videos: a video in a box over the window's
// page, through a click on a hot spot of the window or the window's own display of a box, placed
// by the window's page canvas and scroll bar, its strip and slider and the page's record table the
// window's own.
#include "support/HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "book/TableCells.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/files/StandardFolders.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class WindowMediaActions : public hotspottest::HotSpotFixture {
public:
    void SetUp() override {
        HotSpotFixture::SetUp();
        pages->buttonbar()->setBounds(0, 0, 652, 24);
        documents = fw::SpecialFolder::Documents()->absolutePath();
    }
    void TearDown() override {
        for (const char* name : {"intro.mov", "intro.avi", "clip.mov"})
            fs::remove(documents / name);
        HotSpotFixture::TearDown();
    }
    fw::MoviePlayer& player() const { return *pages->mp(); }
    std::string bookPath(const std::string& name) const {
        return (appFolder / "Book" / name).string();
    }
    fs::path documents;
    const std::string tone = wavToneBytes(2000);
};

class InPlaceVideo : public WindowMediaActions {
public:
    void SetUp() override {
        WindowMediaActions::SetUp();
        pages->Page()->setBounds(21, 30, 800, 1040);
        fw::ScrollBar* scroll = pages->VScroll();
        scroll->setMaximum(1000);
        scroll->setValue(0);
        put("clip.ipv", "IPV|40|60|200|150|clip.mov|\r\nIPV|1|2|3|4|other.mov|");
        put("clip.mov", tone);
        book::TableCellsOf<fw::ListBox> info(*pages->lbVidInfo());
        book::appendFieldsRow(info, {"clip.mp4", "38.5"});
        book::appendFieldsRow(info, {"CLIP.mov", "52"});
        book::appendFieldsRow(info, {"front.mov", "12"});
        ModGlobal::ShowVideoController = true;
    }
    std::vector<std::string> row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < 6; ++c)
            cells.push_back(pages->lbDat()->Cell(r, c));
        return cells;
    }
};

TEST_F(InPlaceVideo, TheVideoPlaysOverTheBoxWithTheStripUnderIt) {
    clickHotSpot("clip.ipv");
    EXPECT_EQ(player().moviePath(), bookPath("clip.mov"));
    EXPECT_TRUE(player().Visible());
    EXPECT_EQ(player().bounds(), (fw::Rect{61, 90, 200, 166}));
    EXPECT_EQ(pages->cnVideoControls()->Left(), 61);
    EXPECT_EQ(pages->cnVideoControls()->Top(), 246);
    // By names without their extension, the last matching row.
    EXPECT_EQ(pages->slMovie()->Maximum(), 52);
    EXPECT_EQ(pages->lbDat()->ListCount(), 2);
    EXPECT_EQ(row(0), (Texts{"IPV", "40", "60", "200", "150", "clip.mov"}));
    EXPECT_EQ(row(1), (Texts{"IPV", "1", "2", "3", "4", "other.mov"}));
    EXPECT_EQ(pages->curPagename, "clip.mov");
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
    EXPECT_TRUE(messages().empty());
}

TEST_F(InPlaceVideo, ABoxAboveTheViewIsScrolledIntoItBeforeTheMoviePlays) {
    pages->VScroll()->setValue(50);
    clickHotSpot("clip.ipv");
    // 60 less the tool bar's 24 lies above 50: the page scrolls to 36.
    EXPECT_EQ(pages->VScroll()->Value(), 36);
    EXPECT_EQ(player().Top(), 60 + pages->Page()->Top());
    EXPECT_EQ(player().moviePath(), bookPath("clip.mov"));
    EXPECT_TRUE(player().Visible());
}

TEST_F(InPlaceVideo, TheBooksVideoTypeAndTheReadersOptionsApply) {
    put("intro.ipv", "IPV|40|60|200|150|ignored.avi|");
    put("intro.mov", tone);
    ModGlobal::VideoType = "mov";
    clickHotSpot("intro.ipv");
    EXPECT_EQ(player().moviePath(), bookPath("intro.mov"));
    ModGlobal::VideoType.clear();

    // From the hard disk: the Documents copy, matched on whole names (clip.mov only).
    ModGlobal::RunVideoFromHDFlag = true;
    pages->slMovie()->setMaximum(7);
    clickHotSpot("clip.ipv");
    const std::string copy = (documents / "clip.mov").string();
    EXPECT_EQ(player().moviePath(), copy);
    EXPECT_EQ(ModGlobal::DelVideoFiles, (Texts{copy}));
    EXPECT_EQ(pages->slMovie()->Maximum(), 52);

    // Outside alone: the desktop plays it and the player stays hidden and empty.
    ModGlobal::RunVideoFromHDFlag = false;
    ModGlobal::PlayVideoExternal = true;
    clickHotSpot("clip.ipv");
    EXPECT_EQ(fakes->urlOpener->shown, (Texts{"file://" + bookPath("clip.mov")}));
    EXPECT_FALSE(player().hasMovie());
    EXPECT_FALSE(player().Visible());
}

TEST_F(InPlaceVideo, TheBookWindowShowsABoxOnItsOwnAfterStoppingWhatPlays) {
    put("wind.wav", tone);
    clickHotSpot("wind.wav");
    ASSERT_EQ(player().moviePath(), bookPath("wind.wav"));
    pages->DisplayIPVideo("clip.ipv");
    EXPECT_EQ(player().moviePath(), bookPath("clip.mov"));
    EXPECT_EQ(player().bounds(), (fw::Rect{61, 90, 200, 166}));
    EXPECT_EQ(pages->cnVideoControls()->Top(), 246);
    EXPECT_TRUE(player().isPlaying() || player().hasMovie());

    // An empty box file of a published book with a video type: the video named after the box
    // plays at the page's origin, no wider than nothing, the strip's band high.
    put("empty.ipv", "");
    put("empty.mov", tone);
    ModGlobal::VideoType = "mov";
    pages->DisplayIPVideo("empty.ipv");
    EXPECT_EQ(row(0), (Texts{"", "", "", "", "", ""}));
    EXPECT_EQ(player().moviePath(), bookPath("empty.mov"));
    EXPECT_EQ(player().bounds(), (fw::Rect{21, 30, 0, 16}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(InPlaceVideo, AVideoThePlayerCannotDecodeSaysSo) {
    put("broken.ipv", "IPV|40|60|200|150|broken.mov|");
    put("broken.mov", std::string(4096, 'x'));
    clickHotSpot("broken.ipv");
    fw::pumpUntil([this] { return !messages().empty(); }, 15000);
    EXPECT_EQ(messages(), Texts{"This video cannot be played: broken.mov"});
    EXPECT_FALSE(player().hasMovie());
}

TEST_F(InPlaceVideo, AMissingBoxOrVideoSaysItCannotBePlayed) {
    clickHotSpot("gone.ipv");
    EXPECT_EQ(pages->lbDat()->ListCount(), 0);
    EXPECT_EQ(pages->curPagename, "gone.ipv");
    put("novideo.ipv", "IPV|40|60|200|150|absent.mov|");
    clickHotSpot("novideo.ipv");
    EXPECT_EQ(pages->lbDat()->ListCount(), 1);
    put("wrongkind.ipv", "IPV|40|60|200|150|clip.mov.txt|");
    clickHotSpot("wrongkind.ipv");
    put("outside.ipv", "IPV|40|60|200|150|../clip.mov|");
    clickHotSpot("outside.ipv");
    put("empty.ipv", "");
    clickHotSpot("empty.ipv");
    // A name of a megabyte is shown by its start and end.
    put("huge.ipv", "IPV|40|60|200|150|" + std::string(1'000'000, 'v') + ".mov|");
    clickHotSpot("huge.ipv");
    EXPECT_EQ(pages->lbDat()->ListCount(), 1);
    EXPECT_FALSE(player().hasMovie());
    EXPECT_FALSE(player().Visible());
    const std::string cannot = "This video cannot be played: ";
    EXPECT_EQ(messages(),
              (Texts{cannot + "gone.ipv", cannot + "absent.mov", cannot + "clip.mov.txt",
                     cannot + "../clip.mov", cannot + "empty.ipv",
                     cannot + std::string(51, 'v') + "..." + std::string(22, 'v') + ".mov"}));
    EXPECT_TRUE(pages->HotSpot(0)->Enabled());
}

} // namespace
