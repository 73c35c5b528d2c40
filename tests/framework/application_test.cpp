/*
 * Runs the framework's application object through quitting, error handling and event pumping, with
 * real windows and timers. Most tests set a handler on fw::app(), cause an event, pump with
 * doEvents() or pumpUntil(), then read quitRequested(). That flag and the handlers are shared by
 * the whole process, so tests that loop over cases call TearDown() after each one.
 */
#include "FrameworkTest.h"

#include "framework/core/EventLoop.h"
#include "framework/core/Guard.h"
#include "framework/core/TestApplication.h"
#include "framework/private/WindowImpl.h"
#include "framework/ui/Implicit.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

TEST(TestApplication, KeepsTestsAwayFromTheUsersFolders) {
    const std::string scratch = fw::TestApplication::scratchFolder();
    // An empty scratch would be a prefix of any HOME, and the last check would prove nothing.
    ASSERT_FALSE(scratch.empty());
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // rfind from position 0 can match only at the start, so this means HOME lies under scratch.
    EXPECT_EQ(std::string(home).rfind(scratch, 0), 0u);
}

class Vetoing : public fw::Window {
public:
    Vetoing() : fw::Window("Vetoing") {}
    bool veto = false;
    // Counts this window's closes, so it is readable only while the window lives.
    int closes = 0;
    // Closes of every window of this class: readable after a closed window has been freed.
    static inline int closedAnywhere = 0;
    bool CancelCloseEvent(bool) override { return veto; }
    void CloseEvent() override {
        ++closes;
        ++closedAnywhere;
    }
};

using Quit = FrameworkTest;

TEST_F(Quit, AsksTheApplicationAndEveryWindowFirst) {
    struct Case {
        bool appVetoes, windowVetoes, quits;
    };
    // The case that quits comes first: the later ones expect quitRequested() to be false, so they
    // depend on TearDown() having cleared it.
    for (const Case c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        auto* w = fw::makeWindow<Vetoing>();
        w->veto = c.windowVetoes;
        fw::app().onCancelClose = [&] { return c.appVetoes; };
        fw::app().quit();
        EXPECT_EQ(fw::app().quitRequested(), c.quits) << c.appVetoes << c.windowVetoes;
        EXPECT_EQ(w->isClosed(), c.quits);
        EXPECT_EQ(w->closes, c.quits ? 1 : 0);
        TearDown();
    }
}

TEST_F(Quit, LastWindowClosingQuitsWithoutAskingWhenAutoQuitIsOn) {
    bool asked = false;
    // Returning true would veto the quit, so a wrongly asked handler would show in both checks
    // below.
    fw::app().onCancelClose = [&] {
        asked = true;
        return true;
    };
    fw::app().setAutoQuit(true);
    auto* w = fw::makeWindow<Vetoing>();
    w->Close();
    // The quit is decided while events are pumped, not inside Close().
    fw::doEvents();
    EXPECT_TRUE(fw::app().quitRequested());
    EXPECT_FALSE(asked);
}

TEST_F(Quit, TheLastWindowsCloseBoxAsksTheApplicationFirst) {
    for (const bool appVetoes : {true, false}) {
        int asked = 0;
        fw::app().onCancelClose = [&] {
            ++asked;
            return appVetoes;
        };
        fw::app().setAutoQuit(true);
        auto* w = fw::makeWindow<Vetoing>();
        w->Show();
        // The count is static and carries over between cases and tests, so only the difference is
        // compared.
        const int closedBefore = Vetoing::closedAnywhere;
        // Closing the widget takes the user's route, which asks the application; Close() called
        // from code does not.
        w->impl()->widget->close();
        fw::doEvents();
        // A window that closed may be freed by now: only the class's count is read.
        EXPECT_EQ(asked, 1) << appVetoes;
        EXPECT_EQ(Vetoing::closedAnywhere - closedBefore, appVetoes ? 0 : 1);
        EXPECT_EQ(fw::app().quitRequested(), !appVetoes);
        // After a veto the window is still open and has to be closed here.
        if (appVetoes)
            w->Close();
        TearDown();
    }
}

TEST_F(Quit, ANewWindowShownInTheSameHandlerKeepsTheProgramRunning) {
    fw::app().setAutoQuit(true);
    auto* splash = fw::makeWindow<Vetoing>();
    splash->Close();
    // Made before events are pumped, so a window is open again when the quit would be decided.
    fw::makeWindow<Vetoing>();
    fw::doEvents();
    EXPECT_FALSE(fw::app().quitRequested());
}

TEST_F(Quit, EndsPumpedWaits) {
    fw::defer([] { fw::app().quit(); }, 10);
    // False would also come from the time-out; the next check shows that quit() ran.
    EXPECT_FALSE(fw::pumpUntil([] { return false; }, 5000));
    EXPECT_TRUE(fw::app().quitRequested());
}

using ExceptionBoundary = FrameworkTest;

TEST_F(ExceptionBoundary, AnErrorInAHandlerReachesUnhandledException) {
    std::string seen;
    fw::app().onUnhandledException = [&](const std::string& m) {
        seen = m;
        // True marks the error as handled, so the program goes on.
        return true;
    };
    fw::defer([] { throw std::runtime_error("picture missing"); });
    fw::doEvents();
    EXPECT_EQ(seen, "picture missing");
    EXPECT_FALSE(fw::app().quitRequested());
}

TEST_F(ExceptionBoundary, WithoutAHandlerTheStandardMessageShowsAndTheProgramQuits) {
    fw::guarded([] { throw std::out_of_range("row 9"); });
    // Stops the test before shown[0] is read from an empty list.
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 1u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].text,
              "This program has encountered a problem from which it cannot recover.");
    EXPECT_TRUE(fw::app().quitRequested());
}

using Waits = FrameworkTest;

TEST_F(Waits, PumpUntilSeesAConditionSetByATimer) {
    bool done = false;
    fw::defer([&] { done = true; }, 20);
    EXPECT_TRUE(fw::pumpUntil([&] { return done; }, 5000));
}

TEST_F(Waits, PumpUntilEndsOnItsTimeOut) {
    const auto start = fw::milliseconds();
    EXPECT_FALSE(fw::pumpUntil([] { return false; }, 50));
    // Only a lower bound, so a slow machine cannot fail it.
    EXPECT_GE(fw::milliseconds() - start, 50);
}

TEST_F(Waits, DoEventsForATimeRunsTimersAndNestedWaits) {
    int fired = 0;
    fw::defer(
        [&] {
            ++fired;
            fw::doEvents(20); // a wait inside a handler
            ++fired;
        },
        5);
    // The timer fires at about 5 ms and its inner wait ends near 25 ms, well within 100, so both
    // increments are seen.
    fw::doEvents(100);
    EXPECT_EQ(fired, 2);
}

} // namespace
