// The book window's side of the hot spots that play videos: the window's own display of a video in
// a box over its page, which first stops what plays, placed by the window's page canvas, its strip
// and the page's record table the window's own. (A click on a box's hot spot, over a stand-in for
// the window: tests/hotspots/media_actions_test.cpp.)
#include "HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "book/TableCells.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class InPlaceVideo : public hotspottest::HotSpotFixture {
public:
    void SetUp() override {
        HotSpotFixture::SetUp();
        pages->buttonbar()->setBounds(0, 0, 652, 24);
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
    fw::MoviePlayer& player() const { return *pages->mp(); }
    std::string bookPath(const std::string& name) const {
        return (appFolder / "Book" / name).string();
    }
    std::vector<std::string> row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < 6; ++c)
            cells.push_back(pages->lbDat()->Cell(r, c));
        return cells;
    }
    const std::string tone = wavToneBytes(2000);
};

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

} // namespace
