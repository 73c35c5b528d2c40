/*
 * Runs small scripts through the test driver against windows built in the same process, then
 * checks the windows, the logs their handlers keep, or the JSON dump a script writes. runScript
 * carries out one step per line and stops at the first that fails, giving its line, its text and
 * an error. Events keep running while a step waits, so deferred changes, timers and modal windows
 * go on underneath. The fixture's services and the driver's clock are shared state, which some
 * tests replace before running a script.
 */
#include "DriverDump.h"
#include "FrameworkTest.h"

#include "../programs/DeskWindow.h"
#include "../programs/TinyWindow.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/Label.h"
#include "framework/controls/TextField.h"
#include "framework/core/EventLoop.h"
#include "framework/driver/StateRegistry.h"
#include "framework/driver/TestDriver.h"
#include "framework/graphics/Picture.h"
#include "framework/services/Services.h"
#include "framework/text/Dates.h"
#include "framework/text/Strings.h"
#include "support/TestFiles.h"

#include <QImage>

namespace {

using Driver = FrameworkTest;

TEST(DriverLine, SplitsWordsQuotesEscapesAndComments) {
    using V = std::vector<std::string>;
    // Outside quotes a # ends the line's words.
    EXPECT_EQ(fw::TestDriver::splitLine("click Pages.btnNext  # next page"),
              (V{"click", "Pages.btnNext"}));
    // Inside quotes blanks and # are plain text, and the driver decodes the escapes itself: the
    // raw string hands it a backslash and an r, and a carriage return comes out.
    EXPECT_EQ(fw::TestDriver::splitLine(R"(type Quiz.txtA "a # b\r\x03\"")"),
              (V{"type", "Quiz.txtA", "a # b\r\x03\""}));
    EXPECT_EQ(fw::TestDriver::splitLine("   # only a comment"), V{});
    // Empty quotes still make a word, so a step can be given an empty text; the comment line above
    // gives no words at all.
    EXPECT_EQ(fw::TestDriver::splitLine(R"(clipboard "")"), (V{"clipboard", ""}));
}

TEST_F(Driver, WorksTheWindowAndDumpsWhatHappened) {
    auto* w = fw::makeWindow<tiny::Tiny>();
    ScratchFolder dir("driver");
    const std::string dump = dir.file("dump.json");
    // The answer is laid ready before the click because the message box comes up while the click
    // is being handled. The file name is joined on at the end, so it becomes the last word of the
    // dump step.
    const auto result = fw::TestDriver::runScript(R"(
        waitfor Tiny.btnOK
        type Tiny.txtName "Ada"
        waitfocus Tiny.txtName
        answer 7
        click Tiny.btnOK
        waittext Tiny.lblOut "Hello Ada"
        click Tiny.rbChoice(1)
        clipboard "copied"
        dump )" + dump);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(w->greetings, 1);
    const QJsonObject d = readJson(dump);
    EXPECT_EQ(controlIn(d, "Tiny", "lblOut")["text"].toString(), "Hello Ada");
    EXPECT_EQ(controlIn(d, "Tiny", "lblOut")["tag"].toString(), "no more");
    // Controls sharing a name are told apart by an index: rbChoice(1) in the script is index 1
    // here, and choosing it leaves index 0 off.
    EXPECT_EQ(controlIn(d, "Tiny", "rbChoice", 1)["value"].toBool(), true);
    EXPECT_EQ(controlIn(d, "Tiny", "rbChoice", 0)["value"].toBool(), false);
    const QJsonObject box = d["messages"].toArray()[0].toObject();
    EXPECT_EQ(box["text"].toString(), "Greet again?");
    EXPECT_EQ(box["code"].toInt(), 36);
    EXPECT_EQ(box["answer"].toInt(), 7);
    EXPECT_EQ(d["clipboard"].toString(), "copied");
    // The same count as w->greetings above, this time read through the registered state.
    EXPECT_EQ(d["state"].toObject()["Tiny.Greetings"].toInt(), 1);
}

TEST_F(Driver, StepsRunInsideAModalWindow) {
    fw::makeWindow<tiny::Tiny>();
    // The click opens Ask as a modal window, and the code that opened it goes on only once Ask is
    // closed. The steps after the click must therefore run while that code is still waiting, or
    // the script would never reach btnClose.
    const auto result = fw::TestDriver::runScript(R"(
        click Tiny.btnAsk
        waitfor Ask.btnClose
        click Ask.btnClose
        waitgone Ask)");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(fw::Window::findOpen("Ask"), nullptr);

    // Closed by the script, as a person closes it: its opener goes on.
    fw::makeWindow<tiny::Tiny>();
    const auto closed = fw::TestDriver::runScript(R"(
        click Tiny.btnAsk
        waitfor Ask.btnClose
        close Ask
        waitgone Ask)");
    ASSERT_TRUE(closed.ok) << closed.line << ": " << closed.error;
    EXPECT_EQ(fw::Window::findOpen("Ask"), nullptr);
    // Ask is already gone, so there is nothing to close and the step fails instead of passing
    // silently.
    EXPECT_FALSE(fw::TestDriver::runScript("close Ask").ok);
}

TEST_F(Driver, WaitsForAControlToBeEnabled) {
    auto* w = fw::makeWindow<tiny::Tiny>();
    fw::Control* ok = w->find("btnOK");
    ASSERT_NE(ok, nullptr);
    ok->setEnabled(false);
    // The control becomes enabled 300 ms later, well inside the 5000 ms the script allows, so the
    // click lands on an enabled button.
    fw::defer([ok] { ok->setEnabled(true); }, 300);
    const auto result = fw::TestDriver::runScript("waitfor Tiny.btnOK\n"
                                                  "waitenabled Tiny.btnOK 5000\n"
                                                  "click Tiny.btnOK");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(w->greetings, 1);
    // This time nothing enables the button again, so the step must give up after its own limit of
    // 300 ms.
    ok->setEnabled(false);
    const auto stays = fw::TestDriver::runScript("waitenabled Tiny.btnOK 300");
    EXPECT_FALSE(stays.ok);
    EXPECT_NE(stays.error.find("timed out waiting for Tiny.btnOK"), std::string::npos)
        << stays.error;
}

// A "move" enters and leaves controls as a pointer does: the control under the point and its
// containers, outermost first; leaving innermost first; nothing while the button is held (the
// pressed control keeps the pointer); a point off the window leaves everything.
TEST_F(Driver, MovesEnterAndLeaveControlsAsAPointerDoes) {
    class Hover : public fw::Window {
    public:
        Hover() : fw::Window("Hover") {}
        std::vector<std::string> log;
        void Layout() override { setBounds(30, 30, 300, 200); }
        void CreateControls() override {
            auto* bar = add<fw::Canvas>("cnBar");
            bar->setBounds(0, 0, 300, 40);
            auto* next = add<fw::Canvas>("cnNext");
            // The button covers 250 to 290 across and 5 to 35 down, inside the bar. The bar starts
            // at the window's corner, so these numbers are the same in the bar and in the window.
            next->setBounds(250, 5, 40, 30);
            next->setParent(bar);
            auto* page = add<fw::Canvas>("cnPage");
            page->setBounds(0, 50, 300, 150);
            for (fw::Canvas* c : {bar, next, page}) {
                // The name is copied into the handlers, since they run long after this loop has
                // ended.
                const std::string name = c->Name();
                c->onMouseEnter = [this, name] { log.push_back("enter " + name); };
                c->onMouseExit = [this, name] { log.push_back("exit " + name); };
                // Returning true takes the press; the held-button case below needs cnPage to do
                // so.
                c->onMouseDown = [](int, int) { return true; };
            }
        }
    };
    auto* w = fw::makeWindow<Hover>();
    // Each call returns only what its own steps logged, but the pointer stays where the last call
    // left it. The expectations below build on one another, so their order matters.
    const auto steps = [w](const std::string& script) {
        w->log.clear();
        const auto result = fw::TestDriver::runScript("waitfor Hover.cnPage\n" + script);
        EXPECT_TRUE(result.ok) << result.line << ": " << result.error;
        return w->log;
    };
    using Log = std::vector<std::string>;
    // The second move stays within cnNext and adds nothing.
    EXPECT_EQ(steps("move Hover.cnNext 5 5\nmove Hover.cnNext 6 6\n"),
              (Log{"enter cnBar", "enter cnNext"}));
    // Off the named control, onto its container: only the control is left.
    EXPECT_EQ(steps("move Hover.cnNext -100 5\n"), (Log{"exit cnNext"}));
    // The point 260,10 of the bar lies on cnNext, so the child is entered though the step names
    // the bar. The point 10,10 of cnPage is 10,60 in the window, outside both.
    EXPECT_EQ(steps("move Hover.cnBar 260 10\nmove Hover.cnPage 10 10\n"),
              (Log{"enter cnNext", "exit cnNext", "exit cnBar", "enter cnPage"}));
    // cnPage starts 50 down, so -40 in it is 10 in the window, over the bar. With the button held
    // no crossing is logged, and the release alone logs none either.
    EXPECT_EQ(steps("down Hover.cnPage 10 10\nmove Hover.cnPage 10 -40\nup Hover.cnPage 10 -40\n"),
              Log{});
    // The first move, now without a button, brings the crossing held back above. The second leads
    // off the window, so the bar is left and nothing is entered.
    EXPECT_EQ(steps("move Hover.cnPage 10 -40\nmove Hover.cnPage -500 -500\n"),
              (Log{"exit cnPage", "enter cnBar", "exit cnBar"}));
}

TEST_F(Driver, PointerWheelKeyDialogAndScreenshotSteps) {
    class Pad : public fw::Window {
    public:
        Pad() : fw::Window("Pad") {}
        std::vector<std::string> log;
        void Layout() override { setBounds(30, 30, 200, 150); }
        void CreateControls() override {
            auto* c = add<fw::Canvas>("cnPad");
            c->setBounds(10, 10, 100, 100);
            c->onMouseDown = [this](int x, int y) {
                log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
                return true;
            };
            c->onMouseMove = [this](int x, int y) {
                log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
            };
            c->onMouseUp = [this](int x, int y) {
                log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
            };
            c->onMouseWheel = [this](int, int, int, int dy) {
                log.push_back("wheel " + std::to_string(dy));
                return true;
            };
        }
        // Named keys arrive as single control characters; LEFT is \x1c here.
        bool KeyDownEvent(const std::string& key) override {
            log.push_back(key == "\x1c" ? "key left" : "key ?");
            return true;
        }
    };
    auto* w = fw::makeWindow<Pad>();
    // Drops the key state set earlier, so that the question about LEFT further down goes to the
    // one the key step feeds.
    fw::services().setKeyState(nullptr);
    ScratchFolder dir("driver");
    const std::string shot = dir.file("pad.png");
    // The two dialog steps only lay answers ready. The openFile calls at the end take them in the
    // same order: first the path, then the cancel, which comes out as no value.
    const auto result = fw::TestDriver::runScript(R"(
        waitfor Pad.cnPad
        down Pad.cnPad 5 6
        move Pad.cnPad 7 8
        up Pad.cnPad 9 10
        wheel Pad.cnPad -2
        key LEFT
        dialog /tmp/chosen.tk3
        dialog cancel
        screenshot Pad )" + shot);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;

    // A picture drawn a moment later is waited for by a colour at a point of the canvas.
    fw::defer(
        [w] {
            std::optional<fw::Picture> picture = fw::Picture::create(100, 100);
            fw::Graphics g = picture->graphics();
            g.setForeColor(fw::Color::rgb(39, 174, 96));
            // Only the lower right quarter is painted, so the point 75,75 shows the colour and
            // 25,25 does not. The colour 39, 174, 96 is 27AE60 in hexadecimal.
            g.fillRect(50, 50, 50, 50);
            w->control<fw::Canvas>("cnPad").setBackdrop(*picture);
        },
        200);
    const auto drawn = fw::TestDriver::runScript("waitcolor Pad.cnPad 75 75 27AE60");
    EXPECT_TRUE(drawn.ok) << drawn.error;
    // The first fails by waiting out its 100 ms, the second because its colour word cannot be
    // read.
    for (const auto& [script, error] :
         {std::pair{"waitcolor Pad.cnPad 25 25 27AE60 100",
                    "timed out waiting for Pad.cnPad to show 27AE60 at 25 25"},
          std::pair{"waitcolor Pad.cnPad 75 75 green", "not a colour RRGGBB: green"}}) {
        const auto refused = fw::TestDriver::runScript(script);
        EXPECT_FALSE(refused.ok) << script;
        EXPECT_NE(refused.error.find(error), std::string::npos) << refused.error;
    }
    EXPECT_EQ(w->log, (std::vector<std::string>{"down 5,6", "move 7,8", "up 9,10", "wheel -2",
                                                "key left"}));
    EXPECT_TRUE(fw::services().keyState().isDown("LEFT")); // tapped since the last poll
    EXPECT_EQ(fw::services().fileDialogs().openFile("Open", "", {}),
              std::optional<std::string>("/tmp/chosen.tk3"));
    EXPECT_EQ(fw::services().fileDialogs().openFile("Open", "", {}), std::nullopt);
    // The picture has the size of the window's bounds, not of the canvas in it.
    EXPECT_EQ(QImage(QString::fromStdString(shot)).size(), QSize(200, 150));
}

TEST_F(Driver, AFailingStepNamesItsLineAndNeverCrashes) {
    fw::makeWindow<tiny::Tiny>();
    struct Case {
        std::string script;
        int line;
    };
    for (const Case& c :
         {Case{"click Tiny.nothing", 1}, Case{"wait 1\nclick Tiny.btnOK(3)", 2},
          Case{"waitfor Tiny.missing 30", 1}, Case{"menu NoSuchItem", 1},
          Case{"waittext Tiny.lblOut \"never\" 30", 1}, Case{"waitgone Tiny 30", 1},
          Case{"# note\n\nfly away", 3}, Case{"key NOSUCHKEY", 1}, Case{"wait soon", 1},
          Case{"click", 1}, Case{"waitfor Tiny\nwaitplayed Tiny.btnOK", 2}}) {
        const auto result = fw::TestDriver::runScript(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, c.line) << c.script << ": " << result.error;
    }
}

// A step's words checked before it runs: its name, how many words follow it, their numbers.
struct StepError {
    std::string script;
    std::string error;
};

// FrameworkTest is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class DriverStepErrors : public FrameworkTest, public ::testing::WithParamInterface<StepError> {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The member has the same name as the namespace. A name before :: is looked up among
        // namespaces and types only, so tiny::Tiny still means the class.
        tiny = fw::makeWindow<tiny::Tiny>();
    }
    tiny::Tiny* tiny = nullptr;
};

