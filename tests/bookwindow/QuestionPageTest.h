#pragma once

// A book window over a small book for the tests of its in-page question wiring: a page laid out
// from its own hot-link records, shown and active, with the question tests' tracking file, clock
// and watched message boxes; its controls clicked through the test driver.

#include "HotSpotFixture.h"
#include "support/QuestionFixture.h"

#include "framework/controls/PagePanel.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/TestDriver.h"
#include "framework/ui/Timer.h"

#include <string>

namespace questiontest {

class QuestionPageTest : public QuestionFixture<hotspottest::HotSpotFixture> {
public:
    void SetUp() override {
        QuestionFixture::SetUp();
        boxes->polling = [this] { return pages->PollTimer()->Enabled(); };
        // Shown and active, as a reader sees it: the driver clicks what is on screen, and the
        // keyboard focus goes where it is sent.
        fw::PagePanel* view = pages->ppMenu();
        view->setValue(1); // the page view, not the cover
        view->setBounds(0, 0, pages->Page()->Width(), pages->Page()->Height());
        pages->Show();
        fw::pumpUntil([this] { return pages->isActive(); }, 2000);
    }

    // Lays the page out from its hot-link records ("TXT|440|350|240|26|key|" lines).
    void layOut(const std::string& records) {
        putRecords(kPage, records);
        load(kPage);
    }

    // A click on a book-window control through the test driver.
    static void click(const std::string& control) {
        const fw::TestDriver::Result result =
            fw::TestDriver::runScript("click Pages." + control + "\n", 20000);
        EXPECT_TRUE(result.ok) << result.error;
    }
};

} // namespace questiontest
