/*
 * Checks the framework's controls against the Qt widgets beneath them: ranges and values, text
 * limits, row choice, wheel and key routing, contextual menus and painting. Each test gets a new
 * window with four controls in it and adds others as needed. Input is sent straight to the Qt
 * widget, then the control's properties, the events it raised and sometimes the widget's own state
 * are compared. Tables of cases run on the same control one after another, so a case also starts
 * from what the one before left behind.
 */
#include "FrameworkTest.h"

#include "framework/controls/ComboBox.h"
#include "framework/controls/GroupBox.h"
#include "framework/controls/ImageWell.h"
#include "framework/controls/Line.h"
#include "framework/controls/PagePanel.h"
#include "framework/controls/PopupMenu.h"
#include "framework/controls/ProgressBar.h"
#include "framework/controls/Rectangle.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/controls/TextArea.h"
#include "framework/core/Errors.h"
#include "framework/core/EventLoop.h"
#include "framework/private/Input.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>

namespace {

// Holds the controls that several tests share. CreateControls fills the pointers, and the tests
// use them as soon as makeWindow returns.
class Kinds : public fw::Window {
public:
    Kinds() : fw::Window("Kinds") {}
    void Layout() override { setBounds(10, 10, 500, 400); }
    void CreateControls() override {
        bar = add<fw::ScrollBar>("sbPage");
        bar->setBounds(480, 0, 15, 300);
        area = add<fw::TextArea>("taComment");
        area->setBounds(10, 10, 200, 80);
        combo = add<fw::ComboBox>("cbxBox");
        combo->setBounds(10, 100, 200, 24);
        panel = add<fw::PagePanel>("ppMain");
        panel->setBounds(220, 10, 200, 200);
    }
    fw::ScrollBar* bar = nullptr;
    fw::TextArea* area = nullptr;
    fw::ComboBox* combo = nullptr;
    fw::PagePanel* panel = nullptr;
};

class KindsTest : public FrameworkTest {
protected:
    // The base class is set up first, because the window is made within the framework it prepares.
    void SetUp() override {
        FrameworkTest::SetUp();
        w = fw::makeWindow<Kinds>();
    }
    Kinds* w = nullptr;
};

// A range that runs backwards is kept as given, not swapped or mended, and the value then rests at
// the minimum: 0 to -200 with 50 gives 0, and 10 to 5 with 7 gives 10. Ranges below zero work as
// others do, so -20 stays within -40 to -10.
TEST_F(KindsTest, AScrollBarKeepsTheGivenRangeAndClampsTheValue) {
    struct Case {
        int minimum, maximum, value;
        int expectValue;
    };
    for (const Case& c : {Case{0, 500, 120, 120}, Case{0, 500, 900, 500}, Case{0, 500, -5, 0},
                          Case{0, -200, 50, 0}, Case{10, 5, 7, 10}, Case{-40, -10, -20, -20}}) {
        // The limits are set before the value, since the value is clamped to the range in force at
        // that moment. The same bar serves all cases, so each new range replaces the last one.
        fw::ScrollBar& bar = *w->bar;
        bar.setMinimum(c.minimum);
        bar.setMaximum(c.maximum);
        bar.setValue(c.value);
        EXPECT_EQ(bar.Minimum(), c.minimum);
        EXPECT_EQ(bar.Maximum(), c.maximum);
        EXPECT_EQ(bar.Value(), c.expectValue) << c.minimum << ".." << c.maximum << " " << c.value;
        // std::get throws if the dumped value is of another type, so this checks the type as well
        // as the number.
        EXPECT_EQ(std::get<std::int64_t>(bar.dumpValue()), c.expectValue);
    }
}

TEST_F(KindsTest, ValueChangedRunsForCodeAndUserChangesOnly) {
    fw::ScrollBar& bar = *w->bar;
    bar.setMaximum(1000);
    std::vector<int> seen;
    bar.onValueChanged = [&] { seen.push_back(bar.Value()); };
    bar.setValue(100);
    bar.setValue(100); // no change, nothing raised
    auto* qbar = static_cast<QScrollBar*>(bar.widget());
    qbar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // as a click on the arrow
    qbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar.setMaximum(50); // the value follows the range down
    // Setting 100 is recorded and its repeat is not. The arrow adds 25 for 125, the page step adds
    // 100 for 225, and lowering the maximum to 50 pulls the value down, which counts as a change
    // too.
    EXPECT_EQ(seen, (std::vector<int>{100, 125, 225, 50}));
    // Without a focus policy, a click on the bar leaves the keyboard focus where it was.
    EXPECT_EQ(qbar->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(bar.LiveScroll());
    EXPECT_EQ(bar.Width(), fw::ScrollBar::kThickness);
}

TEST_F(KindsTest, TheWheelNeverMovesAScrollBarByItself) {
    fw::ScrollBar& bar = *w->bar;
    bar.setMaximum(1000);
    bar.setValue(500);
    for (bool handler : {false, true}) {
        int lines = 0;
        // The comma adds to lines first and then returns true.
        bar.onMouseWheel = handler ? std::function<bool(int, int, int, int)>(
                                         [&](int, int, int, int dy) { return lines += dy, true; })
                                   : nullptr;
        // Qt counts 120 for one wheel notch, and turning towards the user is negative. So -240
        // reaches the handler as +2 lines, and the bar stays at 500 with or without a handler.
        fw::detail::sendWheel(bar.widget(), QPoint(5, 50), QPoint(0, -240));
        EXPECT_EQ(bar.Value(), 500);
        EXPECT_EQ(lines, handler ? 2 : 0);
    }
}

TEST_F(KindsTest, ASliderFollowsTheSameRangeRules) {
    auto* slider = w->add<fw::Slider>("slVideo");
    slider->setMaximum(90);
    int changes = 0;
    slider->onValueChanged = [&] { ++changes; };
    // 120 is cut to 90 before the event is raised, so the handler runs once and not a second time
    // for the correction.
    slider->setValue(120);
    EXPECT_EQ(slider->Value(), 90);
    EXPECT_EQ(changes, 1);
}

// Qt draws a busy bar when its minimum and maximum are both 0. The control does this for -1 but
// remembers its own maximum, so a later ordinary value brings the 10 back.
TEST_F(KindsTest, AProgressBarShowsBusyForMinusOne) {
    auto* progress = w->add<fw::ProgressBar>("pbLoad");
    auto* qbar = static_cast<QProgressBar*>(progress->widget());
    progress->setMaximum(10);
    progress->setValue(4);
    EXPECT_EQ(qbar->maximum(), 10);
    EXPECT_EQ(qbar->value(), 4);
    progress->setValue(-1);
    EXPECT_TRUE(progress->isBusy());
    EXPECT_EQ(qbar->maximum(), 0);
    progress->setValue(10);
    EXPECT_EQ(qbar->maximum(), 10);
}

// Visible is the control's own setting and stays true throughout; visibleOnScreen also depends on
// which page of the panel is in front.
TEST_F(KindsTest, ControlsOnAnotherPanelAreOutOfSight) {
    auto* cover = w->add<fw::GroupBox>("gbCover");
    cover->setParent(w->panel, 0);
    auto* page = w->add<fw::GroupBox>("gbPage");
    page->setParent(w->panel, 1);
    page->setBounds(230, 20, 50, 50);
    struct Case {
        int value;
        bool coverShown, pageShown;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{0, true, false}}) {
        w->panel->setValue(c.value);
        EXPECT_EQ(cover->visibleOnScreen(), c.coverShown) << c.value;
        EXPECT_EQ(page->visibleOnScreen(), c.pageShown) << c.value;
        EXPECT_TRUE(page->Visible());
    }
    // Neither the page changes nor the parent may shift the bounds that were given.
    EXPECT_EQ(page->bounds(), (fw::Rect{230, 20, 50, 50}));
    // Controls sit on pages 0 and 1, and 2 is out of range. The refused call leaves the panel on
    // page 0, where the last case put it.
    EXPECT_THROW(w->panel->setValue(2), fw::OutOfBoundsError);
    EXPECT_EQ(std::get<std::int64_t>(w->panel->dumpValue()), 0);
}

TEST_F(KindsTest, TheWheelOverAnEmptyPanelIsThePagePanels) {
    int lines = 0;
    w->panel->onMouseWheel = [&](int, int, int, int dy) { return lines += dy, true; };
    // The wheel goes to the widget that hosts page 0, not to the panel's own, and must still reach
    // the panel's handler: -360 is three notches.
    fw::detail::sendWheel(w->panel->childHost(0), QPoint(50, 50), QPoint(0, -360));
    EXPECT_EQ(lines, 3);
}

// A paste may fill what the limit leaves once the selected text is taken out. With "abcdef" and
// the caret at its end, 4 of the 5 characters fit; with all 6 selected there is room for 10. Line
// breaks count as characters and are kept.
TEST_F(KindsTest, TheTextAreaLimitCoversTypingAndPaste) {
    struct Case {
        std::string text;
        int selStart, selLength;
        std::string clipboard;
        std::string expected;
    };
    // Limit 10 throughout.
    for (const Case& c :
         {Case{"", 0, 0, "0123456789ABC", "0123456789"},
          Case{"abcdef", 6, 0, "12345", "abcdef1234"},
          Case{"abcdef", 0, 6, "0123456789XYZ", "0123456789"},
          Case{"abcdefghij", 10, 0, "x", "abcdefghij"}, Case{"abc", 1, 1, "\n\n", "a\n\nc"}}) {
        fw::TextArea& area = *w->area;
        area.setLimitText(10);
        area.setText(c.text);
        area.setSelStart(c.selStart);
        area.setSelLength(c.selLength);
        // The control's own paste reads the fake clipboard, so these cases don't depend on the
        // clipboard of the desktop.
        fakes->clipboard->contents = c.clipboard;
        // "\x16" is the control character that Ctrl+V gives as its text; key, text and modifier
        // are sent together as a keyboard would.
        fw::detail::sendKey(area.widget(), Qt::Key_V, "\x16", Qt::ControlModifier);
        EXPECT_EQ(area.Text(), c.expected) << c.text << " + " << c.clipboard;
    }
    // Typing stops at the limit; code writes are kept whole.
    w->area->setText("123456789");
    // Nine characters leave room for one: "a" goes in and "b" is dropped. Both are sent with the
    // same key code, as it is the text that gets typed.
    w->area->setSelStart(9);
    for (const char* key : {"a", "b"})
        fw::detail::sendKey(w->area->widget(), Qt::Key_A, key);
    EXPECT_EQ(w->area->Text(), "123456789a");
    // These 22 characters are all kept, because the limit binds the user and not the program.
    w->area->setText("a text longer than ten");
    EXPECT_EQ(w->area->Text(), "a text longer than ten");
    auto* edit = static_cast<QPlainTextEdit*>(w->area->widget());
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The toolkit's own paste (its menu, a drop) is cut to the limit as well.
    w->area->setText("12345678");
    w->area->setSelStart(8);
    // The toolkit's paste reads the application's clipboard and not the fake one, so the text is
    // put there. Eight characters are in the field, so "ab" is all that fits.
    QApplication::clipboard()->setText("abcdef");
    edit->paste();
    EXPECT_EQ(w->area->Text(), "12345678ab");
}

// What is typed in the field belongs to the user: changing rows must neither replace it nor choose
// a row. Left to itself, QComboBox picks the first row added to an empty list and puts its text in
// the field.
TEST_F(KindsTest, TheComboTextSurvivesRowChanges) {
    fw::ComboBox& combo = *w->combo;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    for (const Case& c : {Case{"first row", [&] { combo.AddRow("p12-box.ipv"); }},
                          Case{"more rows", [&] { combo.AddRow("p13-box.ipv"); }},
                          Case{"insert", [&] { combo.InsertRow(0, "p1.ipv"); }},
                          Case{"remove", [&] { combo.RemoveRow(1); }},
                          Case{"delete all", [&] { combo.DeleteAllRows(); }},
                          Case{"after clearing", [&] { combo.AddRow("again.ipv"); }}}) {
        // The cases build on each other: p12; p12 and p13; p1 in front of both; p12 removed from
        // place 1; none; then again.ipv alone, which is the row chosen below.
        combo.setText("typed.ipv");
        c.change();
        EXPECT_EQ(combo.Text(), "typed.ipv") << c.what;
        EXPECT_EQ(combo.ListIndex(), -1) << c.what;
    }
    int changes = 0;
    combo.onChange = [&] { ++changes; };
    combo.setListIndex(0);
    EXPECT_EQ(combo.Text(), "again.ipv");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.dumpRows(), (std::vector<std::vector<std::string>>{{"again.ipv"}}));
    auto* box = static_cast<QComboBox*>(combo.widget());
    // Without a completer the field doesn't finish what is being typed, and with NoInsert the
    // Return key adds no row.
    EXPECT_EQ(box->completer(), nullptr);
    EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
}