TEST_P(DriverStepErrors, FailTheStepWithTheirOwnWords) {
    const StepError& c = GetParam();
    const auto result = fw::TestDriver::runScript("waitfor Tiny.btnOK\n" + c.script);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.line, 2);
    EXPECT_EQ(result.text, c.script);
    // The whole message is compared here, where other tests look for a part of it.
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(tiny->greetings, 0); // nothing was clicked
}

// Step names are matched with their case, so "Click" is unknown. Numbers must be whole, so 2.5 is
// refused. A wait's closing time limit may be left out, but when given it must be a number as
// well.
INSTANTIATE_TEST_SUITE_P(
    Steps, DriverStepErrors,
    ::testing::Values(StepError{"fly away", "unknown step: fly"},
                      StepError{"Click Tiny.btnOK", "unknown step: Click"},
                      StepError{"wait", "wait: missing argument"},
                      StepError{"click", "click: missing argument"},
                      StepError{"waittext Tiny.lblOut", "waittext: missing argument"},
                      StepError{"waitcolor Tiny.lblOut 1 2", "waitcolor: missing argument"},
                      StepError{"down Tiny.btnOK 1", "down: missing argument"},
                      StepError{"screenshot Tiny", "screenshot: missing argument"},
                      StepError{"tick Tiny.btnOK 0 1", "tick: missing argument"},
                      StepError{"web Tiny.btnOK click", "web: missing argument"},
                      StepError{"wait soon", "not a number: soon"},
                      StepError{"answer yes", "not a number: yes"},
                      StepError{"waitbox \"Done\" soon", "not a number: soon"},
                      StepError{"click Tiny.btnOK 5 x", "not a number: x"},
                      StepError{"wheel Tiny.btnOK 2.5", "not a number: 2.5"}));

