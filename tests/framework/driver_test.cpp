#include "FrameworkTest.h"

#include "../programs/TinyWindow.h"
#include "framework/TestDriver.h"
#include "framework/controls/Canvas.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>

namespace {

QJsonObject readJson(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

QJsonObject controlIn(const QJsonObject& dump, const QString& window, const QString& name,
                      int index = -1) {
    for (const auto w : dump["windows"].toArray())
        if (w.toObject()["class"].toString() == window)
            for (const auto c : w.toObject()["controls"].toArray())
                if (c.toObject()["name"].toString() == name &&
                    c.toObject()["index"].toInt() == index)
                    return c.toObject();
    return {};
}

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
    QTemporaryDir dir;
    const std::string dump = dir.filePath("dump.json").toStdString();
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
    const QJsonObject d = readJson(QString::fromStdString(dump));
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
    QTemporaryDir dir;
    const std::string shot = dir.filePath("pad.png").toStdString();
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

struct ProgramRun {
    int exitCode;
    QString errors;
};

ProgramRun runProgram(const QString& program, const std::string& script, const QString& folder) {
    const QString scriptPath = folder + "/script.txt";
    std::ofstream(scriptPath.toStdString()) << script;
    QProcess p;
    p.setProgram(program);
    p.setArguments({"--ui-script", scriptPath});
    p.setWorkingDirectory(folder);
    p.start();
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

TEST(DriverProgram, RunsAScriptAgainstATinyProgramAndWritesTheDump) {
    QTemporaryDir dir;
    const ProgramRun ok = runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window", R"(
        waitfor Tiny
        type Tiny.txtName "Bo"
        click Tiny.btnOK
        dump dump.json
        quit
    )",
                                     dir.path());
    EXPECT_EQ(ok.exitCode, 0) << ok.errors.toStdString();
    const QJsonObject d = readJson(dir.filePath("dump.json"));
    EXPECT_EQ(controlIn(d, "Tiny", "lblOut")["text"].toString(), "Hello Bo");
    EXPECT_EQ(d["windows"].toArray()[0].toObject()["title"].toString(), "Tiny");
    EXPECT_EQ(d["messages"].toArray().size(), 1);

    const ProgramRun failed = runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window",
                                         "wait 5\nclick Tiny.btnMissing\n", dir.path());
    EXPECT_EQ(failed.exitCode, 2);
    // The tiny program quits with its last window: the steps after that never ran.
    const ProgramRun cut =
        runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window",
                   "waitfor Tiny\nclick Tiny.btnDone\nwait 200\ndump d.json\n", dir.path());
    EXPECT_EQ(cut.exitCode, 2);
    EXPECT_TRUE(cut.errors.contains("the program ended before this step"))
        << cut.errors.toStdString();
    EXPECT_TRUE(failed.errors.contains("line 2: click Tiny.btnMissing"))
        << failed.errors.toStdString();
}

TEST(DriverProgram, TheReaderAcceptsAUiScript) {
    QTemporaryDir dir;
    const ProgramRun run = runProgram(TESSEL_BINARY_DIR "/MacTesselReader",
                                      "wait 10\ndump dump.json\nquit\n", dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject d = readJson(dir.filePath("dump.json"));
    for (const char* key : {"windows", "menus", "messages", "shown_urls", "launched", "spoken"})
        EXPECT_TRUE(d[key].isArray()) << key;
    EXPECT_TRUE(d["state"].isObject());
}

} // namespace