TEST_F(KindsTest, TheComboRaisesEachEntryFieldEventOnce) {
    // Records the keys that come as far as the window. It returns false, as a window that leaves
    // the key alone would.
    class Keyed : public Kinds {
    public:
        std::vector<std::string> windowKeys;
        bool KeyDownEvent(const std::string& key) override {
            windowKeys.push_back(key);
            return false;
        }
    };
    auto* k = fw::makeWindow<Keyed>();
    fw::ComboBox& combo = *k->combo;
    std::vector<std::string> keys;
    int wheels = 0;
    combo.onKeyDown = [&](const std::string& key) {
        keys.push_back(key);
        return false;
    };
    combo.onMouseWheel = [&](int, int, int, int dy) {
        wheels += dy;
        return false;
    };
    // Events go to the line edit inside the combo box, where the user types. Both widgets could
    // report the same event, so the lists below would show any doubling.
    QLineEdit* edit = static_cast<QComboBox*>(combo.widget())->lineEdit();
    fw::detail::sendKey(edit, Qt::Key_A, "a");
    fw::detail::sendKey(edit, Qt::Key_Return, "\r"); // the field leaves Return to the window
    fw::detail::sendWheel(edit, QPoint(5, 5), QPoint(0, -120));
    // The combo's handler sees both keys first and returns false, so the field takes "a" as text.
    // Return goes on to the window, which therefore sees that key alone.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "\r"}));
    EXPECT_EQ(k->windowKeys, (std::vector<std::string>{"\r"}));
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(combo.Text(), "a");
}