TEST_F(Driver, WaitsUntilAStateReadsAValueAndAMessageBoxHasShown) {
    std::int64_t count = 0;
    bool done = false;
    std::string word = "early";
    // The functions read these variables anew whenever the state is asked for, which is how a
    // waiting step sees them change. They hold references to locals, so they are unregistered
    // before the test ends.
    fw::registerState("Later.Count", [&] { return fw::Value(count); });
    fw::registerState("Later.Done", [&] { return fw::Value(done); });
    fw::registerState("Later.Word", [&] { return fw::Value(word); });
    // The values change and the box shows only after the script has begun to wait.
    fw::defer(
        [&] {
            count = 3;
            done = true;
            word = "later on";
            fw::MsgBox("Copied.", 64, "Backup Complete");
            fw::MsgBox("You correctly answered 4 out of 5 questions.\n\nYour score is: 80");
            fw::services().urlOpener().showUrl("https://www.example.org/report/study.htm");
            fw::services().clipboard().setText("QVR|Fronts quiz|3/4/2009|10:15|5|4|80|");
        },
        200);
    // The state steps compare the whole value, written as text: 3, true, later on. The box is
    // found by its title, while the message, the address and the clipboard need only hold the
    // given part, such as "/study.htm".
    const auto waited = fw::TestDriver::runScript("waitstate Later.Count 3\n"
                                                  "waitstate Later.Done true\n"
                                                  "waitstate Later.Word \"later on\"\n"
                                                  "waitbox \"Backup Complete\"\n"
                                                  "waitmessage \"Your score is: 80\"\n"
                                                  "waiturl \"/study.htm\"\n"
                                                  "waitclipboard \"QVR|Fronts quiz|\"");
    EXPECT_TRUE(waited.ok) << waited.line << ": " << waited.error;

    struct Case {
        std::string script, error;
    };
    // A true state reads "true", so waiting for "True" runs out of time. An unknown state gets an
    // error of its own instead of a timeout.
    for (const Case& c : {Case{"waitstate Later.Count 4 100", "timed out waiting for Later.Count "
                                                              "to read 4"},
                          Case{"waitstate Later.Done \"True\" 100", "to read True"},
                          Case{"waitstate Nowhere.Count 3", "no such state: Nowhere.Count"},
                          Case{"waitstate Later.Count", "waitstate: missing argument"},
                          Case{"waitbox \"Move Complete\" 100",
                               "timed out waiting for the message box Move Complete"},
                          Case{"waitmessage \"Your score is: 81\" 100",
                               "timed out waiting for a message saying Your score is: 81"},
                          Case{"waitfocus Nowhere.txtName 100",
                               "timed out waiting for Nowhere.txtName to have the focus"},
                          Case{"waitclipboard \"QVR|Quick check|\" 100",
                               "timed out waiting for the clipboard to hold QVR|Quick check|"},
                          Case{"waiturl \"/results.htm\" 100",
                               "timed out waiting for an address holding /results.htm"}}) {
        const auto result = fw::TestDriver::runScript(c.script, 5000);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << c.script << " -> " << result.error;
    }
    // Left registered, these would refer to variables that are gone.
    for (const char* name : {"Later.Count", "Later.Done", "Later.Word"})
        fw::unregisterState(name);
}

