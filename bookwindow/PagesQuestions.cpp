// The book window's in-page questions: the answer fields' pointer, focus and key handlers, the
// check and Save buttons' pointer and release handlers. The work is the assessment folder's; the
// window applies what concerns itself (its pointer, the focus it sends on).
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "assessment/AnswerFields.h"
#include "assessment/IssueSurvey.h"
#include "assessment/QuestionCheck.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"

using book::AnswerGroup;

// ---- What the question code acts on -------------------------------------------------------------

bool Pages::questionPageOpen() const {
    return ifOpen() == this;
}

// ---- Answer fields ------------------------------------------------------------------------------

namespace {

// A field scrolled up under the tool bar does not keep the focus: it goes on to the page-number
// field once the focus event is over.
void answerFieldGotFocus(Pages& pages, AnswerGroup group, EditFieldTag& field) {
    // While authoring a field takes no text, also none pasted or dropped into it.
    field.setReadOnly(ModGlobal::AuthModeFlag);
    const fw::Canvas* bar = pages.buttonbar();
    const int toolbarBottom = bar ? bar->Top() + bar->Height() : 0;
    if (assessment::answerFieldTakesFocus(group, field.Index(), field.Top(), toolbarBottom))
        return;
    fw::defer([] {
        if (Pages* open = Pages::ifOpen()) {
            if (fw::TextField* pageField = open->efPage())
                pageField->SetFocus();
        }
    });
}

void answerFieldMouseExit(Pages& pages) {
    pages.setMouseCursor(fw::Cursor::Arrow);
    ModGlobal::CurFocusControl = 0;
}

} // namespace

void Pages::txtAnswer_MouseEnter(EditFieldTag&) {
    setMouseCursor(fw::Cursor::IBeam);
}

void Pages::txtAnswerB_MouseEnter(EditFieldTag&) {
    setMouseCursor(fw::Cursor::IBeam);
}

void Pages::txtAnswerC_MouseEnter(EditFieldTag&) {
    setMouseCursor(fw::Cursor::IBeam);
}

void Pages::txtAnswer_MouseExit(EditFieldTag&) {
    answerFieldMouseExit(*this);
}

void Pages::txtAnswerB_MouseExit(EditFieldTag&) {
    answerFieldMouseExit(*this);
}

void Pages::txtAnswerC_MouseExit(EditFieldTag&) {
    answerFieldMouseExit(*this);
}

void Pages::txtAnswer_GotFocus(EditFieldTag& me) {
    answerFieldGotFocus(*this, AnswerGroup::A, me);
}

void Pages::txtAnswerB_GotFocus(EditFieldTag& me) {
    answerFieldGotFocus(*this, AnswerGroup::B, me);
}

void Pages::txtAnswerC_GotFocus(EditFieldTag& me) {
    answerFieldGotFocus(*this, AnswerGroup::C, me);
}

bool Pages::txtAnswer_KeyDown(EditFieldTag&, const std::string&) {
    return assessment::answerFieldRefusesKey();
}

bool Pages::txtAnswerB_KeyDown(EditFieldTag&, const std::string&) {
    return assessment::answerFieldRefusesKey();
}

bool Pages::txtAnswerC_KeyDown(EditFieldTag&, const std::string&) {
    return assessment::answerFieldRefusesKey();
}

// ---- Check and Save buttons ---------------------------------------------------------------------

void Pages::cmdCheck_MouseEnter(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Finger);
}

void Pages::cmdCheckB_MouseEnter(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Finger);
}

void Pages::cmdCheckC_MouseEnter(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Finger);
}

void Pages::cmdSave_MouseEnter(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Finger);
}

void Pages::cmdCheck_MouseExit(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Arrow);
}

void Pages::cmdCheckB_MouseExit(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Arrow);
}

void Pages::cmdCheckC_MouseExit(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Arrow);
}

void Pages::cmdSave_MouseExit(StaticTextTag&) {
    setMouseCursor(fw::Cursor::Arrow);
}

void Pages::cmdCheck_MouseUp(StaticTextTag& me, int, int) {
    assessment::checkQuestion(*this, overlays(), AnswerGroup::A, me);
}

void Pages::cmdCheckB_MouseUp(StaticTextTag& me, int, int) {
    assessment::checkQuestion(*this, overlays(), AnswerGroup::B, me);
}

void Pages::cmdCheckC_MouseUp(StaticTextTag& me, int, int) {
    assessment::checkQuestion(*this, overlays(), AnswerGroup::C, me);
}

void Pages::cmdSave_MouseUp(StaticTextTag& me, int, int) {
    assessment::saveIssueSurvey(*this, overlays(), me);
}
