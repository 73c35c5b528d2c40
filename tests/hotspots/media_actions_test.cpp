// The hot spots that play a book's sounds and videos, each through a click on a hot spot over a
// stand-in for the book window: a sound on the page's hidden player, a video in the video window
// (from the book folder, a Documents copy or the desktop), and a video in a box over the page,
// placed by where the stand-in's page lies and scrolled into view. (The book window's own
// display of a box: tests/bookwindow/window_media_actions_test.cpp.)
#include "HotSpotHostTest.h"

#include "app/TaggedControls.h"
#include "book/TableCells.h"
#include "media/MediaControls.h"
#include "media/VideoWindow.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Slider.h"
#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/media/MoviePlayer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class MediaActions : public hotspottest::HotSpotHostTest {
public:
    void SetUp() override {
        HotSpotHostTest::SetUp();
        host->view.toolbarBottom = 24;
        host->view.toolbarHeight = 24;
        documents = fw::SpecialFolder::Documents()->absolutePath();
    }
    void TearDown() override {
        for (const char* name : {"intro.mov", "intro.avi", "clip.mov"})
            fs::remove(documents / name);
        HotSpotHostTest::TearDown();
    }
    const media::MediaControls& media() const { return window->mediaControls(); }
    fw::MoviePlayer& player() const { return *media().mp; }
    std::string bookPath(const std::string& name) const {
        return (appFolder / "Book" / name).string();
    }
    // Clicks a video hot spot and gives the movie the video window played ("" when none opened).
    std::string playedInWindow(const std::string& tag) {
        std::string movie;
        bool shown = false;
        const auto watch = closeWhenShown("Video", [&](fw::Window& window) {
            shown = true;
            // The window opens the movie once it shows.
            const fw::MoviePlayer& player = static_cast<media::Video&>(window).MP1();
            fw::pumpUntil([&player] { return player.hasMovie(); }, 3000);
            movie = player.moviePath();
        });
        clickHotSpot(tag);
        return shown ? movie : std::string("(no window)");
    }
    fs::path documents;
    const std::string tone = wavToneBytes(2000);
};

TEST_F(MediaActions, ASoundPlaysOnTheHiddenPlayerAfterTheClick) {
    put("wind.wav", wavToneBytes(300));
    put("theme.midi", "MThd");
    ModGlobal::VideoType = "mov"; // never changes a sound's name
    clickHotSpot("wind.wav");
    EXPECT_EQ(player().moviePath(), bookPath("wind.wav"));
    EXPECT_EQ(host->state.curPagename, "wind.wav");
    EXPECT_FALSE(player().Visible());
    EXPECT_EQ(player().Top(), host->state.HideMP);
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_EQ(window->MouseCursor(), fw::Cursor::Arrow);

    // The next click stops it; a MIDI file plays the same way.
    clickHotSpot("theme.midi");
    EXPECT_EQ(player().moviePath(), bookPath("theme.midi"));
    clickHotSpot("missing.mp3");
    EXPECT_FALSE(player().hasMovie());
    EXPECT_EQ(host->state.curPagename, "missing.mp3");
    EXPECT_TRUE(messages().empty());
}

TEST_F(MediaActions, AVideoPlaysInTheVideoWindowInTheBooksVideoType) {
    put("intro.mov", tone);
    put("intro.avi", tone);
    ModGlobal::VideoType = "mov";
    EXPECT_EQ(playedInWindow("intro.avi"), bookPath("intro.mov"));
    EXPECT_EQ(host->state.curPagename, "intro.mov");
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
    EXPECT_TRUE(hotSpot(0)->Enabled());

    // A project book plays the Tag's own file.
    ModGlobal::UseTPFConfig = true;
    EXPECT_EQ(playedInWindow("intro.avi"), bookPath("intro.avi"));
    // A file that is missing opens no window and says so.
    EXPECT_EQ(playedInWindow("other.avi"), "(no window)");
    EXPECT_EQ(messages(), Texts{"This video cannot be played: other.avi"});
}