// The study desk with a log of `rows` rows: the date, a note, no tick, the hidden row number.
tiny::Desk* deskWithRows(int rows) {
    auto* desk = fw::makeWindow<tiny::Desk>();
    for (int r = 0; r < rows; ++r) {
        std::string note = "n", number = "#";
        note += std::to_string(r);
        number += std::to_string(r + 1);
        // The list has three columns; the fourth cell is kept in the row but not shown. Row 0 gets
        // the note "n0" and the number "#1".
        desk->log->AddRow({"2009-03-04 08:00:00", note, "", number});
    }
    // Events from setting up are dropped, so that a test sees only what its own steps caused.
    desk->events.clear();
    return desk;
}

TEST_F(Driver, ListCellsAreClickedEditedAndTickedAsAPersonDoes) {
    tiny::Desk* desk = deskWithRows(14); // more rows than the list shows: cells scroll into view
    ScratchFolder dir("driver");
    const std::string dump = dir.file("dump.json");
    // Ticking states the wanted result rather than a click: a box already in that state is left
    // alone. Rows 9, 12 and 13 each get one click, row 4 none.
    const auto result = fw::TestDriver::runScript(R"(
        waitfor Desk.lbLog
        cell Desk.lbLog 9 0
        edit Desk.lbLog 12 1 "Read 2.3"
        tick Desk.lbLog 13 2 on
        tick Desk.lbLog 13 2 on
        tick Desk.lbLog 4 2 off
        dump )" + dump);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    // The list's own order: the click, the selection, then what the cell does; the second tick
    // and the tick of a box already off click nothing.
    EXPECT_EQ(desk->events, (std::vector<std::string>{"click 9,0", "select 9", "click 12,1",
                                                      "select 12", "action 12,1", "edited 12,1",
                                                      "click 13,2", "select 13", "action 13,2"}));
    EXPECT_EQ(desk->keys, "Read 2.3\r"); // each key went through CellKeyDown, Return last
    EXPECT_EQ(desk->log->Cell(12, 1), "Read 2.3");
    EXPECT_TRUE(desk->log->CellCheck(13, 2));
    EXPECT_FALSE(desk->log->isEditing());

    const QJsonObject list = controlIn(readJson(dump), "Desk", "lbLog");
    // Shown columns are counted, so this is 3 although each row below has four cells.
    EXPECT_EQ(list["columns"].toInt(), 3);
    // The value is the selected row. It stays 13 because the step on row 4 clicked nothing.
    EXPECT_EQ(list["value"].toInt(), 13);
    const QJsonArray rows = list["rows"].toArray();
    ASSERT_EQ(rows.size(), 14);
    EXPECT_EQ(rows[12].toArray()[1].toString(), "Read 2.3");
    EXPECT_EQ(rows[0].toArray()[3].toString(), "#1"); // the hidden cell too
    const QJsonArray checks = list["checks"].toArray();
    ASSERT_EQ(checks.size(), 14);
    EXPECT_EQ(checks[13].toArray()[2], QJsonValue(true));
    // Compared as a JSON value because null would also read as false through toBool, and null
    // marks a cell without a check box.
    EXPECT_EQ(checks[4].toArray()[2], QJsonValue(false));
    EXPECT_TRUE(checks[13].toArray()[1].isNull()); // not a check-box cell
    EXPECT_EQ(checks[13].toArray().size(), 4);
}