TEST_F(KindsTest, APopupMenuChoosesRows) {
    auto* popup = w->add<fw::PopupMenu>("pmType");
    for (const char* s : {"Page", "Web", "Video"})
        popup->AddRow(s);
    // Rows are matched without regard to case, and the text then reads back as the row spells it.
    popup->setText("web");
    EXPECT_EQ(popup->ListIndex(), 1);
    EXPECT_EQ(popup->Text(), "Web");
    // The rows are 0 to 2. Both refused calls leave row 1 chosen.
    EXPECT_THROW(popup->setListIndex(3), fw::OutOfBoundsError);
    EXPECT_THROW(popup->RemoveRow(5), fw::OutOfBoundsError);
    EXPECT_EQ(std::get<std::int64_t>(popup->dumpValue()), 1);
}

// Chooses the item captioned text in the contextual menu once it shows.
void chooseFromContextualMenuLater(const QString& text) {
    // An open menu holds up its caller until it closes, so the choice has to be queued beforehand
    // and runs from the menu's own event loop. The text is captured by value because this function
    // has returned by then.
    fw::defer([text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu on screen nothing is chosen, and the caller's check of its log fails
        // instead of a null pointer being used.
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->text() == text)
                a->trigger();
        // Closing the menu lets the waiting caller go on, even when no item matched.
        menu->close();
    });
}

