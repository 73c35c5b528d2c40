/*
 * Drives real windows and controls through the framework's public calls and checks the result both
 * there and in the Qt widgets beneath. Small window classes override events to record what
 * happened; makeWindow or Implicit builds them, and the tests then close, resize, draw or focus.
 * Much of the behaviour arrives through the event loop, so doEvents or pumpUntil has to run
 * between an action and a check that depends on it. Drawing is judged by grabbing a widget into an
 * image and reading pixels. The four suite names are aliases of one fixture, so they group the
 * tests without changing their setup.
 */
#include "FrameworkTest.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ScrollBar.h"
#include "framework/core/Errors.h"
#include "framework/core/EventLoop.h"
#include "framework/private/WindowImpl.h"
#include "framework/ui/Implicit.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace {

class Sized : public fw::Window {
public:
    Sized() : fw::Window("Sized") {}
    int resized = 0;
    int opens = 0;
    std::vector<std::string> log;
    // Runs as part of makeWindow, so tests find the window at these bounds straight away, and this
    // first sizing must not count as a resize.
    void Layout() override { setBounds(100, 120, 400, 300); }
    void OpenEvent() override { ++opens; }
    void ResizedEvent() override { ++resized; }
};

using WindowGeometry = FrameworkTest;

TEST_F(WindowGeometry, IsTheContentAreaEvenWithAMenuBar) {
    fw::menuBar().Append("FileMenu", "&File")->Append("FileQuit", "&Quit");
    auto* w = fw::makeWindow<Sized>();
    w->setHasMenuBar(true);
    EXPECT_EQ(w->bounds(), (fw::Rect{100, 120, 400, 300}));
    w->setBounds(50, 60, 500, 350);
    EXPECT_EQ(w->bounds(), (fw::Rect{50, 60, 500, 350}));
    // The bar must have a real height, or the last check would pass with a bar that takes no room.
    // The Qt widget holds bar and content together: with a bar of 20, a content height of 350
    // makes the widget 370 high.
    const int bar = w->impl()->widget->menuBarHeight();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(w->impl()->widget->height(), 350 + bar);
}

TEST_F(WindowGeometry, ACodeResizeRaisesResizedOnceAndLimitsHold) {
    auto* w = fw::makeWindow<Sized>();
    EXPECT_EQ(w->resized, 0); // building is not resizing
    w->setWidth(450);
    // The wait leaves time for a late event as well as for a wrongly repeated one, so a count of
    // exactly one rules out both.
    fw::doEvents(150);
    EXPECT_EQ(w->resized, 1);
    // Out-of-range sizes are clamped, not refused: a width of 10 becomes 64, and once the maximum
    // is 3000 a height of 5000 becomes 3000.
    w->setWidth(10);
    EXPECT_EQ(w->Width(), 64);
    w->setMaxSize(3000, 3000);
    w->setHeight(5000);
    EXPECT_EQ(w->Height(), 3000);
}

TEST_F(WindowGeometry, MainScreenPlacementCentresInTheAvailableArea) {
    auto screen = std::make_shared<fw::FakeScreen>();
    screen->availableRect = {0, 20, 1000, 700};
    // The fake screen must be in place before makeWindow, because Layout asks for the placement
    // while the window is being built.
    fw::services().setScreen(screen);
    class Centred : public fw::Window {
    public:
        Centred() : fw::Window("Centred") {}
        void Layout() override {
            setBounds(0, 0, 200, 100);
            setPlacement(fw::Placement::MainScreen);
        }
    };
    auto* w = fw::makeWindow<Centred>();
    // The available area's own offset counts: left is 0 + (1000 - 200) / 2 = 400 and top is 20 +
    // (700 - 100) / 2 = 320. The 0, 0 given to setBounds is overridden, while its size is kept.
    EXPECT_EQ(w->Left(), 400);
    EXPECT_EQ(w->Top(), 320);
}