// Two windows of fields that log their focus events, a label and a disabled field.
class Fields : public fw::Window {
public:
    // Both windows write to one log, so the order of events between the windows can be checked
    // too.
    Fields(std::string name, int left, std::vector<std::string>& log)
        : fw::Window(std::move(name)), log_(log), left_(left) {}
    void Layout() override { setBounds(left_, 40, 200, 120); }
    void CreateControls() override {
        for (int i = 0; i < 3; ++i) {
            auto* field = add<fw::TextField>("txtField", i);
            field->setBounds(10, 10 + 30 * i, 120, 22);
            // className() gives the name passed to the constructor, which tells the two windows
            // apart: "Left got 0".
            field->onGotFocus = [this, i] { log_.push_back(className() + " got " + fw::Str(i)); };
            field->onLostFocus = [this, i] { log_.push_back(className() + " lost " + fw::Str(i)); };
        }
        find("txtField", 2)->setEnabled(false);
        add<fw::Label>("lblNote")->setBounds(140, 10, 50, 20);
    }

private:
    std::vector<std::string>& log_;
    int left_;
};

TEST_F(Driver, AClickGivesTheFocusAsAPersonsClickDoes) {
    std::vector<std::string> log;
    fw::makeWindow<Fields>("Left", 40, log)->Show();
    // Each window is 200 wide: the first covers 40 to 240 and this one starts at 300, so neither
    // hides the other's fields.
    fw::makeWindow<Fields>("Right", 300, log)->Show();
    // What the windows' showing does first is not the clicks'.
    ASSERT_TRUE(fw::TestDriver::runScript("waitfocus Right.txtField(0)").ok);
    // Focus events still on their way get time to arrive before the log is emptied.
    fw::TestDriver::runScript("wait 50");
    log.clear();
    // The waitfocus steps let each change of focus finish before the next click. After the clicks
    // on the label and the disabled field there is no change to wait for, so a plain wait gives a
    // wrong one time to show.
    const auto result = fw::TestDriver::runScript(R"(
        click Left.txtField(0)
        waitfocus Left.txtField(0)
        click Left.txtField(1)
        waitfocus Left.txtField(1)
        click Left.lblNote
        click Left.txtField(2)
        wait 50
        click Right.txtField(0)
        waitfocus Right.txtField(0))");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    // The label and the disabled field take no focus: the field keeps it until the other
    // window's field is clicked.
    EXPECT_EQ(log, (std::vector<std::string>{"Right lost 0", "Left got 0", "Left lost 0",
                                             "Left got 1", "Left lost 1", "Right got 0"}));
}