TEST_F(KindsTest, TheComboContextualMenuIsTheProgramsOwn) {
    fw::ComboBox& combo = *w->combo;
    std::vector<std::string> log;
    // The items appended to base make up the menu. It shows even though the handler returns false.
    combo.onConstructContextualMenu = [&](fw::MenuItem& base, int, int) {
        for (const char* s : {"Cut", "Copy", "Paste"})
            base.Append(s, s);
        return false;
    };
    combo.onContextualMenuAction = [&](fw::MenuItem& item) {
        log.push_back(item.Text());
        return false;
    };
    QLineEdit* edit = static_cast<QComboBox*>(combo.widget())->lineEdit();
    chooseFromContextualMenuLater("Copy");
    QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    // Returns after the menu has closed, so the log can be read straight away.
    QApplication::sendEvent(edit, &ask);
    EXPECT_EQ(log, (std::vector<std::string>{"Copy"}));

    // Without a handler no menu shows at all (the toolkit's own would paste around the filters).
    combo.onConstructContextualMenu = nullptr;
    bool shown = false;
    // Queued before the request, so that a menu opened by mistake would be seen while it was up.
    // If none opens, doEvents below runs the check.
    fw::defer([&] { shown = QApplication::activePopupWidget() != nullptr; });
    QApplication::sendEvent(edit, &ask);
    fw::doEvents();
    EXPECT_FALSE(shown);
}

