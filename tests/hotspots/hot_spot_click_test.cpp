// A click on a hot spot: the guards in their order, the hand-over to the action of each type,
// the unsupported-type message, the common exit, and clicks that nest inside a running action;
// over a stand-in for the book window.
#include "HotSpotHostTest.h"

#include "app/TaggedControls.h"
#include "hotspots/HotSpotClick.h"

#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hotspots::HotLinkAction;

// What the book window looked like when an action was handed a click.
struct Handed {
    HotLinkAction action;
    std::string tag;
    bool spotEnabled;
    std::string buttonInUse;
    int focus;
    fw::Cursor cursor;
};

class RecordingActions : public hotspots::HotSpotActions {
public:
    void perform(HotLinkAction action, StaticTextTag& spot, const std::string& tag) override {
        handed.push_back({action, tag, spot.Enabled(), ModGlobal::ButtonInUse,
                          ModGlobal::CurFocusControl, window->MouseCursor()});
        if (during)
            during(spot);
    }
    const fw::Window* window = nullptr;
    std::vector<Handed> handed;
    std::function<void(StaticTextTag&)> during;
};

class HotSpotClick : public hotspottest::HotSpotHostTest {
public:
    void SetUp() override {
        HotSpotHostTest::SetUp();
        actions.window = window;
        // The tool bar from 0 to 24.
        host->view.toolbarBottom = 24;
        host->view.toolbarHeight = 24;
        for (int i = 0; i < 3; ++i) {
            StaticTextTag* spot = hotSpot(i);
            spot->setBounds(60, 10 + 40 * i, 200, 36);
            spot->setVisible(true);
            spot->setEnabled(true);
        }
    }
    // Releases the button at `y` within hot spot `index` whose Tag is `tag`.
    void click(int index, const std::string& tag, int y = 10) {
        StaticTextTag* spot = hotSpot(index);
        spot->setTag(tag);
        hotspots::HotSpot_MouseUp(*host, *spot, y, actions);
    }
    // The media stop ran: it switches the clip timer off.
    void startClipTimer() { window->mediaControls().ClipTimer->setEnabled(true); }
    bool mediaStopped() const { return !window->mediaControls().ClipTimer->Enabled(); }

    RecordingActions actions;
};

TEST_F(HotSpotClick, TheGuardsStopAClickInTheirOrder) {
    struct Case {
        const char* why;
        std::function<void()> arrange;
        const char* tag;
        int y;
        bool mediaStop;
    };
    const Case cases[] = {
        {"authoring mode", [] { ModGlobal::AuthModeFlag = true; }, "Troposphere.DEF", 10, false},
        // Hot spot 0 lies at 10: 10 + 13 is under the bar's bottom edge 24.
        {"released under the tool bar", [] {}, "Troposphere.DEF", 13, true},
        {"a page jump loads its page", [] { ModGlobal::BusyFlag = true; }, "Troposphere.DEF", 20,
         true},
        {"the same target runs", [] { ModGlobal::ButtonInUse = "troposphere.def"; },
         "Troposphere.DEF", 20, true},
        {"an empty Tag while nothing runs", [] {}, "", 20, true},
    };
    for (const Case& c : cases) {
        ModGlobal::AuthModeFlag = false;
        ModGlobal::BusyFlag = false;
        ModGlobal::ButtonInUse.clear();
        ModGlobal::CurFocusControl = 45;
        startClipTimer();
        c.arrange();
        click(0, c.tag, c.y);
        EXPECT_TRUE(actions.handed.empty()) << c.why;
        EXPECT_EQ(mediaStopped(), c.mediaStop) << c.why;
        // A refused click leaves the hot spot usable.
        EXPECT_TRUE(hotSpot(0)->Enabled()) << c.why;
        EXPECT_EQ(ModGlobal::CurFocusControl, c.mediaStop ? 0 : 45) << c.why;
    }
    EXPECT_TRUE(messages().empty());
    // A release exactly on the bar's bottom edge goes on, and so does a Tag other than the
    // check button's that was pressed last.
    ModGlobal::ButtonInUse = "WXC101 Check Your Understanding A";
    click(0, "Troposphere.DEF", 14);
    ASSERT_EQ(actions.handed.size(), 1u);
    EXPECT_EQ(actions.handed[0].action, HotLinkAction::Definition);
}

