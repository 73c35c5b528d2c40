#pragma once

// The in-page question code over a stand-in for the book window: a bare window holding only the
// answer fields, check and Save buttons and survey boxes, a recording host whose reading state
// shows page 5, the question tests' tracking file, clock and watched message boxes. Each button's
// release runs the check or the save, as the book window binds them.

#include "support/OverlayWindow.h"
#include "support/PageFixture.h"
#include "support/QuestionFixture.h"
#include "support/RecordingHosts.h"

#include "assessment/IssueSurvey.h"
#include "assessment/QuestionCheck.h"
#include "framework/driver/TestDriver.h"

#include <memory>
#include <string>

namespace questiontest {

class QuestionHostTest : public QuestionFixture<pagetest::PageFixture> {
public:
    void SetUp() override {
        QuestionFixture::SetUp();
        window = fw::makeWindow<overlaytest::OverlayWindow>();
        window->Show();
        host = std::make_unique<overlaytest::RecordingQuestionHost>(*window);
        host->state.CurPage = kPage;
        boxes->polling = [this] { return host->polling; };
        const book::PageOverlays& o = overlays();
        using book::AnswerGroup;
        for (auto [button, group] :
             {std::pair{o.cmdCheck, AnswerGroup::A}, std::pair{o.cmdCheckB, AnswerGroup::B},
              std::pair{o.cmdCheckC, AnswerGroup::C}})
            bind(*button, [this, group = group](StaticTextTag& me) {
                assessment::checkQuestion(*host, overlays(), group, me);
            });
        bind(*o.cmdSave,
             [this](StaticTextTag& me) { assessment::saveIssueSurvey(*host, overlays(), me); });
    }
    void TearDown() override {
        host.reset();
        pagetest::closeEveryWindow();
        QuestionFixture::TearDown();
    }

    const book::PageOverlays& overlays() const { return window->overlays(); }

    // Answer field `index` of `group`, shown with its answer key (an empty key: not checked).
    EditFieldTag& keyField(book::AnswerGroup group, int index, const std::string& key) {
        EditFieldTag& field = *overlays().answerField(group, index);
        field.setTag(key);
        field.setVisible(true);
        return field;
    }
    // A question's check button (or the survey's Save button), shown with its title.
    StaticTextTag& showButton(StaticTextTag* button, const std::string& title) {
        button->setBounds(40, 400, 200, 30);
        button->setTag(title);
        button->setVisible(true);
        return *button;
    }
    // Survey boxes 0 to count - 1 shown, with their choices.
    void showSurveyBoxes(int count) {
        for (int i = 0; i < count; ++i) {
            CanvasTag* box = book::PageOverlays::at(overlays().Issues, i);
            box->setBounds(40, 100 + 40 * i, 174, 24);
            box->setVisible(true);
        }
    }

    // A click on the button as a reader gives it: a disabled button takes none.
    static void click(StaticTextTag* button) { fw::TestDriver::click(*button); }

    overlaytest::OverlayWindow* window = nullptr;
    std::unique_ptr<overlaytest::RecordingQuestionHost> host;

private:
    template <class Run> static void bind(StaticTextTag& button, Run run) {
        button.onMouseDown = [](int, int) { return true; };
        button.onMouseUp = [&button, run](int, int) { run(button); };
    }
};

} // namespace questiontest