// Each shape is drawn into an image and one or two pixels are read. The points lie in a corner or
// well inside an area, away from edges that smoothing could blend.
TEST_F(KindsTest, PaintedKindsDrawTheirShapes) {
    auto* rect = w->add<fw::Rectangle>("recBorder");
    rect->setBounds(10, 300, 40, 30);
    rect->setBorderColor(fw::Color::rgb(255, 0, 0));
    rect->setFillColor(fw::Color::rgb(0, 0, 255));
    rect->setBorderWidth(2);
    auto* line = w->add<fw::Line>("lnTop");
    line->setBounds(60, 300, 40, 5);
    line->setLineColor(fw::Color::rgb(0, 128, 0));
    auto* well = w->add<fw::ImageWell>("iwLogo");
    well->setBounds(110, 300, 20, 20);
    auto pic = fw::Picture::create(4, 4);
    ASSERT_TRUE(pic);
    {
        // The block ends the drawing before the picture is handed to the image well.
        fw::Graphics g = pic->graphics();
        g.setForeColor(fw::Color::rgb(0, 0, 0));
        g.fillRect(0, 0, 4, 4);
    }
    well->setImage(*pic);
    // grab paints the widget into a pixmap even though the window has not been shown. With a
    // border 2 wide, (0, 0) is border and (20, 15), the middle of the 40 x 30 shape, is fill.
    const QImage r = rect->widget()->grab().toImage();
    EXPECT_EQ(r.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(r.pixelColor(20, 15), QColor(0, 0, 255));
    const QImage l = line->widget()->grab().toImage();
    EXPECT_EQ(l.pixelColor(20, 2), QColor(0, 128, 0));
    // The 4 x 4 picture in the 20 x 20 well starts at (20 - 4) / 2 = 8 and covers 8 to 11 each
    // way, so (10, 10) is black. Drawn from the top left corner, it would not reach that far.
    const QImage i = well->widget()->grab().toImage();
    EXPECT_EQ(i.pixelColor(10, 10), QColor(0, 0, 0)); // centred
}

} // namespace
