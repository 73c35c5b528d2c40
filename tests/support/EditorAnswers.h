#pragma once

// Answers the link editors from the event loop while they are shown modally, as an author would,
// and closes other windows once they show: for the tests that open the editors, over the book
// window or over a stand-in for it.

#include "authoring/GetLink.h"
#include "authoring/GetLinkTPF.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace editortest {

class EditorAnswers {
public:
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
    // A poll still waiting for an editor ends.
    void stopAnswering() { editorState.reset(); }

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

} // namespace editortest