// A paste comes as a person's does: the field's key handler sees the paste keys, not the
// characters pasted, and a handler that refuses those keys keeps the text out.
TEST_F(Driver, APasteIsOneKeyToTheFieldsKeyHandler) {
    class Form : public fw::Window {
    public:
        Form() : fw::Window("Form") {}
        std::vector<std::string> keys;
        void Layout() override { setBounds(30, 30, 300, 120); }
        void CreateControls() override {
            for (int i = 0; i < 2; ++i) {
                auto* field = add<fw::TextField>("txtRef", i);
                field->setBounds(10, 10 + 40 * i, 200, 24);
                // "+" is refused as typed; field 1 refuses every control key, paste among them.
                field->onKeyDown = [this, i](const std::string& key) {
                    // The key is recorded before the decision, so refused keys are in the list
                    // too.
                    keys.push_back(key);
                    // Returning true keeps the key from the field. The paste key is \x16, a single
                    // character below the blank, so field 1 refuses it and field 0 does not.
                    return key == "+" || (i == 1 && key.size() == 1 && key[0] < ' ');
                };
            }
        }
    };
    auto* w = fw::makeWindow<Form>();
    // Typing "+3" loses its plus and leaves "3"; pasting "+45" after it gives "3+45". The closing
    // wait gives a wrongly accepted paste in field 1 time to show.
    const auto result = fw::TestDriver::runScript(R"(
        waitfor Form.txtRef(0)
        type Form.txtRef(0) "+3"
        waittext Form.txtRef(0) "3"
        paste Form.txtRef(0) "+45"
        paste Form.txtRef(1) "+3"
        wait 50)");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    // The paste went in at the caret, its "+" too.
    EXPECT_EQ(w->control<fw::TextField>("txtRef", 0).Text(), "3+45");
    EXPECT_EQ(w->control<fw::TextField>("txtRef", 1).Text(), "");
    // Two typed characters, then one paste key for each field, whatever the length of the pasted
    // text.
    EXPECT_EQ(w->keys, (std::vector<std::string>{"+", "3", "\x16", "\x16"}));
}

