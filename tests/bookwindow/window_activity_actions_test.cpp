// The book window's side of the hot spots that run activities, through a click on a hot spot of
// the window: the window's clip timer watching a package handed to the outside player. (The shows
// in a box over the page, over a stand-in for the window:
// tests/hotspots/activity_actions_test.cpp.)
#include "HotSpotFixture.h"
#include "support/ActivityFixture.h"

#include "media/FlashVidrel.h"

#include "framework/ui/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class WindowActivityActions : public activitytest::ActivityFixture<hotspottest::HotSpotFixture> {
public:
    void SetUp() override {
        ActivityFixture::SetUp();
        pages->buttonbar()->setBounds(0, 0, 652, 24);
    }
};

TEST_F(WindowActivityActions, AMissingMovieHandsTheTargetToThePackagePlayer) {
    put("MacXVidrel", "#!/bin/sh\n");
    clickHotSpot("lab3.KVS");
    EXPECT_EQ(activityWindow(), nullptr);
    EXPECT_EQ(clipboard(), "lab3.KVS");
    EXPECT_TRUE(pages->ClipTimer()->Enabled());
    ASSERT_EQ(launched().size(), 1u);
    EXPECT_EQ(launched()[0].program, bookPath("MacXVidrel"));
    EXPECT_EQ(launched()[0].arguments, (Texts{"lab3.KVS"}));
    EXPECT_EQ(launched()[0].workingFolder, (appFolder / "Book").string());
    EXPECT_EQ(pages->curPagename, "MacXVidrel");
    // The clip timer leaves the hand-off record where it is.
    pages->ClipTimer_Action(*pages->ClipTimer());
    EXPECT_EQ(clipboard(), "lab3.KVS");
    EXPECT_TRUE(pages->ClipTimer()->Enabled());
    // A SWF target goes the same way.
    clickHotSpot("demo.swf");
    EXPECT_EQ(launched().back().arguments, (Texts{"demo.swf"}));
    EXPECT_TRUE(messages().empty());
}

} // namespace
