#pragma once

// The link editor over a stand-in for the book window showing page 45 of a small book: opened as
// the drawing opens it (modally, for the book window), worked from the event loop while it is
// shown, and closed by the work, by Continue or by Cancel.

#include "AuthoringHostTest.h"

#include "authoring/GetLinkTPF.h"
#include "framework/controls/ComboBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"

#include <functional>
#include <string>
#include <vector>

namespace linkeditortest {

class LinkEditorTest : public authoringtest::AuthoringHostTest {
protected:
    void SetUp() override {
        AuthoringHostTest::SetUp();
        host->state.CurPage = 45;
    }

    // Opens the editor for the book window and runs `work` on it once it shows; then Continue
    // (or Cancel) unless the work closed it. Returns once the editor has closed.
    void withEditor(std::function<void(authoring::GetLinkTPF&)> work, bool cont = true) {
        answerEditor(std::move(work), cont);
        authoring::showLinkEditor(*host);
        EXPECT_TRUE(editorOpened());
    }

    // The link text an opening hands back when `work` has set the dialog up.
    std::string linkAfter(std::function<void(authoring::GetLinkTPF&)> work) {
        withEditor(std::move(work));
        return ModGlobal::LinkText;
    }

    static std::vector<std::string> rows(const fw::ComboBox& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.ListCount(); ++i)
            texts.push_back(list.List(i));
        return texts;
    }

    // The name of the control that has the keyboard focus ("" for none), once pending focus
    // moves have happened.
    template <class Editor> static std::string focused(Editor& editor) {
        fw::doEvents();
        const fw::Control* control = editor.focusedControl();
        return control ? control->Name() : "";
    }

    // Whether the author can see the control: shown, and inside the dialog's content area.
    static bool inView(const authoring::GetLinkTPF& editor, const fw::Control& control) {
        return control.visibleOnScreen() && control.Left() >= 0 && control.Top() >= 0 &&
               control.Left() < editor.Width() && control.Top() < editor.Height();
    }

    // The link types whose buttons are on.
    static std::vector<int> chosen(const authoring::GetLinkTPF& editor) {
        std::vector<int> on;
        for (int k = 0; k < authoring::GetLinkTPF::kLinkTypes; ++k)
            if (editor.rbLinkType(k)->Value())
                on.push_back(k);
        return on;
    }
};

} // namespace linkeditortest