TEST_F(Driver, AnEditThatClosesTheWindowEndsItsStep) {
    tiny::Desk* desk = deskWithRows(1);
    std::vector<std::string> edits;
    // By the time this runs the cell already holds the new text. Closing the window from here
    // takes the list away while the edit step is still under way, so the step must end without
    // needing the list again.
    desk->log->onCellAction = [&edits, desk](int row, int column) {
        edits.push_back(desk->log->Cell(row, column));
        desk->Close();
    };
    // The edit counts as done although its window closed under it, and the script goes on to its
    // next line.
    const auto result = fw::TestDriver::runScript("edit Desk.lbLog 0 1 \"done\"\nwaitgone Desk");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(edits, std::vector<std::string>{"done"});
    EXPECT_EQ(fw::Window::findOpen("Desk"), nullptr);
}

// The clock step and the texts checked here read dates in the current zone, so it is fixed to UTC
// and put back before the base class tears down.
class DriverClock : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        fw::Date::setTestTimeZone("UTC");
    }
    void TearDown() override {
        fw::Date::setTestTimeZone("");
        FrameworkTest::TearDown();
    }
};

TEST_F(DriverClock, MovesAndSetsTheClockThatDatesAndTimersRead) {
    auto clock = std::make_shared<fw::FakeClock>();
    fw::services().setClock(clock);
    tiny::Desk* desk = deskWithRows(0);
    ScratchFolder dir("driver");
    const std::string dump = dir.file("dump.json");
    // The first stamp is made at the set date and the second 1800 seconds later, which is 30
    // minutes. The label is written by a timer, so the script waits for its text instead of
    // reading it at once.
    const auto result = fw::TestDriver::runScript(R"(
        waitfor Desk
        clock "2009-03-04 10:15:30"
        click Desk.btnStamp
        clock +1800
        click Desk.btnStamp
        waittext Desk.lblMinutes "30"
        dump )" + dump);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(desk->log->Cell(0, 0), "2009-03-04 10:15:30");
    EXPECT_EQ(desk->log->Cell(1, 0), "2009-03-04 10:45:30");
    // 1800 seconds are 1,800,000 ms. Setting the date before that did not add to the milliseconds.
    EXPECT_EQ(clock->nowMs, 1'800'000);     // the real wait did not move the fake clock
    EXPECT_EQ(desk->minutes->Text(), "30"); // the timer's next tick saw the new time
    const QJsonObject shown = readJson(dump)["clock"].toObject();
    EXPECT_EQ(shown["time"].toString(), "2009-03-04 10:45:30");
    EXPECT_EQ(shown["milliseconds"].toInteger(), 1'800'000);
}

TEST_F(DriverClock, TheRealClockRunsOnWithTheMovesAndStandsAtASetDate) {
    // Both starting values are taken before the clock moves. The checks use "at least", since real
    // time passes between the readings.
    const std::int64_t startMs = fw::milliseconds();
    const std::int64_t startSeconds = fw::Date::now().secondsSinceEpoch();
    ASSERT_TRUE(fw::TestDriver::runScript("clock +3600").ok);
    EXPECT_GE(fw::milliseconds() - startMs, 3'600'000);
    EXPECT_GE(fw::Date::now().secondsSinceEpoch() - startSeconds, 3600);

    // A real second passes: the time is the point.
    ASSERT_TRUE(fw::TestDriver::runScript("clock \"2009-03-04 10:15:30\"\nwait 1100").ok);
    // The date stands; the time since the start, which pauses and timers use, runs on.
    EXPECT_EQ(fw::Date::now().sqlDateTime(), "2009-03-04 10:15:30");
    // The 3600 seconds moved and the 1100 ms waited add up to 3,601,100 ms; setting the date took
    // nothing away.
    EXPECT_GE(fw::milliseconds() - startMs, 3'601'100);
    ASSERT_TRUE(fw::TestDriver::runScript("clock +90").ok);
    // A move also shifts a standing date: 10:15:30 and 90 seconds give 10:17:00.
    EXPECT_EQ(fw::Date::now().sqlDateTime(), "2009-03-04 10:17:00");
}

