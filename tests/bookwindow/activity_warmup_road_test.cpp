// The book window has the activity player made ahead only for a page whose hot spots open
// activities, and only once the program has been idle after showing it: a page without such hot
// spots never loads the web engine.
#include "BookWindowTest.h"

#include "app/MyMenu.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/web/HtmlViewer.h"
#include "support/TestFiles.h"

namespace {

class ActivityWarmupRoad : public BookWindowTest {
protected:
    void SetUp() override {
        BookWindowTest::SetUp();
        ASSERT_TRUE(useSampleCopy("book", "Weather.inx", appFolder))
            << "the sample book has not been generated";
        if (fw::HTMLViewer::flashPlayerVersion().empty())
            GTEST_SKIP() << "the Flash player is not installed";
        MyMenu::instance();
    }
    ScratchFolder scratch{"warm-road"};
    std::filesystem::path appFolder{scratch.path()};
};

TEST_F(ActivityWarmupRoad, OnlyAPageWithActivitiesHasThePlayerMadeOnceIdle) {
    Pages* pages = Pages::instance();
    ASSERT_NE(pages, nullptr);
    Pages& p = *pages;
    // The opening page and the next: no activities.
    fw::TestDriver::click(*p.btnNext());
    EXPECT_EQ(p.CurPage, 2);
    fw::doEvents(2000);
    EXPECT_FALSE(fw::HTMLViewer::activityPlayerWarming());
    EXPECT_FALSE(fw::HTMLViewer::webEngineLoaded());

    // Printed page 15: the fronts activity, the wind movie and the broken one.
    fw::TestDriver::type(*p.efPage(), "15\r");
    ASSERT_EQ(p.CurPage, 21);
    EXPECT_TRUE(fw::HTMLViewer::activityPlayerWarming());
    EXPECT_FALSE(fw::HTMLViewer::webEngineLoaded()) << "nothing before the program is idle";
    EXPECT_TRUE(fw::pumpUntil([] { return fw::HTMLViewer::activityPlayerWarm(); }, 60000));
    EXPECT_TRUE(fw::HTMLViewer::webEngineLoaded());
}

} // namespace