TEST_F(HotSpotClick, EveryTypeReachesItsActionWithTheClickClaimed) {
    const std::vector<std::pair<std::string, HotLinkAction>> targets = {
        {"Wind.DEF", HotLinkAction::Definition},
        {"help.htm", HotLinkAction::HtmlPage},
        {"https://www.example.org/a.b.Web", HotLinkAction::WebLink},
        {"dew point.WRF", HotLinkAction::WordReference},
        {"Hello.msg", HotLinkAction::Message},
        {"lab3.KVS", HotLinkAction::MediaPackage},
        {"fronts.SWF", HotLinkAction::MediaPackage},
        {"cells.lab", HotLinkAction::Lab},
        {"clip.ipv", HotLinkAction::InPlaceVideo},
        {"clip.avi", HotLinkAction::VideoWindow},
        {"clip.wmv", HotLinkAction::VideoWindow},
        {"clip.MOV", HotLinkAction::VideoWindow},
        {"clip.m4v", HotLinkAction::VideoWindow},
        {"clip.mp4", HotLinkAction::VideoWindow},
        {"show.ips", HotLinkAction::InPlaceShow},
        {"p27radar.ipw", HotLinkAction::InPlaceWeb},
        {"2-11.PAG", HotLinkAction::PageJump},
        {"PRE-chap2.qiz", HotLinkAction::Quiz},
        {"chap2.qz2", HotLinkAction::EncipheredQuiz},
        {"wind.wav", HotLinkAction::Sound},
        {"wind.wma", HotLinkAction::Sound},
        {"wind.mp3", HotLinkAction::Sound},
        {"theme.mid", HotLinkAction::Midi},
        {"theme.midi", HotLinkAction::Midi},
        {"notes.txt.CPY", HotLinkAction::Copy},
    };
    window->setMouseCursor(fw::Cursor::Finger);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ModGlobal::CurFocusControl = 21;
        click(static_cast<int>(i % 3), targets[i].first, 20);
        ASSERT_EQ(actions.handed.size(), i + 1) << targets[i].first;
        const Handed& handed = actions.handed.back();
        EXPECT_EQ(handed.action, targets[i].second) << targets[i].first;
        EXPECT_EQ(handed.tag, targets[i].first);
        EXPECT_FALSE(handed.spotEnabled);
        EXPECT_EQ(handed.buttonInUse, targets[i].first);
        EXPECT_EQ(handed.focus, 0);
        EXPECT_EQ(handed.cursor, fw::Cursor::Wait);
        // The common exit.
        EXPECT_EQ(window->MouseCursor(), fw::Cursor::Arrow);
        EXPECT_TRUE(hotSpot(static_cast<int>(i % 3))->Enabled());
        EXPECT_EQ(ModGlobal::ButtonInUse, "");
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(HotSpotClick, ATypeWithoutAnActionSaysSoInItsOwnLetters) {
    click(0, "glossary.html", 20);
    click(1, "notes.Txt", 20);
    EXPECT_TRUE(actions.handed.empty());
    EXPECT_EQ(messages(), (std::vector<std::string>{"Unsupported hotspot type: tml",
                                                    "Unsupported hotspot type: Txt"}));
    EXPECT_EQ(ModGlobal::ButtonInUse, "");
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_TRUE(hotSpot(1)->Enabled());
    EXPECT_EQ(window->MouseCursor(), fw::Cursor::Arrow);
}

TEST_F(HotSpotClick, ClicksOnOtherTargetsNestInsideARunningAction) {
    std::vector<std::string> inUseAfterNested;
    actions.during = [&](StaticTextTag& spot) {
        if (spot.Tag() != "Wind.DEF")
            return;
        // The same target on another hot spot is refused; another target runs whole.
        click(1, "wind.def", 20);
        click(2, "Front.DEF", 20);
        inUseAfterNested.push_back(ModGlobal::ButtonInUse);
        EXPECT_FALSE(spot.Enabled());
    };
    click(0, "Wind.DEF", 20);
    ASSERT_EQ(actions.handed.size(), 2u);
    EXPECT_EQ(actions.handed[0].tag, "Wind.DEF");
    EXPECT_EQ(actions.handed[1].tag, "Front.DEF");
    EXPECT_EQ(actions.handed[1].buttonInUse, "Front.DEF");
    // The nested click's exit emptied the marker while the first action still ran.
    EXPECT_EQ(inUseAfterNested, (std::vector<std::string>{""}));
    EXPECT_TRUE(hotSpot(0)->Enabled());
    EXPECT_TRUE(hotSpot(1)->Enabled());
    EXPECT_TRUE(hotSpot(2)->Enabled());
}

} // namespace
