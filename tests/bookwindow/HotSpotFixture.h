#pragma once

// A book window over a small book for the tests of the window's own wiring (its hot spots,
// authoring, media and page questions): the window built from its layout without its start-up,
// the page image at the window's top-left (offsets 0, scale 1), the mouse button and the keys
// under the test's control, and the link editor answered from the event loop while it is shown
// modally (editortest::EditorAnswers).

#include "support/EditorAnswers.h"
#include "support/PageFixture.h"

#include "app/TaggedControls.h"
#include "authoring/GetLink.h"
#include "authoring/GetLinkTPF.h"
#include "bookwindow/Pages.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/text/Strings.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Timer.h"

#include <functional>
#include <memory>

namespace hotspottest {

class HotSpotFixture : public pagetest::PageFixture, public editortest::EditorAnswers {
public:
    void SetUp() override {
        PageFixture::SetUp();
        openBookWindow();
        mouse = std::make_shared<fw::FakeMouseState>();
        keys = std::make_shared<fw::FakeKeyState>();
        fw::services().setMouseState(mouse);
        fw::services().setKeyState(keys);
    }
    void TearDown() override {
        pagetest::closeEveryWindow();
        fw::services().setMouseState(nullptr);
        fw::services().setKeyState(nullptr);
        Pages::forgetClosedWindowForTests();
        stopAnswering();
        PageFixture::TearDown();
    }

    // A new book window (the last one closed first), without its start-up.
    void openBookWindow() {
        if (pages)
            pagetest::closeEveryWindow();
        Pages::forgetClosedWindowForTests();
        ModGlobal::ExitNowFlag = true;
        pages = Pages::instance();
        ModGlobal::ExitNowFlag = false;
        ModGlobal::fixRes = 1;
        pages->LeftOffset = 0;
        pages->TopOffset = 0;
        pages->Page()->setTop(0);
    }

    // The page's own hot-link file.
    void putRecords(int page, const std::string& bytes) {
        put("page" + fw::Str(page) + ".dat", bytes);
    }
    // The page's records as the page display loads them: the overlays cleared first.
    void load(int page) {
        pages->ClearHotspots();
        pages->CurPage = page;
        pages->LoadPageHotSpots();
    }

    // A drag on the page canvas as the author makes it: press, one move, release, and the
    // drawing timer's next tick.
    void drag(int x0, int y0, int x1, int y1, bool shift = false) {
        if (shift)
            keys->down.insert("LSHIFT");
        mouse->down = true;
        pages->Page_MouseDown(*pages->Page(), x0, y0);
        pages->Page_MouseMove(*pages->Page(), x1, y1);
        mouse->down = false;
        keys->down.erase("LSHIFT");
        tick();
    }
    void tick() { pages->tmrDrawHot_Action(*pages->tmrDrawHot()); }

    // A click on hot spot `index` carrying `tag`, released inside it below the tool bar, through
    // the book window's own handler (the real actions).
    void clickHotSpot(const std::string& tag, int index = 0) {
        StaticTextTag* spot = pages->HotSpot(index);
        spot->setBounds(60, 100, 200, 36);
        spot->setVisible(true);
        spot->setTag(tag);
        pages->HotSpot_MouseUp(*spot, 5, 5);
    }

    Pages* pages = nullptr;
    std::shared_ptr<fw::FakeMouseState> mouse;
    std::shared_ptr<fw::FakeKeyState> keys;
};

} // namespace hotspottest
