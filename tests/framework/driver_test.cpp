#include "DriverDump.h"
#include "FrameworkTest.h"

#include "../programs/TinyWindow.h"
#include "framework/TestDriver.h"
#include "framework/controls/Canvas.h"
#include "support/TestFiles.h"

#include <QImage>

namespace {

using Driver = FrameworkTest;

TEST(DriverLine, SplitsWordsQuotesEscapesAndComments) {
    using V = std::vector<std::string>;
    EXPECT_EQ(fw::TestDriver::splitLine("click Pages.btnNext  # next page"),
              (V{"click", "Pages.btnNext"}));
    EXPECT_EQ(fw::TestDriver::splitLine(R"(type Quiz.txtA "a # b\r\x03\"")"),
              (V{"type", "Quiz.txtA", "a # b\r\x03\""}));
    EXPECT_EQ(fw::TestDriver::splitLine("   # only a comment"), V{});
    EXPECT_EQ(fw::TestDriver::splitLine(R"(clipboard "")"), (V{"clipboard", ""}));
}

TEST_F(Driver, WorksTheWindowAndDumpsWhatHappened) {
    auto* w = fw::makeWindow<tiny::Tiny>();
    ScratchFolder dir("driver");
    const std::string dump = dir.file("dump.json");
    const auto result = fw::TestDriver::runScript(R"(
        waitfor Tiny.btnOK
        type Tiny.txtName "Ada"
        answer 7
        click Tiny.btnOK
        click Tiny.rbChoice(1)
        clipboard "copied"
        dump )" + dump);
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(w->greetings, 1);
    const QJsonObject d = readJson(dump);
    EXPECT_EQ(controlIn(d, "Tiny", "lblOut")["text"].toString(), "Hello Ada");
    EXPECT_EQ(controlIn(d, "Tiny", "lblOut")["tag"].toString(), "no more");
    EXPECT_EQ(controlIn(d, "Tiny", "rbChoice", 1)["value"].toBool(), true);
    EXPECT_EQ(controlIn(d, "Tiny", "rbChoice", 0)["value"].toBool(), false);
    const QJsonObject box = d["messages"].toArray()[0].toObject();
    EXPECT_EQ(box["text"].toString(), "Greet again?");
    EXPECT_EQ(box["code"].toInt(), 36);
    EXPECT_EQ(box["answer"].toInt(), 7);
    EXPECT_EQ(d["clipboard"].toString(), "copied");
    EXPECT_EQ(d["state"].toObject()["Tiny.Greetings"].toInt(), 1);
}

TEST_F(Driver, StepsRunInsideAModalWindow) {
    fw::makeWindow<tiny::Tiny>();
    const auto result = fw::TestDriver::runScript(R"(
        click Tiny.btnAsk
        waitfor Ask.btnClose
        click Ask.btnClose
        wait 20)");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
    EXPECT_EQ(fw::Window::findOpen("Ask"), nullptr);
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
        bool KeyDownEvent(const std::string& key) override {
            log.push_back(key == "\x1c" ? "key left" : "key ?");
            return true;
        }
    };
    auto* w = fw::makeWindow<Pad>();
    fw::services().setKeyState(nullptr);
    ScratchFolder dir("driver");
    const std::string shot = dir.file("pad.png");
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
    EXPECT_EQ(w->log, (std::vector<std::string>{"down 5,6", "move 7,8", "up 9,10", "wheel -2",
                                                "key left"}));
    EXPECT_TRUE(fw::services().keyState().isDown("LEFT")); // tapped since the last poll
    EXPECT_EQ(fw::services().fileDialogs().openFile("Open", "", {}),
              std::optional<std::string>("/tmp/chosen.tk3"));
    EXPECT_EQ(fw::services().fileDialogs().openFile("Open", "", {}), std::nullopt);
    EXPECT_EQ(QImage(QString::fromStdString(shot)).size(), QSize(200, 150));
}

TEST_F(Driver, AFailingStepNamesItsLineAndNeverCrashes) {
    fw::makeWindow<tiny::Tiny>();
    struct Case {
        std::string script;
        int line;
    };
    for (const Case& c : {Case{"click Tiny.nothing", 1}, Case{"wait 1\nclick Tiny.btnOK(3)", 2},
                          Case{"waitfor Tiny.missing 30", 1}, Case{"menu NoSuchItem", 1},
                          Case{"# note\n\nfly away", 3}, Case{"key NOSUCHKEY", 1},
                          Case{"wait soon", 1}, Case{"click", 1}}) {
        const auto result = fw::TestDriver::runScript(c.script);
        EXPECT_FALSE(result.ok) << c.script;
        EXPECT_EQ(result.line, c.line) << c.script << ": " << result.error;
    }
}

} // namespace