// The implicit instance: built on the first reference, returned while it builds and while it
// closes, gone after.
class Book : public fw::Window {
public:
    Book() : fw::Window("Book") {}
    Book* seenInOpen = nullptr;
    Book* seenInClose = nullptr;
    // Runs while the outer get() has not returned yet. If get() built anew here, the new window's
    // OpenEvent would ask again, without end.
    void OpenEvent() override { seenInOpen = &fw::Implicit<Book>::get(); }
    void CloseEvent() override { seenInClose = fw::Implicit<Book>::ifOpen(); }
};

class Note : public fw::Window {
public:
    Note() : fw::Window("Note", fw::Frame::MovableModal) {}
};

using ImplicitInstance = FrameworkTest;

TEST_F(ImplicitInstance, IsTheSameWindowDuringOpenAndClose) {
    EXPECT_EQ(fw::Implicit<Book>::ifOpen(), nullptr);
    Book& b = fw::Implicit<Book>::get();
    EXPECT_EQ(b.seenInOpen, &b);
    EXPECT_EQ(&fw::Implicit<Book>::get(), &b);
    b.Close();
    // The reference is still read after Close: closing stops Implicit from handing the window out,
    // but does not destroy the object at once.
    EXPECT_EQ(b.seenInClose, &b);
    EXPECT_EQ(fw::Implicit<Book>::ifOpen(), nullptr);
}

// A closed window is never handed out: the next reference builds a fresh one, which opens again.
TEST_F(ImplicitInstance, AfterCloseTheNextReferenceBuildsAFreshWindow) {
    // The second round starts from a window that was itself a replacement, so rebuilding has to
    // work repeatedly and not just once.
    for (int round = 0; round < 2; ++round) {
        Book& first = fw::Implicit<Book>::get();
        first.Close();
        EXPECT_EQ(fw::Implicit<Book>::ifOpen(), nullptr);
        Book& second = fw::Implicit<Book>::get();
        EXPECT_FALSE(second.isClosed());
        // Set only by the new window's own OpenEvent, so this shows that the replacement really
        // opened.
        EXPECT_EQ(second.seenInOpen, &second);
        EXPECT_EQ(fw::Implicit<Book>::ifOpen(), &second);
        second.Close();
    }
    Note& note = fw::Implicit<Note>::get();
    note.Close();
    EXPECT_FALSE(fw::Implicit<Note>::get().isClosed());
}

// A window made for someone: the opener's argument reaches the constructor, before Open runs.
class Addressed : public fw::Window {
public:
    // The default lets get() build the window without arguments as well.
    explicit Addressed(std::string to = "nobody")
        : fw::Window("Addressed", fw::Frame::MovableModal), to_(std::move(to)) {}
    std::string seenInOpen;
    // Needs the constructor to have finished: during the base constructor to_ does not exist yet,
    // and a virtual call would not reach this override.
    void OpenEvent() override { seenInOpen = to_; }

private:
    std::string to_;
};

TEST_F(ImplicitInstance, BuildsWithTheArgumentsAndHandsAnOpenWindowBackAsItIs) {
    Addressed& first = fw::Implicit<Addressed>::get(std::string("reader"));
    EXPECT_EQ(first.seenInOpen, "reader");
    // Open: the same window, whatever the arguments.
    EXPECT_EQ(&fw::Implicit<Addressed>::get(std::string("author")), &first);
    // Asking without arguments does not fall back to "nobody" while a window is open; arguments
    // matter only when one is built.
    EXPECT_EQ(&fw::Implicit<Addressed>::get(), &first);
    EXPECT_EQ(first.seenInOpen, "reader");
    first.Close();
    EXPECT_EQ(fw::Implicit<Addressed>::get(std::string("author")).seenInOpen, "author");
    // Without this close the next get() would hand back the "author" window instead of building
    // one with the default.
    fw::Implicit<Addressed>::closeIfOpen();
    EXPECT_EQ(fw::Implicit<Addressed>::get().seenInOpen, "nobody");
}