TEST_F(DriverClock, NewStepsFailOnAMissingOrWrongTarget) {
    // A clock that never moves by itself: the driver's own waits still end in real time.
    fw::services().setClock(std::make_shared<fw::FakeClock>());
    // The rows are 0 and 1, so row 2 is the first that does not exist.
    tiny::Desk* desk = deskWithRows(2);
    struct Case {
        std::string script;
        std::string error;
    };
    // A target is checked in stages, each with its own message: the control exists, it is of the
    // right kind, the cell exists, and the cell suits the step. A clock move takes plain digits
    // after the plus, and even those are refused when the number is too large.
    const Case cases[] = {
        {"cell Desk.lbNothing 0 0", "no such control: Desk.lbNothing"},
        {"cell Nowhere.lbLog 0 0", "no such control: Nowhere.lbLog"},
        {"cell Desk.btnStamp 0 0", "not a list box: Desk.btnStamp"},
        {"cell Desk.lbLog 2 0", "no such cell: Desk.lbLog 2 0"},
        {"cell Desk.lbLog -1 0", "no such cell"},
        {"cell Desk.lbLog 0 3", "no such cell"}, // the hidden fourth cell is no column
        {"cell Desk.lbLog 0", "cell: missing argument"},
        {"cell Desk.lbLog 0 x", "not a number: x"},
        {"edit Desk.lbLog 0 0 \"x\"", "not an editable cell: Desk.lbLog 0 0"},
        {"edit Desk.lbLog 0 1", "edit: missing argument"},
        {"tick Desk.lbLog 0 1 on", "not a check-box cell: Desk.lbLog 0 1"},
        {"tick Desk.lbLog 0 2 yes", "tick: on or off, not yes"},
        {"clock soon", "clock: not a date and time (YYYY-MM-DD HH:MM:SS): soon"},
        {"clock \"2009-02-30 10:00:00\"", "not a date and time"},
        {"clock +", "clock: not a number of seconds: +"},
        {"clock +-5", "not a number of seconds"},
        {"clock +5m", "not a number of seconds"},
        {"clock +99999999999999", "not a number of seconds"},
        {"web Desk.lbLog click \"#go\"", "web: not an HTML viewer: Desk.lbLog"},
        {"web Desk.htmPage press \"#go\"", "web: click or wait, not press"},
        {"web Desk.htmPage click", "web: missing argument"},
        {"web Desk.htmNothing wait \"p\"", "no such control: Desk.htmNothing"},
        // No page in the viewer: nothing can match.
        {"web Desk.htmPage wait \"p\" 100", "web: Desk.htmPage shows no page"},
        {"wait 1\nwaitfor Desk.lbNothing 100", "timed out waiting for Desk.lbNothing"},
    };
    for (const Case& c : cases) {
        const auto result = fw::TestDriver::runScript(c.script, 5000);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << c.script << " -> " << result.error;
        EXPECT_EQ(result.line, c.script.find('\n') == std::string::npos ? 1 : 2) << c.script;
    }
    EXPECT_TRUE(desk->events.empty()); // nothing was clicked

    // A cell of a hidden column, or of a list parked outside the window, is out of a person's
    // reach.
    desk->log->setColumnWidths("50%,0,50%");
    auto hidden = fw::TestDriver::runScript("edit Desk.lbLog 0 1 \"x\"");
    EXPECT_NE(hidden.error.find("cell not shown: Desk.lbLog 0 1"), std::string::npos)
        << hidden.error;
    desk->log->setColumnWidths("50%,35%,15%");
    // Moves the list above the window's upper edge; it is put back below, before the clicks that
    // follow.
    desk->log->setTop(-500);
    auto parked = fw::TestDriver::runScript("tick Desk.lbLog 0 2 on");
    EXPECT_NE(parked.error.find("cell not shown: Desk.lbLog 0 2"), std::string::npos)
        << parked.error;
    desk->log->setTop(10);
    EXPECT_TRUE(desk->events.empty());

    // A cell that its click does not open for editing fails the edit on its own line.
    desk->log->onCellClick = [](int, int, int, int) { return true; }; // claims every click
    auto closed = fw::TestDriver::runScript("wait 1\nedit Desk.lbLog 1 1 \"x\"\nwait 1");
    EXPECT_EQ(closed.line, 2);
    EXPECT_NE(closed.error.find("the cell did not open for editing: Desk.lbLog 1 1"),
              std::string::npos)
        << closed.error;
    // The failed edit leaves the text that deskWithRows gave to row 1.
    EXPECT_EQ(desk->log->Cell(1, 1), "n1");
}

} // namespace
