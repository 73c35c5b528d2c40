// The authoring outlines on the book window: each row of the hot-link list drawn on the window's
// page canvas in its colour, answer rows colouring their answer field's text instead.
#include "HotSpotFixture.h"

#include "app/TaggedControls.h"
#include "authoring/HotList.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/PagePanel.h"
#include "framework/driver/TestDriver.h"
#include "hotspots/AuthoringOutlines.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(OutlineColours, ByKindAndWhetherTheRowIsCurrent) {
    const struct {
        const char* kind;
        bool current;
        bool answer;
        fw::Color colour;
    } cases[] = {
        {"TXT", false, true, fw::Color::fromHex(0x000000)},
        {"txtb", true, true, fw::Color::fromHex(0xFF0000)},
        {"IPVB", false, false, fw::Color::rgb(1, 118, 16)},
        {"ipvb", true, false, fw::Color::rgb(53, 253, 79)},
        {"HOT", false, false, fw::Color::fromHex(0xFFFF00)},
        {"ISU", true, false, fw::Color::rgb(255, 0, 0)},
        {"", false, false, fw::Color::fromHex(0xFFFF00)},
    };
    for (const auto& c : cases) {
        const hotspots::RowMark mark = hotspots::rowMark(c.kind, c.current);
        EXPECT_EQ(mark.answer.has_value(), c.answer) << c.kind;
        EXPECT_EQ(mark.colour, c.colour) << c.kind;
    }
}

class AuthoringOutlines : public hotspottest::HotSpotFixture {
protected:
    void SetUp() override {
        HotSpotFixture::SetUp();
        ModGlobal::AuthModeFlag = true;
        load(12);
        auto page = *fw::Picture::create(500, 400);
        page.graphics().setForeColor(fw::Color::fromHex(0x336699));
        page.graphics().fillRect(0, 0, 500, 400);
        pages->Page()->setBackdrop(page);
        pages->Page()->setBounds(0, pages->Page()->Top(), 500, 400);
        pages->ppMenu()->setValue(1);
        pages->Show();
    }
    fw::ListBox& rows() { return *authoring::hotListIfOpen()->lbHot(); }
    void addRow(const std::string& kind, int left, int top, int width, int height) {
        rows().AddRow(std::vector<std::string>{fw::Str(rows().ListCount() + 1), kind, fw::Str(left),
                                               fw::Str(top), fw::Str(width), fw::Str(height),
                                               "link"});
    }
    // The bounding box of every pixel of each colour in the window's picture.
    std::map<std::uint32_t, fw::Rect> boxesByColour() {
        const std::string path = scratch->file("window.png");
        EXPECT_TRUE(fw::TestDriver::screenshot(*pages, path));
        const auto shot = fw::Picture::fromPngFile(path);
        std::map<std::uint32_t, fw::Rect> boxes;
        for (int y = 0; shot && y < shot->height(); ++y) {
            for (int x = 0; x < shot->width(); ++x) {
                const std::uint32_t colour = shot->pixel(x, y).hex();
                auto [at, added] = boxes.try_emplace(colour, fw::Rect{x, y, 1, 1});
                fw::Rect& r = at->second;
                if (!added) {
                    const int right = std::max(r.right(), x + 1);
                    const int bottom = std::max(r.bottom(), y + 1);
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.width = right - r.left;
                    r.height = bottom - r.top;
                }
            }
        }
        return boxes;
    }
};

TEST_F(AuthoringOutlines, EveryRowIsDrawnInItsColourAndTheCurrentOneHighlighted) {
    addRow("HOT", 10, 120, 100, 30);
    addRow("IPVB", 150, 120, 60, 41);
    addRow("TXT", 10, 300, 80, 18);
    addRow("isu", 300, 200, 51, 11);
    ModGlobal::CurHotSpot = 3;
    pages->txtAnswer(0)->setTextColor(fw::Color::fromHex(0x123456));
    pages->ARefreshAllRectangles();

    const auto boxes = boxesByColour();
    ASSERT_TRUE(boxes.count(0xFFFF00));
    ASSERT_TRUE(boxes.count(0x017610));
    ASSERT_TRUE(boxes.count(0xFF0000));
    EXPECT_EQ(boxes.at(0xFFFF00).width, 100);
    EXPECT_EQ(boxes.at(0xFFFF00).height, 30);
    EXPECT_EQ(boxes.at(0x017610).width, 60);
    EXPECT_EQ(boxes.at(0x017610).height, 41);
    EXPECT_EQ(boxes.at(0xFF0000).width, 51);
    EXPECT_EQ(boxes.at(0xFF0000).height, 11);
    // The outlines keep their places against each other.
    EXPECT_EQ(boxes.at(0x017610).left - boxes.at(0xFFFF00).left, 140);
    EXPECT_EQ(boxes.at(0xFF0000).top - boxes.at(0xFFFF00).top, 80);
    // The answer row draws no outline: its field's text turns black.
    EXPECT_EQ(pages->txtAnswer(0)->TextColor(), fw::Color::fromHex(0x000000));

    // Drawn again and again, an outline's faint fill does not thicken over the page.
    const auto inside = [&](const std::map<std::uint32_t, fw::Rect>& shot) {
        const fw::Rect yellow = shot.at(0xFFFF00);
        return std::make_pair(yellow.left + 50, yellow.top + 15);
    };
    const std::string once = scratch->file("once.png");
    fw::TestDriver::screenshot(*pages, once);
    for (int i = 0; i < 10; ++i)
        pages->ARefreshAllRectangles();
    const std::string again = scratch->file("again.png");
    fw::TestDriver::screenshot(*pages, again);
    const auto [x, y] = inside(boxes);
    EXPECT_EQ(fw::Picture::fromPngFile(again)->pixel(x, y),
              fw::Picture::fromPngFile(once)->pixel(x, y));
    EXPECT_NE(fw::Picture::fromPngFile(once)->pixel(x, y), fw::Color::fromHex(0xFFFFFF));

    // The page repaints: the outlines are gone until they are drawn again.
    pages->Page()->Refresh(true);
    EXPECT_FALSE(boxesByColour().count(0xFFFF00));
}