TEST_F(ImplicitInstance, CloseIfOpenNeverBuilds) {
    fw::Implicit<Note>::closeIfOpen();
    EXPECT_EQ(fw::Implicit<Note>::ifOpen(), nullptr);
    // Checks the framework's own list too, which would show a window that was built but not
    // recorded as the implicit instance. It relies on no other window being open when the test
    // starts.
    EXPECT_TRUE(fw::Window::openWindows().empty());
}

class Guarded : public fw::Window {
public:
    Guarded() : fw::Window("Guarded", fw::Frame::MovableModal) {}
    bool veto = false;
    int closes = 0;
    // Returning true refuses the close, and CloseEvent must then not run; the argument makes no
    // difference here.
    bool CancelCloseEvent(bool) override { return veto; }
    void CloseEvent() override { ++closes; }
};

using WindowClose = FrameworkTest;

TEST_F(WindowClose, EveryRouteAsksCancelCloseAndRaisesCloseOnce) {
    const std::vector<std::pair<std::string, std::function<void(Guarded*)>>> routes = {
        {"Close()", [](Guarded* w) { w->Close(); }},
        {"close box", [](Guarded* w) { w->impl()->widget->close(); }},
        {"dialog done", [](Guarded* w) { w->impl()->widget->done(0); }},
        {"dialog reject", [](Guarded* w) { w->impl()->widget->reject(); }},
    };
    for (const auto& [name, route] : routes) {
        auto* w = fw::makeWindow<Guarded>();
        // Three attempts follow: one refused, one that closes, and one on a window already closed.
        // Together they must raise CloseEvent once, so neither the refusal nor the repeat may
        // count.
        w->veto = true;
        route(w);
        EXPECT_FALSE(w->isClosed()) << name;
        w->veto = false;
        route(w);
        // Uses the window and its widget after the close, so both have to outlive the call that
        // closed them.
        route(w);
        EXPECT_TRUE(w->isClosed()) << name;
        EXPECT_EQ(w->closes, 1) << name;
    }
}

TEST_F(WindowClose, EscapeDoesNotCloseADialog) {
    auto* w = fw::makeWindow<Guarded>();
    // A QDialog turns Escape into reject(), which is a closing route for these windows, so the key
    // has to be stopped before that. veto is false here, so a close request that got through would
    // succeed.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w->impl()->widget, &esc);
    EXPECT_FALSE(w->isClosed());
}

TEST_F(WindowClose, ShowModalReturnsWhenATimerClosesTheWindow) {
    Guarded& w = fw::Implicit<Guarded>::get(); // holds it after it closes
    w.Hide();
    // Must be queued before ShowModal, which blocks: the timer fires from inside the modal loop,
    // and only the close it makes lets the call return.
    fw::defer([&w] { w.Close(); }, 20);
    w.ShowModal();
    EXPECT_TRUE(w.isClosed());
    EXPECT_EQ(w.closes, 1);
}

// A control found by name stays the one found, asked again in any letter case; a name asked
// without an index gives the lowest-indexed member until a plain control of that name comes, and
// members added later with a lower index are found in their turn.
TEST_F(WindowClose, ControlsAreFoundByNameAsTheyAreAdded) {
    auto* w = fw::makeWindow<Sized>();
    EXPECT_EQ(w->find("cnBox"), nullptr);
    auto* third = w->add<fw::Canvas>("cnBox", 3);
    EXPECT_EQ(w->find("cnBox"), third);
    EXPECT_EQ(w->find("CNBOX", 3), third);
    // This miss must not be remembered, because a member with index 1 is added next and has to be
    // found.
    EXPECT_EQ(w->find("cnBox", 1), nullptr);
    auto* first = w->add<fw::Canvas>("cnBox", 1);
    EXPECT_EQ(w->find("cnBox"), first);
    EXPECT_EQ(w->find("cnbox", 1), first);
    auto* plain = w->add<fw::Canvas>("cnBox");
    EXPECT_EQ(w->find("cnBox"), plain);
    // Neither addition may displace the plain control: index 0 is lower than the other members,
    // and "CnBox" is the same name once case is ignored, but the first plain control keeps the
    // name.
    w->add<fw::Canvas>("cnBox", 0);
    w->add<fw::Canvas>("CnBox");
    EXPECT_EQ(w->find("cnBox"), plain);
    EXPECT_EQ(w->find("CNBOX"), plain);
    EXPECT_EQ(w->find("cnBox", 3), third);
}

