/*
 * Drives radio buttons, text fields, push buttons, bevel buttons, check boxes and labels in real
 * windows and checks what they store and which handlers they raise. A test makes a window, adds
 * controls to it, then either sets values from code or imitates the user through TestDriver,
 * sendKey or the clipboard. Handlers are lambdas that count or log into locals of the test, so the
 * difference between a code set and a user's act shows in those locals. Radios, Fields and Buttons
 * are three names for one fixture and serve to group the tests.
 */
#include "FrameworkTest.h"

#include "framework/controls/BevelButton.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/RadioButton.h"
#include "framework/controls/TextField.h"
#include "framework/driver/TestDriver.h"
#include "framework/private/Input.h"
#include "framework/private/WindowImpl.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

namespace {

class Form : public fw::Window {
public:
    // The frame is a parameter so that a derived window can choose another; Dialog below passes
    // MovableModal.
    explicit Form(fw::Frame frame = fw::Frame::Document) : fw::Window("Form", frame) {}
    void Layout() override { setBounds(20, 20, 400, 300); }
};

using Radios = FrameworkTest;

TEST_F(Radios, GroupByParentOrByNameAndClearCompletely) {
    auto* w = fw::makeWindow<Form>();
    auto* box = w->add<fw::Canvas>("cnBox");
    box->setBounds(200, 0, 200, 200);
    std::vector<fw::RadioButton*> top, inBox, linked;
    for (int i = 0; i < 3; ++i) {
        top.push_back(w->add<fw::RadioButton>("rbTop", i));
        inBox.push_back(w->add<fw::RadioButton>("rbBox", i));
        inBox.back()->setParent(box);
        linked.push_back(w->add<fw::RadioButton>("rbLinked", i));
        linked.back()->setGroup("links");
        if (i == 2)
            linked.back()->setParent(box); // the group spans two parents
    }
    struct Case {
        fw::RadioButton* set;
        std::vector<fw::RadioButton*> on;
    };
    top[0]->setValue(true);
    inBox[1]->setValue(true);
    linked[0]->setValue(true);
    // The rows run on one set of buttons, so each expectation includes what earlier rows left.
    // Setting top[2] clears top[0] alone. Then linked[2] clears linked[0] across the two parents
    // but leaves inBox[1], with which it shares the box. Last, inBox[0] clears inBox[1] and leaves
    // linked[2].
    for (const Case& c : {Case{top[2], {top[2], inBox[1], linked[0]}},
                          Case{linked[2], {top[2], inBox[1], linked[2]}},
                          Case{inBox[0], {top[2], inBox[0], linked[2]}}}) {
        c.set->setValue(true);
        for (auto* list : {&top, &inBox, &linked})
            for (fw::RadioButton* r : *list) {
                // All nine buttons are compared for each row, so a button wrongly cleared fails
                // just as one wrongly left on.
                const bool expected = std::find(c.on.begin(), c.on.end(), r) != c.on.end();
                EXPECT_EQ(r->Value(), expected) << r->Name() << r->Index();
            }
    }
    // Clearing the checked member of a group works (Qt's own groups refuse it).
    top[2]->setValue(false);
    // No other member may step in for the cleared one: the group ends with nothing checked.
    for (fw::RadioButton* r : top)
        EXPECT_FALSE(r->Value());
}

TEST_F(Radios, AClickChecksRaisesActionAndNeverUnchecks) {
    auto* w = fw::makeWindow<Form>();
    auto* a = w->add<fw::RadioButton>("rbTrue");
    auto* b = w->add<fw::RadioButton>("rbFalse");
    a->setBounds(10, 10, 60, 20);
    b->setBounds(10, 40, 60, 20);
    int actions = 0;
    a->onAction = [&] { ++actions; };
    fw::TestDriver::click(*a);
    // A click on a button that is already checked keeps it checked and still raises the action,
    // hence the count of 2.
    fw::TestDriver::click(*a);
    EXPECT_TRUE(a->Value());
    EXPECT_EQ(actions, 2);
    fw::TestDriver::click(*b);
    EXPECT_FALSE(a->Value());
    // The click on b has cleared a, so the next line is a real change of a from false to true. The
    // count staying at 2 shows that neither losing the check nor the code set raised a's action.
    b->setValue(false);
    a->setValue(true); // a code set raises nothing
    EXPECT_EQ(actions, 2);
}

using Fields = FrameworkTest;

TEST_F(Fields, CodeSetsRaiseTextChangeAndAreNeverCutByTheLimit) {
    auto* w = fw::makeWindow<Form>();
    auto* f = w->add<fw::TextField>("txtID");
    f->setBounds(10, 10, 100, 20);
    int changes = 0;
    f->onTextChange = [&] { ++changes; };
    f->setLimitText(3);
    f->setText("123456"); // a saved ID longer than the limit
    f->setText("123456"); // unchanged, raised all the same
    EXPECT_EQ(f->Text(), "123456");
    EXPECT_EQ(changes, 2);
    // Empties the field, since six characters against a limit of 3 leave no room for typing. This
    // set makes the count 3; "a", "b" and "c" bring it to 6, while "d" and "e" are refused and
    // raise nothing.
    f->setText("");
    fw::TestDriver::type(*f, "abcde");
    EXPECT_EQ(f->Text(), "abc");
    EXPECT_EQ(changes, 6); // the code set and three typed characters
}

TEST_F(Fields, TheLimitAndTheMaskHoldForPaste) {
    auto* w = fw::makeWindow<Form>();
    struct Case {
        int limit;
        std::string mask, pasted, expected;
    };
    // A paste goes in whole or not at all: "abcdef" against a limit of 4 leaves the field empty,
    // not "abcd". The mask takes a partial fill ("12" in "###") but refuses a letter or a fourth
    // digit. The rows with limit 0 still take text, so 0 means no limit.
    for (const Case& c :
         {Case{4, "", "abcdef", ""}, Case{0, "###", "12", "12"}, Case{0, "###", "1a", ""},
          Case{0, "###", "1234", ""}, Case{10, "", "hello", "hello"}}) {
        auto* f = w->add<fw::TextField>("txtPaste");
        f->setLimitText(c.limit);
        f->setMask(c.mask);
        QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
        // The cast is unchecked and relies on the field's widget being a QLineEdit. Its paste slot
        // brings the text in as a user's paste does, whereas setText on the field would not be
        // held to the limit.
        static_cast<QLineEdit*>(f->widget())->paste();
        EXPECT_EQ(f->Text(), c.expected) << c.limit << c.mask << c.pasted;
    }
}

TEST_F(Fields, SelectionPropertiesFollowTheBookReadersModel) {
    auto* w = fw::makeWindow<Form>();
    auto* f = w->add<fw::TextField>("txtSel");
    f->setText("Hello world");
    // Positions count from 0: six characters stand before the "w".
    f->setSelStart(6);
    f->setSelLength(5);
    EXPECT_EQ(f->SelText(), "world");
    // Replaces the five selected characters and leaves the caret behind the new text, at 6 + 5 =
    // 11.
    f->setSelText("there");
    EXPECT_EQ(f->Text(), "Hello there");
    EXPECT_EQ(f->SelStart(), 11);
}

TEST_F(Fields, ReturnInAFieldReachesTheWindowToo) {
    class Dialog : public Form {
    public:
        Dialog() : Form(fw::Frame::MovableModal) {}
        std::vector<std::string> keys;
        bool KeyDownEvent(const std::string& key) override {
            keys.push_back(key);
            return true;
        }
    };
    auto* w = fw::makeWindow<Dialog>();
    auto* f = w->add<fw::TextField>("txtAnswer");
    auto* b = w->add<fw::PushButton>("btnContinue");
    int pushes = 0;
    b->onAction = [&] { ++pushes; };
    std::vector<std::string> fieldKeys;
    // Returning false lets the key go on, which is how the same Return comes to the window's
    // KeyDownEvent.
    f->onKeyDown = [&](const std::string& k) {
        fieldKeys.push_back(k);
        return false;
    };
    fw::detail::sendKey(f->widget(), Qt::Key_Return, "\r");
    EXPECT_EQ(fieldKeys, std::vector<std::string>{"\r"});
    EXPECT_EQ(w->keys, std::vector<std::string>{"\r"});
    EXPECT_EQ(pushes, 0); // buttons are never the default
}

using Buttons = FrameworkTest;

TEST_F(Buttons, PushRunsActionEvenWhenHiddenOrParked) {
    auto* w = fw::makeWindow<Form>();
    auto* b = w->add<fw::PushButton>("btnHidden");
    int pushes = 0;
    b->onAction = [&] { ++pushes; };
    b->setVisible(false);
    b->Push();
    // Shown again before it is moved, so the second push tests the position alone.
    b->setVisible(true);
    b->setTop(-1000);
    b->Push();
    EXPECT_EQ(pushes, 2);
}

TEST_F(Buttons, AHandlerMayCloseItsOwnWindowAndGoOn) {
    auto* w = fw::makeWindow<Form>();
    auto* b = w->add<fw::PushButton>("btnContinue");
    auto* label = w->add<fw::Label>("lblNote");
    std::string after;
    b->onAction = [&] {
        // Closing comes first, so the label is written and read when its window is already closed.
        // The controls must therefore outlive Close at least until the handler returns.
        w->Close();
        label->setText("late");
        after = label->Text() + (w->isClosed() ? " closed" : " open");
    };
    b->Push();
    EXPECT_EQ(after, "late closed");
    b->Push(); // a second push on the closed window is ignored
    EXPECT_EQ(after, "late closed");
}

TEST_F(Buttons, BevelStaysDownUntilValueFalseAndCheckBoxActsOnClicksOnly) {
    auto* w = fw::makeWindow<Form>();
    auto* bevel = w->add<fw::BevelButton>("bbRedraw");
    bevel->setBounds(10, 10, 60, 24);
    auto* check = w->add<fw::CheckBox>("chkSound");
    check->setBounds(10, 50, 100, 20);
    int bevelActions = 0, checkActions = 0;
    bevel->onAction = [&] { ++bevelActions; };
    check->onAction = [&] { ++checkActions; };
    fw::TestDriver::click(*bevel);
    // The second click does not let the bevel up, yet it counts as an action. The release by
    // setValue(false) adds none to the 2.
    fw::TestDriver::click(*bevel);
    EXPECT_TRUE(bevel->Value());
    bevel->setValue(false);
    EXPECT_FALSE(bevel->Value());
    EXPECT_EQ(bevelActions, 2);
    check->setValue(true);
    EXPECT_EQ(checkActions, 0);
    // The box is checked at this point, so the click turns it off.
    fw::TestDriver::click(*check);
    EXPECT_FALSE(check->Value());
    EXPECT_EQ(checkActions, 1);
}

TEST_F(Buttons, LabelsShowBookTextAsPlainTextAndKeepPresses) {
    auto* w = fw::makeWindow<Form>();
    auto* page = w->add<fw::Canvas>("cnPage");
    page->setBounds(0, 0, 400, 300);
    bool pagePressed = false;
    // The assignment yields true, so the canvas would claim any press that came through the label
    // lying on it.
    page->onMouseDown = [&](int, int) { return pagePressed = true; };
    auto* l = w->add<fw::Label>("lblTitle");
    l->setParent(page);
    l->setBounds(10, 10, 200, 20);
    l->setText("<b>Rock & Roll</b>");
    // A QLabel left at its default guesses whether its text is rich and would turn the tags into
    // bold type.
    EXPECT_EQ(static_cast<QLabel*>(l->widget())->textFormat(), Qt::PlainText);
    EXPECT_EQ(l->Text(), "<b>Rock & Roll</b>");
    fw::TestDriver::click(*l);
    EXPECT_FALSE(pagePressed);
}

} // namespace
