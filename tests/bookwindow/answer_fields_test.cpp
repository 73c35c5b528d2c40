// The answer fields of a page as keyboard polling sees them, through the book window: the focus
// code each field sets at the ends of its group, the tool-bar edge below which a field keeps the
// focus, Enter's move to the question's next field, the pointer leaving a field, and keys
// refused (with a beep) only while authoring.
#include "QuestionPageTest.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using book::AnswerGroup;
using questiontest::QuestionPageTest;

class AnswerFields : public QuestionPageTest {
protected:
    int toolbarBottom() const {
        const fw::Canvas* bar = pages->buttonbar();
        return bar->Top() + bar->Height();
    }
    // A shown field with its top at `top` (window coordinates).
    EditFieldTag& placeField(AnswerGroup group, int index, int top) {
        EditFieldTag& field = *pages->answerField(group, index);
        field.setBounds(300, top, 200, 26);
        field.setTag("key");
        field.setVisible(true);
        return field;
    }
    // Gives the field the keyboard focus as a click into it does, and lets the hand-offs run.
    static void focus(EditFieldTag& field) {
        field.SetFocus();
        fw::doEvents(50);
    }
};

TEST_F(AnswerFields, AFieldBelowTheToolBarTakesItsCodeOneUnderItIsSentToThePageField) {
    const int edge = toolbarBottom();
    const struct {
        AnswerGroup group;
        int index;
        int top;
        int code;
    } cases[] = {
        {AnswerGroup::A, 0, edge + 200, 20}, {AnswerGroup::A, 19, edge + 200, 39},
        {AnswerGroup::B, 0, edge, 40},       {AnswerGroup::B, 19, edge + 200, 59},
        {AnswerGroup::C, 0, edge + 200, 60}, {AnswerGroup::C, 19, edge + 200, 79},
        {AnswerGroup::B, 0, edge - 1, 99},   {AnswerGroup::C, 19, edge - 30, 99},
    };
    for (const auto& c : cases) {
        const std::string label = "group " + std::to_string(static_cast<int>(c.group)) + " field " +
                                  std::to_string(c.index) + " at " + std::to_string(c.top - edge);
        pages->Page()->SetFocus();
        fw::doEvents(20);
        ModGlobal::CurFocusControl = 0;
        ModGlobal::ButtonInUse = "WXC101 Check A";
        EditFieldTag& field = placeField(c.group, c.index, c.top);

        focus(field);

        EXPECT_EQ(ModGlobal::CurFocusControl, c.code) << label;
        const bool refused = c.code == 99;
        EXPECT_EQ(pages->efPage()->hasFocus(), refused) << label;
        EXPECT_EQ(field.hasFocus(), !refused) << label;
        // Taking the focus frees the question buttons; a refusal leaves the guard alone.
        EXPECT_EQ(ModGlobal::ButtonInUse, refused ? "WXC101 Check A" : "") << label;
        field.setVisible(false);
    }
}

TEST_F(AnswerFields, EnterMovesTheFocusToTheQuestionsNextVisibleField) {
    const int below = toolbarBottom() + 100;
    EditFieldTag& a5 = placeField(AnswerGroup::A, 5, below);
    EditFieldTag& a6 = placeField(AnswerGroup::A, 6, below + 40);
    placeField(AnswerGroup::A, 0, below + 80); // never round to the question's first field
    placeField(AnswerGroup::B, 0, below + 80); // never into the next question
    EditFieldTag& b4 = placeField(AnswerGroup::B, 4, below + 120);
    placeField(AnswerGroup::C, 0, below + 160);
    const book::PageOverlays& overlays = pages->overlays();
    const struct {
        int focusCode;
        const EditFieldTag* next;
    } cases[] = {
        {25, &a6},     {43, &b4},     {26, nullptr},                // field A7 is hidden
        {39, nullptr}, {59, nullptr}, {79, nullptr},                // the question's last field
        {0, nullptr},  {19, nullptr}, {80, nullptr}, {99, nullptr}, // no answer field has the keys
    };
    for (const auto& c : cases)
        EXPECT_EQ(overlays.nextAnswerField(c.focusCode), c.next) << c.focusCode;

    // Keyboard polling's request: the window gives the next field the focus, and with it its code.
    focus(a5);
    ASSERT_EQ(ModGlobal::CurFocusControl, 25);
    Keys::KeyTarget& keys = *pages;
    keys.focusNextAnswerField();
    fw::doEvents(50);
    EXPECT_TRUE(a6.hasFocus());
    EXPECT_EQ(ModGlobal::CurFocusControl, 26);
}

TEST_F(AnswerFields, ThePointerLeavingAFieldTakesItsCodeAwayEvenWithTheFocusKept) {
    EditFieldTag& field = placeField(AnswerGroup::B, 3, toolbarBottom() + 100);
    focus(field);
    ASSERT_EQ(ModGlobal::CurFocusControl, 43);

    pages->txtAnswerB_MouseEnter(field);
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::IBeam);
    pages->txtAnswerB_MouseExit(field);
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
    EXPECT_EQ(pages->MouseCursor(), fw::Cursor::Arrow);
    EXPECT_TRUE(field.hasFocus());

    // Coming back over the field does not give the code back; only taking the focus again does.
    pages->txtAnswerB_MouseEnter(field);
    EXPECT_EQ(ModGlobal::CurFocusControl, 0);
}

TEST_F(AnswerFields, KeysAreRefusedWithABeepOnlyWhileAuthoring) {
    for (const bool authoring : {false, true}) {
        ModGlobal::AuthModeFlag = authoring;
        layOut("TXT|300|300|200|26|nitrogen|\r\nTXTC|300|400|200|26|front|\r\n");
        fakes->sound->beeps = 0;
        // While authoring a field shows its answer key, which typing must not change.
        const std::string before = pages->txtAnswer(0)->Text();
        const std::string beforeC = pages->txtAnswerC(0)->Text();
        for (const char* field : {"txtAnswer(0)", "txtAnswerC(0)"}) {
            const fw::TestDriver::Result typed = fw::TestDriver::runScript(
                std::string("type Pages.") + field + " \"N2 | x\"\n", 20000);
            ASSERT_TRUE(typed.ok) << typed.error;
        }
        EXPECT_EQ(pages->txtAnswer(0)->Text(), authoring ? before : before + "N2 | x");
        EXPECT_EQ(pages->txtAnswerC(0)->Text(), authoring ? beforeC : beforeC + "N2 | x");
        EXPECT_EQ(fakes->sound->beeps, authoring ? 12 : 0);
        // Pasted or dropped text is kept out too: the fields take no text while authoring.
        EXPECT_EQ(pages->txtAnswer(0)->ReadOnly(), authoring);
    }
}

} // namespace
