#pragma once

// A book window over a small book for the hot-spot and authoring tests: the window built from its
// layout without its start-up, the page image at the window's top-left (offsets 0, scale 1), the
// mouse button and the keys under the test's control, and the link editor answered from the
// event loop while it is shown modally.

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

class HotSpotFixture : public pagetest::PageFixture {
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
        editorState.reset(); // a poll still waiting for the editor ends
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

    // Answers the link editor once it is shown: `work` runs on the open editor, which is then
    // continued (or cancelled) unless `work` closed it; editorOpened() tells whether it was shown
    // at all.
    void answerEditor(std::function<void(authoring::GetLinkTPF&)> work, bool cont = true) {
        // A fresh state: an earlier answer still waiting for an editor that never came ends.
        editorState = std::make_shared<EditorState>();
        waitForEditor<authoring::GetLinkTPF>(
            editorState, std::move(work),
            [cont](authoring::GetLinkTPF& editor) {
                (cont ? editor.pbOK() : editor.pbCancel())->Push();
            },
            500);
    }
    // The same for the older link editor, which OK closes.
    void answerOlderEditor(std::function<void(authoring::GetLink&)> work) {
        editorState = std::make_shared<EditorState>();
        waitForEditor<authoring::GetLink>(
            editorState, std::move(work), [](authoring::GetLink& editor) { editor.pbOK()->Push(); },
            500);
    }
    bool editorOpened() const { return editorState->opened; }
    void answerLinkType(int type, const std::string& target) {
        answerEditor([type, target](authoring::GetLinkTPF& editor) {
            editor.select(editor.rbLinkType(type));
            if (fw::Control* input = editor.linkInput(type))
                input->setText(target);
        });
    }
    void answerInPlace(const std::string& medium) {
        answerEditor(
            [medium](authoring::GetLinkTPF& editor) { editor.cbxSelect()->setText(medium); });
    }

    // A click on hot spot `index` carrying `tag`, released inside it below the tool bar, through
    // the book window's own handler (the real actions).
    void clickHotSpot(const std::string& tag, int index = 0) {
        StaticTextTag* spot = pages->HotSpot(index);
        spot->setBounds(60, 100, 200, 36);
        spot->setVisible(true);
        spot->setTag(tag);
        pages->HotSpot_MouseUp(*spot, 5, 5);
    }

    // Closes the open window of class `className` once it is shown (modally or not) and `ready`
    // (when given) holds for it, from the event loop; `seen` (when given) runs on it first. The
    // watch lasts while the returned handle is kept, and gives up after `passes` looks.
    [[nodiscard]] static std::shared_ptr<bool>
    closeWhenShown(const std::string& className, std::function<void(fw::Window&)> seen = {},
                   std::function<bool(fw::Window&)> ready = {}, int passes = 500) {
        auto watching = std::make_shared<bool>(true);
        watchFor(className, std::move(seen), std::move(ready), watching, passes);
        return watching;
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes->messageBoxes->shown)
            texts.push_back(shown.text);
        return texts;
    }

    Pages* pages = nullptr;
    std::shared_ptr<fw::FakeMouseState> mouse;
    std::shared_ptr<fw::FakeKeyState> keys;

private:
    static void watchFor(const std::string& className, std::function<void(fw::Window&)> seen,
                         std::function<bool(fw::Window&)> ready, std::weak_ptr<bool> watching,
                         int triesLeft) {
        fw::defer(
            [className, seen = std::move(seen), ready = std::move(ready), watching,
             triesLeft]() mutable {
                if (watching.expired())
                    return;
                fw::Window* window = fw::Window::findOpen(className);
                if (!window || !window->Visible() || (ready && !ready(*window))) {
                    if (triesLeft > 0)
                        watchFor(className, std::move(seen), std::move(ready), watching,
                                 triesLeft - 1);
                    return;
                }
                if (seen)
                    seen(*window);
                window->Close();
            },
            2);
    }

    struct EditorState {
        bool opened = false;
    };
    std::shared_ptr<EditorState> editorState = std::make_shared<EditorState>();

    template <class Editor>
    static void waitForEditor(std::weak_ptr<EditorState> state, std::function<void(Editor&)> work,
                              std::function<void(Editor&)> finish, int triesLeft) {
        fw::defer(
            [state, work = std::move(work), finish = std::move(finish), triesLeft]() mutable {
                const auto alive = state.lock();
                if (!alive)
                    return;
                Editor* editor = fw::Implicit<Editor>::ifOpen();
                if (!editor || !editor->isModal()) {
                    if (triesLeft > 0)
                        waitForEditor<Editor>(state, std::move(work), std::move(finish),
                                              triesLeft - 1);
                    return;
                }
                alive->opened = true;
                work(*editor);
                if (fw::Implicit<Editor>::ifOpen() == editor)
                    finish(*editor);
            },
            2);
    }
};

} // namespace hotspottest
