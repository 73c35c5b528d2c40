#include "FrameworkTest.h"

#include "../programs/TinyWindow.h"
#include "framework/TestDriver.h"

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