TEST_F(WindowClose, RefreshClearsTheInkOfItsCanvases) {
    auto* w = fw::makeWindow<Sized>();
    auto* c = w->add<fw::Canvas>("cnPage");
    c->setBounds(0, 0, 50, 50);
    auto ink = c->inkGraphics();
    ink.setForeColor(fw::Color::rgb(255, 0, 0));
    ink.fillRect(0, 0, 10, 10);
    // Shows that the ink was visible to begin with; otherwise the check after Refresh would pass
    // even if nothing had ever been drawn.
    EXPECT_EQ(c->widget()->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
    w->Refresh();
    EXPECT_NE(c->widget()->grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

// The overlay lies above the ink and is cleared on its own; a refresh clears both.
TEST_F(WindowClose, ACanvasOverlayIsClearedWithoutTheInkUnderIt) {
    auto* w = fw::makeWindow<Sized>();
    auto* c = w->add<fw::Canvas>("cnPage");
    c->setBounds(0, 0, 50, 50);
    // Grabs afresh on each call, so it reports the layers as they are at that moment.
    const auto at = [c](int x, int y) { return c->widget()->grab().toImage().pixelColor(x, y); };
    const auto fill = [](fw::Graphics g, fw::Color colour, int x) {
        g.setForeColor(colour);
        g.fillRect(x, 0, 20, 10);
    };
    // The ink covers x from 0 to 19 and the overlay 10 to 29, so x = 5 sees ink alone and x = 15
    // sees the overlay with ink under it.
    fill(c->inkGraphics(), fw::Color::rgb(255, 0, 0), 0);
    fill(c->overlayGraphics(), fw::Color::rgb(0, 0, 255), 10);
    EXPECT_EQ(at(5, 5), QColor(Qt::red));
    EXPECT_EQ(at(15, 5), QColor(Qt::blue));
    c->clearOverlay();
    EXPECT_EQ(at(15, 5), QColor(Qt::red));
    // Drawn again to test the opposite direction: clearing the ink must leave the overlay blue at
    // x = 15.
    fill(c->overlayGraphics(), fw::Color::rgb(0, 0, 255), 10);
    c->clearInk();
    EXPECT_NE(at(5, 5), QColor(Qt::red));
    EXPECT_EQ(at(15, 5), QColor(Qt::blue));
    fill(c->inkGraphics(), fw::Color::rgb(255, 0, 0), 0);
    c->Refresh();
    EXPECT_NE(at(5, 5), QColor(Qt::red));
    EXPECT_NE(at(15, 5), QColor(Qt::blue));
}

// A canvas shows an opaque backdrop as a plain copy, with nothing painted under it; a backdrop
// with transparency, or one smaller than the canvas, lets the window show through.
TEST_F(WindowClose, ACanvasShowsItsBackdropOverTheWindow) {
    // Red at alpha 128 over the blue window gives 255 * 128 / 255 = 128 red and 255 * 127 / 255 =
    // 127 blue.
    const QColor red(200, 30, 30), blue(0, 0, 255), halfRedOnBlue(128, 0, 127);
    const struct {
        const char* name;
        // Against the 50 by 50 canvas, 60 covers it all, while 30 leaves the point (40, 40)
        // without backdrop.
        int side;
        fw::Color fill;
        QColor inside, beyond; // at (10, 10) and at (40, 40)
    } cases[] = {
        {"opaque, covering", 60, fw::Color::rgb(200, 30, 30), red, red},
        {"half transparent", 60, fw::Color::rgb(255, 0, 0, 128), halfRedOnBlue, halfRedOnBlue},
        {"opaque, smaller", 30, fw::Color::rgb(200, 30, 30), red, blue}};
    auto* w = fw::makeWindow<Sized>();
    w->setBackColor(fw::Color::rgb(0, 0, 255));
    auto* c = w->add<fw::Canvas>("cnPage");
    c->setBounds(0, 0, 50, 50);
    w->Show();
    // One canvas serves all the cases, so each backdrop must fully replace the one before: in the
    // last case (40, 40) has to turn blue, with nothing left of the earlier picture.
    for (const auto& k : cases) {
        auto picture = *fw::Picture::create(k.side, k.side);
        auto g = picture.graphics();
        g.setForeColor(k.fill);
        g.fillRect(0, 0, k.side, k.side);
        c->setBackdrop(picture);
        fw::doEvents();
        // Grabs the whole window, not the canvas, because the colour that shows through belongs to
        // the window behind it.
        const QImage shown = w->impl()->widget->grab().toImage();
        for (const auto& [x, expected] : {std::pair{10, k.inside}, {40, k.beyond}}) {
            const QColor got = shown.pixelColor(x, x);
            // The three channel differences are added up, and a total of 3 is allowed for rounding
            // in the blend.
            EXPECT_LE(std::abs(got.red() - expected.red()) +
                          std::abs(got.green() - expected.green()) +
                          std::abs(got.blue() - expected.blue()),
                      3)
                << k.name << " at " << x << ": " << got.name().toStdString();
        }
    }
}

// Opaque controls over an opaque backdrop leave the canvas a region of several rectangles to
// paint: each shows the backdrop's own pixels at their own place, the controls stay on top, and
// a control moved away uncovers the backdrop under it.
TEST_F(WindowClose, AnOpaqueBackdropAroundOpaqueControlsShowsItsOwnPixels) {
    auto* w = fw::makeWindow<Sized>();
    w->setBackColor(fw::Color::rgb(0, 0, 255));
    auto* c = w->add<fw::Canvas>("cnPage");
    c->setBounds(0, 0, 100, 100);
    // Every pixel tells where it is.
    auto picture = *fw::Picture::create(100, 100);
    auto g = picture.graphics();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Doubling keeps values within a byte (99 gives 198) and makes a shift of one pixel
            // change a channel by 2. Pixel (30, 20) is (60, 40, 40). Green stays below the covers'
            // 250, so the two cannot be confused.
            g.setForeColor(fw::Color::rgb(2 * x, 2 * y, 40));
            g.fillRect(x, y, 1, 1);
        }
    c->setBackdrop(picture);
    auto cover = *fw::Picture::create(20, 20);
    auto cg = cover.graphics();
    cg.setForeColor(fw::Color::rgb(0, 250, 0));
    cg.fillRect(0, 0, 20, 20);
    std::vector<fw::Canvas*> covers;
    for (int i = 0; i < 2; ++i) {
        auto* over = w->add<fw::Canvas>("cnCover", i);
        // As children of the canvas, the covers have their bounds measured from its corner, the
        // same coordinates the expected rectangles use.
        over->setParent(c);
        over->setBackdrop(cover);
        covers.push_back(over);
    }
    covers[0]->setBounds(20, 30, 20, 20);
    covers[1]->setBounds(60, 40, 20, 20);
    w->Show();
    const auto check = [&](const char* when, const std::vector<fw::Rect>& covered) {
        fw::doEvents();
        const QImage shown = w->impl()->widget->grab().toImage();
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 100; x += 3) {
                // The right and bottom edges are exclusive: a cover at left 20 with width 20 holds
                // x from 20 to 39, so a sample at 39 is green and one at 42 is backdrop.
                const bool under = std::any_of(covered.begin(), covered.end(), [&](fw::Rect r) {
                    return x >= r.left && x < r.left + r.width && y >= r.top &&
                           y < r.top + r.height;
                });
                const QColor want = under ? QColor(0, 250, 0) : QColor(2 * x, 2 * y, 40);
                // Each check takes 34 by 34 samples; ASSERT leaves the lambda at the first
                // mismatch instead of reporting hundreds. It does not end the test itself, so the
                // next check still runs.
                ASSERT_EQ(shown.pixelColor(x, y), want) << when << " at " << x << ", " << y;
            }
    };
    check("both covering", {{20, 30, 20, 20}, {60, 40, 20, 20}});
    // 150 lies beyond the canvas's width of 100, so the cover is out of sight altogether and x
    // from 60 to 79 must show the backdrop again.
    covers[1]->setLeft(150);
    check("one moved away", {{20, 30, 20, 20}});
}

TEST_F(WindowClose, AClosedWindowIsDestroyedOnceNoHandlerRuns) {
    auto* w = fw::makeWindow<Guarded>();
    // A weak handle observes the window's lifetime without prolonging it.
    std::weak_ptr<fw::Window> handle = fw::Window::handle(w);
    fw::defer([w, &handle] {
        w->Close();
        fw::doEvents(20); // still running: the window must stay
        EXPECT_FALSE(handle.expired());
    });
    // Runs the deferred handler, nested wait included; once it has returned, the same pumping has
    // to destroy the window.
    fw::doEvents(100);
    EXPECT_TRUE(handle.expired());
}

// A handler whose wait lets its window close (a quit, the close box) goes on with the window's
// controls after the wait: their widgets stay, hidden, until no handler runs; then they go and
// the controls are inert.
TEST_F(WindowClose, AWaitingHandlerFindsTheWidgetsOfItsClosedWindowUntilItEnds) {
    auto* w = fw::makeWindow<Sized>();
    auto* scroll = w->add<fw::ScrollBar>("VScroll");
    scroll->setMaximum(100);
    // QPointer turns null when Qt deletes the widget, so it tells a hidden widget from a destroyed
    // one.
    QPointer<QWidget> widget = scroll->widget();
    bool ran = false;
    fw::defer([&] {
        // Fires from within the wait on the next line, so the window closes while this outer
        // handler is still on the stack.
        fw::defer([w] { w->Close(); }, 10);
        fw::pumpUntil([w] { return w->isClosed(); }, 2000);
        fw::doEvents(50); // a wait's later batches
        ASSERT_TRUE(w->isClosed());
        EXPECT_FALSE(widget.isNull());
        EXPECT_FALSE(widget->isVisible());
        scroll->setValue(40);
        EXPECT_EQ(scroll->Value(), 40);
        ran = true;
    });
    fw::doEvents(300);
    // An ASSERT inside the handler leaves only the handler, so this flag tells the test that it
    // ran to its end.
    ASSERT_TRUE(ran);
    EXPECT_TRUE(widget.isNull());
}

TEST_F(WindowClose, WithoutACloseBoxTheFrameCannotCloseButTheProgramCan) {
    auto* w = fw::makeWindow<Guarded>();
    w->setCloseBox(false);
    // veto is false, so the refusal can come only from the missing close box. Close() below does
    // not depend on the box.
    w->impl()->widget->close();
    EXPECT_FALSE(w->isClosed());
    w->Close();
    EXPECT_TRUE(w->isClosed());
}

TEST_F(WindowClose, AWindowWhoseBuildingFailsIsReportedAndNeverOpens) {
    class Broken : public fw::Window {
    public:
        Broken() : fw::Window("Broken") {}
        bool opened = false;
        void CreateControls() override {
            throw fw::NilObjectError("picture \"toolbar.png\" missing");
        }
        void OpenEvent() override { opened = true; }
    };
    std::string reported;
    // Has to be set before makeWindow, since the exception is thrown during building and reported
    // from there.
    fw::app().onUnhandledException = [&](const std::string& m) {
        reported = m;
        return true;
    };
    auto* w = fw::makeWindow<Broken>();
    EXPECT_EQ(reported, "picture \"toolbar.png\" missing");
    // makeWindow still returns the failed window, closed but readable, instead of letting the
    // exception through.
    EXPECT_FALSE(w->opened);
    EXPECT_TRUE(w->isClosed());
}

using WindowEvents = FrameworkTest;

TEST_F(WindowEvents, ShowingActivatesEvenOffscreen) {
    class Watched : public fw::Window {
    public:
        Watched() : fw::Window("Watched") {}
        int activations = 0;
        void ActivateEvent() override { ++activations; }
    };
    auto* w = fw::makeWindow<Watched>();
    // Activation comes through the event loop; pumpUntil stops as soon as it is seen and gives up
    // after two seconds.
    EXPECT_TRUE(fw::pumpUntil([w] { return w->activations > 0; }, 2000));
    EXPECT_TRUE(w->isActive());
}

TEST_F(WindowEvents, AFocusHandOffFromInsideAFocusEventHappensRightAfter) {
    auto* w = fw::makeWindow<Sized>();
    auto* a = w->add<fw::Canvas>("cnA");
    auto* b = w->add<fw::Canvas>("cnB");
    for (auto* c : {a, b}) {
        c->setAcceptFocus(true);
        c->setBounds(0, 0, 10, 10);
    }
    std::vector<std::string> log;
    // The hand-off is queued until this handler ends, so b does not have focus on the line after
    // SetFocus. An immediate change would log "a", "b", "b at once" instead.
    a->onGotFocus = [&] {
        log.push_back("a");
        b->SetFocus(); // handed on
        log.push_back(b->hasFocus() ? "b at once" : "b later");
    };
    b->onGotFocus = [&] { log.push_back("b"); };
    // Qt gives keyboard focus only within an active window, so the test cannot go on before
    // activation.
    ASSERT_TRUE(fw::pumpUntil([w] { return w->isActive(); }, 2000));
    a->SetFocus();
    fw::doEvents(20);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b later", "b"}));
    EXPECT_TRUE(b->hasFocus());
}

TEST_F(WindowEvents, TabOrderFollowsTabIndexPerParentParentsFirst) {
    auto* w = fw::makeWindow<Sized>();
    auto* group = w->add<fw::Canvas>("cnGroup");
    auto* inner2 = w->add<fw::Canvas>("cnInner", 2);
    auto* inner1 = w->add<fw::Canvas>("cnInner", 1);
    auto* last = w->add<fw::Canvas>("cnLast");
    for (auto* c : {group, inner2, inner1, last})
        c->setAcceptFocus(true);
    inner1->setParent(group);
    inner2->setParent(group);
    // Indexes compare only among siblings: the inner controls, with 4 and 5, come right after
    // their group at 0 and before the last control at 1. They were added in reverse, so creation
    // order cannot give the expected chain.
    group->setTabIndex(0);
    last->setTabIndex(1);
    inner2->setTabIndex(5);
    inner1->setTabIndex(4);
    std::vector<QWidget*> chain{group->widget()};
    for (int i = 0; i < 3; ++i)
        chain.push_back(chain.back()->nextInFocusChain());
    EXPECT_EQ(chain, (std::vector<QWidget*>{group->widget(), inner1->widget(), inner2->widget(),
                                            last->widget()}));
}

TEST_F(WindowEvents, TheApplicationWaitCursorDoesNotStack) {
    fw::setAppCursor(fw::Cursor::Wait);
    // Qt keeps override cursors on a stack, where two pushes need two restores. Setting the same
    // cursor twice must leave one entry, so that the single change to Arrow empties the stack.
    fw::setAppCursor(fw::Cursor::Wait);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    fw::setAppCursor(fw::Cursor::Arrow);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(fw::appCursor(), fw::Cursor::Arrow);
}

} // namespace