// An outline lying inside a later row's rectangle: both show, after every refresh, while a drag's
// band passes over them, and after the drag.
TEST_F(AuthoringOutlines, OutlinesInsideOthersStayThroughRefreshesAndDrags) {
    addRow("HOT", 150, 150, 50, 50);
    addRow("HOT", 100, 100, 300, 300);
    ModGlobal::CurHotSpot = -1;
    // The small outline's four sides, yellow under the faint fill of the large one.
    const auto smallOutlineShows = [this] {
        const std::string path = scratch->file("shot.png");
        EXPECT_TRUE(fw::TestDriver::screenshot(*pages, path));
        // The large outline's box places the page in the picture: its corner is (100, 100).
        const fw::Rect large = boxesByColour().at(0xFFFF00);
        const auto shot = fw::Picture::fromPngFile(path);
        const int x = large.left + 50, y = large.top + 50;
        for (const auto& [dx, dy] : {std::pair{0, 25}, {49, 25}, {25, 0}, {25, 49}}) {
            const fw::Color c = shot->pixel(x + dx, y + dy);
            if (c.red != 255 || c.green != 255 || c.blue > 0x40)
                return false;
        }
        return true;
    };
    pages->ARefreshAllRectangles();
    EXPECT_TRUE(smallOutlineShows());
    for (int i = 0; i < 5; ++i)
        pages->ARefreshAllRectangles();
    EXPECT_TRUE(smallOutlineShows());

    // A drag whose band covers both: the band in red, the outlines under it as they were.
    mouse->down = true;
    pages->Page_MouseDown(*pages->Page(), 120, 130);
    pages->Page_MouseMove(*pages->Page(), 250, 260);
    pages->Page_MouseMove(*pages->Page(), 420, 380);
    EXPECT_TRUE(smallOutlineShows());
    EXPECT_EQ(boxesByColour().at(0xFF0000).width, 300);
    EXPECT_EQ(boxesByColour().at(0xFF0000).height, 250);
    pages->ARefreshAllRectangles(); // the refresh timer during the drag
    EXPECT_TRUE(smallOutlineShows());
    EXPECT_TRUE(boxesByColour().count(0xFF0000));

    // Released, and the link editor cancelled: the band goes with the drag, the outlines stay.
    answerEditor([](authoring::GetLinkTPF&) {}, false);
    mouse->down = false;
    pages->tmrDrawHot_Action(*pages->tmrDrawHot());
    EXPECT_TRUE(editorOpened());
    EXPECT_EQ(rows().ListCount(), 2);
    EXPECT_FALSE(boxesByColour().count(0xFF0000));
    EXPECT_TRUE(smallOutlineShows());
}

TEST_F(AuthoringOutlines, AnswerRowsColourTheirFieldsQuestionByQuestion) {
    for (int i = 0; i < 21; ++i)
        addRow("TXT", 1, 1, 5, 5);
    addRow("txtc", 1, 1, 5, 5);
    ModGlobal::CurHotSpot = 21;
    for (int i = 0; i < 20; ++i)
        pages->txtAnswer(i)->setTextColor(fw::Color::fromHex(0x123456));
    pages->ARefreshAllRectangles();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(pages->txtAnswer(i)->TextColor(), fw::Color::fromHex(0x000000)) << i;
    EXPECT_EQ(pages->txtAnswerC(0)->TextColor(), fw::Color::fromHex(0xFF0000));
    // The 21st answer row of question A colours nothing and draws nothing.
    EXPECT_FALSE(boxesByColour().count(0xFFFF00));

    // Out of authoring mode nothing is drawn or coloured.
    ModGlobal::AuthModeFlag = false;
    addRow("HOT", 10, 20, 100, 30);
    ModGlobal::CurHotSpot = -1;
    pages->ARefreshAllRectangles();
    EXPECT_EQ(pages->txtAnswerC(0)->TextColor(), fw::Color::fromHex(0xFF0000));
    EXPECT_FALSE(boxesByColour().count(0xFFFF00));
}

} // namespace