TEST_F(MediaActions, TheReadersVideoOptionsChooseWhereItPlays) {
    put("intro.mov", tone);
    // Outside: the desktop's player; no window.
    ModGlobal::PlayVideoExternal = true;
    EXPECT_EQ(playedInWindow("intro.mov"), "(no window)");
    EXPECT_EQ(fakes->urlOpener->shown, (Texts{"file://" + bookPath("intro.mov")}));

    // From the hard disk (external too): a Documents copy in the window, listed once.
    ModGlobal::RunVideoFromHDFlag = true;
    const std::string copy = (documents / "intro.mov").string();
    EXPECT_EQ(playedInWindow("intro.mov"), copy);
    EXPECT_EQ(playedInWindow("intro.mov"), copy);
    EXPECT_EQ(readFileBytes(copy), tone);
    EXPECT_EQ(ModGlobal::DelVideoFiles, (Texts{copy}));

    // A file of that name the reader already had, of another length, is no copy of the video:
    // it is left as it stands, never listed, and the book's own video plays.
    fs::remove(copy);
    ModGlobal::DelVideoFiles.clear();
    std::ofstream(copy) << "the reader's own";
    EXPECT_EQ(playedInWindow("intro.mov"), bookPath("intro.mov"));
    EXPECT_EQ(readFileBytes(copy), "the reader's own");
    EXPECT_TRUE(ModGlobal::DelVideoFiles.empty());
    EXPECT_EQ(fakes->urlOpener->shown.size(), 1u);
}

class InPlaceVideo : public MediaActions {
public:
    void SetUp() override {
        MediaActions::SetUp();
        host->view.page = fw::Rect{21, 30, 800, 1040};
        host->view.scrollValue = 0;
        put("clip.ipv", "IPV|40|60|200|150|clip.mov|\r\nIPV|1|2|3|4|other.mov|");
        put("clip.mov", tone);
        book::TableCellsOf<fw::ListBox> info(*media().lbVidInfo);
        book::appendFieldsRow(info, {"clip.mp4", "38.5"});
        book::appendFieldsRow(info, {"CLIP.mov", "52"});
        book::appendFieldsRow(info, {"front.mov", "12"});
        ModGlobal::ShowVideoController = true;
    }
    // Record row `r` as the page's record table shows it: its first six fields.
    Texts row(std::size_t r) const {
        Texts cells = host->recordRows.at(r);
        cells.resize(6);
        return cells;
    }
};

TEST_F(InPlaceVideo, TheVideoPlaysOverTheBoxWithTheStripUnderIt) {
    clickHotSpot("clip.ipv");
    EXPECT_EQ(player().moviePath(), bookPath("clip.mov"));
    EXPECT_TRUE(player().Visible());
    EXPECT_EQ(player().bounds(), (fw::Rect{61, 90, 200, 166}));
    EXPECT_EQ(media().cnVideoControls->Left(), 61);
    EXPECT_EQ(media().cnVideoControls->Top(), 246);
    // By names without their extension, the last matching row.
    EXPECT_EQ(media().slMovie->Maximum(), 52);
    EXPECT_EQ(host->recordRows.size(), 2u);
    EXPECT_EQ(row(0), (Texts{"IPV", "40", "60", "200", "150", "clip.mov"}));
    EXPECT_EQ(row(1), (Texts{"IPV", "1", "2", "3", "4", "other.mov"}));
    EXPECT_EQ(host->state.curPagename, "clip.mov");
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
    EXPECT_TRUE(messages().empty());
}

TEST_F(InPlaceVideo, ABoxAboveTheViewIsScrolledIntoItBeforeTheMoviePlays) {
    host->view.scrollValue = 50; // the page canvas at 30 when scrolled to 50
    clickHotSpot("clip.ipv");
    // 60 less the tool bar's 24 lies above 50: the page scrolls to 36, and moves 14 down.
    EXPECT_EQ(host->view.scrollValue, 36);
    EXPECT_EQ(host->view.page->top, 44);
    EXPECT_EQ(player().Top(), 60 + host->view.page->top);
    EXPECT_EQ(media().cnVideoControls->Top(), player().Top() + 156); // the strip follows it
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
    media().slMovie->setMaximum(7);
    clickHotSpot("clip.ipv");
    const std::string copy = (documents / "clip.mov").string();
    EXPECT_EQ(player().moviePath(), copy);
    EXPECT_EQ(ModGlobal::DelVideoFiles, (Texts{copy}));
    EXPECT_EQ(media().slMovie->Maximum(), 52);

    // Outside alone: the desktop plays it and the player stays hidden and empty.
    ModGlobal::RunVideoFromHDFlag = false;
    ModGlobal::PlayVideoExternal = true;
    clickHotSpot("clip.ipv");
    EXPECT_EQ(fakes->urlOpener->shown, (Texts{"file://" + bookPath("clip.mov")}));
    EXPECT_FALSE(player().hasMovie());
    EXPECT_FALSE(player().Visible());
}

