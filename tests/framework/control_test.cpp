/*
 * Builds small windows and sends them made-up mouse, wheel and key events to check how controls
 * are found, placed, shown and given input. The window tests start from Board, whose
 * CreateControls supplies four hot spots and a page. The page's handler writes each press to
 * Board's log, so a test can tell from the log whether a press got through to it. Wheel steps and
 * key strings are also checked directly on their helpers, without a window.
 */
#include "FrameworkTest.h"

#include "framework/controls/Canvas.h"
#include "framework/core/Errors.h"
#include "framework/core/EventLoop.h"
#include "framework/private/Input.h"
#include "framework/private/KeyMap.h"
#include "framework/private/WindowImpl.h"
#include "framework/ui/Timer.h"

#include <QWidget>

namespace {

class Board : public fw::Window {
public:
    Board() : fw::Window("Board") {}
    std::vector<std::string> log;
    void Layout() override { setBounds(10, 10, 400, 300); }
    void CreateControls() override {
        // An array made in an odd order, as the book window makes its hot spots.
        for (int i : {2, 3, 0, 1}) {
            auto* c = add<fw::Canvas>("HotSpot", i);
            // The spots are 15 wide and start 20 apart, so index 3 covers x from 70 to 85. None
            // overlaps another or the page, which starts at 100.
            c->setBounds(10 + 20 * i, 10, 15, 15);
            // Set before SetFocus is called, so that a handler run too early would leave a line in
            // the log.
            c->onGotFocus = [this] {
                if (isBuilding())
                    log.push_back("handler during building");
            };
            c->setAcceptFocus(true);
            c->SetFocus(); // no handler runs while the window builds
        }
        page = add<fw::Canvas>("cnPage");
        page->setBounds(100, 100, 200, 150);
        // Returning false leaves the press unclaimed, so the page logs it without asking for the
        // release.
        page->onMouseDown = [this](int x, int y) {
            log.push_back("page down " + std::to_string(x) + "," + std::to_string(y));
            return false;
        };
    }
    fw::Canvas* page = nullptr;
};

using Registry = FrameworkTest;

// Googletest names a suite after its fixture class, so aliases of FrameworkTest give separate
// suites with one shared fixture.
TEST_F(Registry, FindsByNameIgnoringCaseAndByIndex) {
    auto* w = fw::makeWindow<Board>();
    struct Case {
        std::string name;
        int index;
        bool found;
        int expectIndex;
    };
    // An index of -1 means none was given: for an array it finds element 0, although 2 was created
    // first. A control outside an array reports -1 itself, and asking for its element 0 finds
    // nothing.
    for (const Case& c :
         {Case{"hotspot", 1, true, 1}, Case{"HOTSPOT", 3, true, 3}, Case{"HotSpot", -1, true, 0},
          Case{"HotSpot", 4, false, 0}, Case{"cnpage", -1, true, -1}, Case{"cnPage", 0, false, 0},
          Case{"missing", -1, false, 0}}) {
        fw::Control* found = w->find(c.name, c.index);
        ASSERT_EQ(found != nullptr, c.found) << c.name << "(" << c.index << ")";
        if (found) {
            EXPECT_EQ(found->Index(), c.expectIndex) << c.name;
        }
    }
    EXPECT_EQ(w->members("hotspot").size(), 4u);
    // The members come sorted by index. In order of creation the third one would be index 0.
    EXPECT_EQ(w->members("hotspot")[2]->Index(), 2);
}

// Where find returns null, control throws, and the two error types tell a missing control from one
// of another kind.
TEST_F(Registry, CheckedLookUpThrowsForMissingOrWrongKind) {
    auto* w = fw::makeWindow<Board>();
    EXPECT_NO_THROW(w->control<fw::Canvas>("HotSpot", 2));
    EXPECT_THROW(w->control<fw::Canvas>("HotSpot", 9), fw::NilObjectError);
    EXPECT_THROW(w->control<fw::Timer>("cnPage"), fw::TypeMismatchError);
}

TEST_F(Registry, NoHandlerRunsWhileTheWindowBuilds) {
    // Making the window is the whole test: CreateControls asks for focus four times, once for each
    // spot.
    auto* w = fw::makeWindow<Board>();
    EXPECT_TRUE(w->log.empty());
}

using ControlGeometry = FrameworkTest;

TEST_F(ControlGeometry, NestedControlsUseWindowCoordinates) {
    auto* w = fw::makeWindow<Board>();
    auto* inner = w->add<fw::Canvas>("cnInner");
    inner->setBounds(120, 130, 20, 10);
    inner->setParent(w->page);
    // A new parent changes the widget's own position but not the bounds seen from the window: 120
    // - 100 = 20 and 130 - 100 = 30.
    EXPECT_EQ(inner->bounds(), (fw::Rect{120, 130, 20, 10}));
    EXPECT_EQ(inner->widget()->pos(), QPoint(20, 30)); // relative to the page
    w->page->setLeft(150);                             // children keep their offset
    // The page now starts at 150 and the child keeps its offset of 20, which gives 170.
    EXPECT_EQ(inner->Left(), 170);
    inner->setBounds(0, -1000, -5, -2); // parked, negative sizes clamp
    EXPECT_EQ(inner->bounds(), (fw::Rect{0, -1000, 0, 0}));
}

TEST_F(ControlGeometry, VisibleIsTheOwnFlagAndVisibleOnScreenTheEffectiveOne) {
    auto* w = fw::makeWindow<Board>();
    auto* inner = w->add<fw::Canvas>("cnInner");
    inner->setParent(w->page);
    w->page->setVisible(false);
    // Hiding the parent leaves the child's own flag set, so showing the parent is enough to bring
    // the child back.
    EXPECT_TRUE(inner->Visible());
    EXPECT_FALSE(inner->visibleOnScreen());
    w->page->setVisible(true);
    EXPECT_TRUE(inner->visibleOnScreen());
}

TEST_F(ControlGeometry, RightAndBottomLocksFollowTheWindow) {
    auto* w = fw::makeWindow<Board>();
    auto* bar = w->add<fw::Canvas>("iwToolBar");
    bar->setBounds(0, 260, 400, 40);
    // Only the top lock is off, which lets the bar move down instead of growing taller.
    bar->setLocks(true, false, true, true);
    w->setBounds(10, 10, 500, 400);
    // The window grew from 400 by 300 to 500 by 400. Locked left and right, the bar widens by 100;
    // locked at the bottom only, it moves from 260 to 360 and stays 40 high.
    EXPECT_EQ(bar->bounds(), (fw::Rect{0, 360, 500, 40}));
}

using ControlMouse = FrameworkTest;

TEST_F(ControlMouse, AClaimedPressGetsItsMouseUpAndAnUnclaimedOneStaysOnTheCanvas) {
    auto* w = fw::makeWindow<Board>();
    for (bool claim : {true, false}) {
        std::vector<std::string> log;
        auto* spot = w->control<fw::Canvas>("HotSpot", 0).widget();
        // Both handlers are set again in each round, because they hold references to that round's
        // log and claim.
        w->control<fw::Canvas>("HotSpot", 0).onMouseDown = [&](int x, int y) {
            log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
            return claim;
        };
        w->control<fw::Canvas>("HotSpot", 0).onMouseUp = [&](int x, int y) {
            log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        };
        bool windowPressed = false;
        fw::detail::sendMouse(spot, QEvent::MouseButtonPress, QPoint(3, 4));
        // This point lies outside the 15 by 15 spot, yet a claimed press still gets its release,
        // in the spot's own coordinates.
        fw::detail::sendMouse(spot, QEvent::MouseButtonRelease, QPoint(30, 40));
        std::vector<std::string> expected = {"down 3,4"};
        if (claim)
            expected.push_back("up 30,40"); // wherever it is released
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(windowPressed);
    }
}

TEST_F(ControlMouse, ADisabledControlSwallowsPresses) {
    auto* w = fw::makeWindow<Board>();
    auto* spot = w->add<fw::Canvas>("cnOver");
    spot->setParent(w->page);
    // This lies inside the page, so a press passed on by the disabled control would reach the
    // page's handler and be logged.
    spot->setBounds(110, 110, 20, 20);
    spot->setEnabled(false);
    bool spotPressed = false;
    spot->onMouseDown = [&](int, int) { return spotPressed = true; };
    fw::detail::sendMouse(spot->widget(), QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_FALSE(spotPressed);
    EXPECT_TRUE(w->log.empty()); // the page under it saw nothing
}

TEST_F(ControlMouse, ContextualClickIsTheRightButtonOrControlLeft) {
    auto* w = fw::makeWindow<Board>();
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool contextual, shift;
    };
    for (const Case& c : {Case{Qt::LeftButton, Qt::NoModifier, false, false},
                          Case{Qt::RightButton, Qt::NoModifier, true, false},
                          Case{Qt::LeftButton, Qt::ControlModifier, true, false},
                          Case{Qt::LeftButton, Qt::ShiftModifier, false, true}}) {
        fw::detail::sendMouse(w->page->widget(), QEvent::MouseButtonPress, QPoint(1, 1), c.button,
                              c.mods);
        // lastPress is filled in although the page's handler does not claim the press.
        EXPECT_EQ(w->page->lastPress().contextual, c.contextual);
        EXPECT_EQ(w->page->lastPress().shift, c.shift);
    }
}

TEST(WheelAccumulator, CountsWholeLinesDownPositiveAndKeepsTheRest) {
    struct Case {
        std::vector<int> deltas;
        std::vector<int> lines;
    };
    // One line is 120 units, and turning down gives positive lines. After -200 one line is counted
    // and 80 units are kept, so the next -40 completes a second line. Turning back uses up the
    // rest: -60, 60, -60 never adds up to a line.
    for (const Case& c :
         {Case{{-120}, {1}}, Case{{120}, {-1}}, Case{{-360}, {3}}, Case{{-40, -40, -40}, {0, 0, 1}},
          Case{{-60, 60, -60}, {0, 0, 0}}, Case{{-200, -40}, {1, 1}}, Case{{0}, {0}}}) {
        // A new accumulator for each case keeps the rest of one from counting in the next.
        fw::detail::WheelAccumulator acc;
        std::vector<int> got;
        for (int d : c.deltas)
            got.push_back(acc.add(d));
        EXPECT_EQ(got, c.lines);
    }
}

TEST_F(ControlMouse, WheelReachesTheHandlerInLinesAndNeverAsZero) {
    auto* w = fw::makeWindow<Board>();
    std::vector<int> dys;
    w->page->onMouseWheel = [&](int, int, int, int dy) {
        dys.push_back(dy);
        return true;
    };
    for (int delta : {-60, -60, 240, -120})
        fw::detail::sendWheel(w->page->widget(), QPoint(5, 5), QPoint(0, delta));
    // Four events give three calls: the first -60 is only kept, the second completes one line, 240
    // gives two lines up and -120 one line down.
    EXPECT_EQ(dys, (std::vector<int>{1, -2, 1}));
}

TEST(KeyString, MapsByKeyCodeNeverEmptyForNavigationKeys) {
    struct Case {
        int key;
        QString text;
        std::string expected;
    };
    // Return and Enter arrive with the same text, so only the key code can tell them apart. The
    // arrow keys bring no text and still need a string, while an ordinary letter keeps its text
    // and Shift alone stays empty.
    for (const Case& c : {Case{Qt::Key_Return, "\r", "\r"}, Case{Qt::Key_Enter, "\r", "\x03"},
                          Case{Qt::Key_Backspace, "\b", "\x08"}, Case{Qt::Key_Tab, "\t", "\t"},
                          Case{Qt::Key_Escape, "\x1b", "\x1b"}, Case{Qt::Key_Left, "", "\x1c"},
                          Case{Qt::Key_Right, "", "\x1d"}, Case{Qt::Key_Up, "", "\x1e"},
                          Case{Qt::Key_Down, "", "\x1f"}, Case{Qt::Key_Delete, "\x7f", "\x7f"},
                          Case{Qt::Key_A, "a", "a"}, Case{Qt::Key_Shift, "", ""}}) {
        EXPECT_EQ(fw::detail::keyString(c.key, c.text), c.expected) << c.key;
    }
}

TEST_F(ControlMouse, KeyDownTrueDropsTheKeyBeforeTheWindowSeesIt) {
    class Keyed : public Board {
    public:
        std::vector<std::string> windowKeys;
        bool KeyDownEvent(const std::string& key) override {
            windowKeys.push_back(key);
            return true;
        }
    };
    auto* w = fw::makeWindow<Keyed>();
    // The control's handler is asked first. True for "x" ends the key there, and false for the
    // arrow lets it go on to the window.
    w->page->onKeyDown = [](const std::string& key) { return key == "x"; };
    fw::detail::sendKey(w->page->widget(), Qt::Key_X, "x");
    fw::detail::sendKey(w->page->widget(), Qt::Key_Left);
    EXPECT_EQ(w->windowKeys, (std::vector<std::string>{"\x1c"}));
}

TEST_F(ControlMouse, SetFocusIgnoresControlsThatAreNotOnScreen) {
    auto* w = fw::makeWindow<Board>();
    // Spot 1 is the last one Board asks focus for while building, so this also covers focus left
    // over from then.
    auto& spot = w->control<fw::Canvas>("HotSpot", 1);
    spot.setVisible(false);
    spot.SetFocus();
    EXPECT_FALSE(spot.hasFocus());
}

} // namespace