TEST_F(InPlaceVideo, AVideoThePlayerCannotDecodeSaysSo) {
    put("broken.ipv", "IPV|40|60|200|150|broken.mov|");
    put("broken.mov", std::string(4096, 'x'));
    clickHotSpot("broken.ipv");
    fw::pumpUntil([this] { return !messages().empty(); }, 15000);
    EXPECT_EQ(messages(), Texts{"This video cannot be played: broken.mov"});
    EXPECT_FALSE(player().hasMovie());
}

// A video box up to the largest extent a window can show plays; one past it, or far past it,
// or a box beyond any page, says so and plays nothing.
TEST_F(InPlaceVideo, ABoxLargerThanAWindowCanShowSaysSo) {
    const std::string damaged = "This video cannot be played: its box file clip.ipv is damaged (";
    struct Case {
        std::string box;
        std::optional<fw::Rect> player; // where the player goes, or nothing
        std::string message;
    };
    std::vector<Case> cases = {
        {"IPV|40|60|8192|150|clip.mov|", fw::Rect{61, 90, 8192, 166}, ""},
        {"IPV|-8192|60|200|150|clip.mov|", fw::Rect{-8171, 90, 200, 166}, ""},
    };
    for (const hotspottest::OversizeBox& box : hotspottest::oversizeBoxes())
        cases.push_back(
            {"IPV|" + box.fields + "|clip.mov|", std::nullopt, damaged + box.problem + ")."});
    for (const auto& c : cases) {
        put("clip.ipv", c.box);
        fakes->messageBoxes->shown.clear();
        host->recordRows.clear();
        clickHotSpot("clip.ipv");
        if (c.player) {
            EXPECT_EQ(player().bounds(), *c.player) << c.box;
            EXPECT_EQ(player().moviePath(), bookPath("clip.mov")) << c.box;
            EXPECT_TRUE(messages().empty()) << c.box;
        } else {
            EXPECT_EQ(messages(), Texts{c.message}) << c.box;
            EXPECT_FALSE(player().hasMovie()) << c.box;
            EXPECT_FALSE(player().Visible()) << c.box;
            EXPECT_TRUE(host->recordRows.empty()) << c.box;
        }
    }
}

TEST_F(InPlaceVideo, AMissingBoxOrVideoSaysItCannotBePlayed) {
    clickHotSpot("gone.ipv");
    EXPECT_EQ(host->recordRows.size(), 0u);
    EXPECT_EQ(host->state.curPagename, "gone.ipv");
    put("novideo.ipv", "IPV|40|60|200|150|absent.mov|");
    clickHotSpot("novideo.ipv");
    EXPECT_EQ(host->recordRows.size(), 1u);
    put("wrongkind.ipv", "IPV|40|60|200|150|clip.mov.txt|");
    clickHotSpot("wrongkind.ipv");
    put("outside.ipv", "IPV|40|60|200|150|../clip.mov|");
    clickHotSpot("outside.ipv");
    put("empty.ipv", "");
    clickHotSpot("empty.ipv");
    // A name of a megabyte is shown by its start and end.
    put("huge.ipv", "IPV|40|60|200|150|" + std::string(1'000'000, 'v') + ".mov|");
    clickHotSpot("huge.ipv");
    EXPECT_EQ(host->recordRows.size(), 1u);
    EXPECT_FALSE(player().hasMovie());
    EXPECT_FALSE(player().Visible());
    const std::string cannot = "This video cannot be played: ";
    EXPECT_EQ(messages(),
              (Texts{cannot + "gone.ipv", cannot + "absent.mov", cannot + "clip.mov.txt",
                     cannot + "../clip.mov", cannot + "empty.ipv",
                     cannot + std::string(51, 'v') + "..." + std::string(22, 'v') + ".mov"}));
    EXPECT_TRUE(hotSpot(0)->Enabled());
}

} // namespace
