// The test driver run inside separate programs: the tiny test program and the reader itself,
// each started with --ui-script.
#include "DriverDump.h"

#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Runs the program on the script, in the folder (where the script's relative paths lead), in
// the UTC time zone.
ProgramOutcome runProgram(const std::string& program, const std::string& script,
                          const ScratchFolder& folder, std::vector<std::string> arguments = {},
                          std::chrono::seconds limit = std::chrono::seconds(30)) {
    const std::string scriptPath = folder.put("script.txt", script);
    arguments.insert(arguments.begin(), program);
    arguments.insert(arguments.end(), {"--ui-script", scriptPath});
    const ProgramOutcome outcome = runProgramProcess(
        arguments,
        {.environment = {{"TZ", "UTC"}}, .workingFolder = folder.path(), .limit = limit});
    EXPECT_FALSE(outcome.timedOut);
    return outcome;
}

TEST(DriverProgram, RunsAScriptAgainstATinyProgramAndWritesTheDump) {
    const ScratchFolder dir("driver-program");
    const ProgramOutcome ok = runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window", R"(
        waitfor Tiny
        type Tiny.txtName "Bo"
        click Tiny.btnOK
        dump dump.json
        quit
    )",
                                         dir);
    EXPECT_EQ(ok.exitCode, 0) << ok.errors;
    const QJsonObject d = readJson(dir.file("dump.json"));
    EXPECT_EQ(controlIn(d, "Tiny", "lblOut")["text"].toString(), "Hello Bo");
    EXPECT_EQ(d["windows"].toArray()[0].toObject()["title"].toString(), "Tiny");
    EXPECT_EQ(d["messages"].toArray().size(), 1);

    const ProgramOutcome failed = runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window",
                                             "waitfor Tiny\nclick Tiny.btnMissing\n", dir);
    EXPECT_EQ(failed.exitCode, 2);
    // The tiny program quits with its last window: the steps after that never ran (the window
    // waited for again never comes), and the run ends with the program's own status (an orderly
    // end), the stopping line on stderr.
    const ProgramOutcome cut =
        runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window",
                   "waitfor Tiny\nclick Tiny.btnDone\nwaitfor Tiny 60000\ndump d.json\n", dir);
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_NE(cut.errors.find("the program ended before this step"), std::string::npos)
        << cut.errors;
    EXPECT_NE(failed.errors.find("line 2: click Tiny.btnMissing"), std::string::npos)
        << failed.errors;
}

TEST(DriverProgram, TheReaderAcceptsAUiScript) {
    const ScratchFolder dir("driver-program");
    const ProgramOutcome run =
        runProgram(TESSEL_BINARY_DIR "/MacTesselReader", "dump dump.json\nquit\n", dir);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const QJsonObject d = readJson(dir.file("dump.json"));
    for (const char* key : {"windows", "menus", "messages", "shown_urls", "launched", "spoken"})
        EXPECT_TRUE(d[key].isArray()) << key;
    EXPECT_TRUE(d["state"].isObject());
}

// The study desk of the tiny program, worked through every kind of step a list, the clock and a
// web page need: what the dump shows comes out the same on every run.
TEST(DriverProgram, ListsTheClockAndAWebPageInAProgramRun) {
    const ScratchFolder dir("driver-program");
    dir.put("page.htm", "<html><head><title>Ready</title></head><body>"
                        "<button id='go' onclick=\"document.title = 'Pressed';"
                        " document.body.appendChild(document.createElement('hr'))\">Go</button>"
                        "</body></html>");
    const ProgramOutcome run = runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window", R"(
        waitfor Desk
        clock "2009-03-04 10:15:30"
        click Desk.btnStamp
        clock +1800
        click Desk.btnStamp
        cell Desk.lbLog 1 0
        edit Desk.lbLog 0 1 "warm front"
        tick Desk.lbLog 1 2 on
        type Desk.txtPage "page.htm"
        click Desk.btnOpen
        web Desk.htmPage click "#go" 60000
        web Desk.htmPage wait "hr" 10000
        waittitle Desk.htmPage "Pressed"
        dump dump.json
        quit
    )",
                                          dir, {"--desk"}, std::chrono::seconds(90));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const QJsonObject d = readJson(dir.file("dump.json"));
    const QJsonObject list = controlIn(d, "Desk", "lbLog");
    EXPECT_EQ(QJsonDocument(list["rows"].toArray()).toJson(QJsonDocument::Compact),
              R"([["2009-03-04 10:15:30","warm front","","#1"],)"
              R"(["2009-03-04 10:45:30","","","#2"]])");
    EXPECT_EQ(QJsonDocument(list["checks"].toArray()).toJson(QJsonDocument::Compact),
              "[[null,null,false,null],[null,null,true,null]]");
    EXPECT_EQ(d["state"].toObject()["Desk.Events"].toString(),
              "click 1,0; select 1; click 0,1; select 0; action 0,1; edited 0,1; click 1,2; "
              "select 1; action 1,2");
    EXPECT_EQ(controlIn(d, "Desk", "lblMinutes")["text"].toString(), "30");
    EXPECT_EQ(d["clock"].toObject()["time"].toString(), "2009-03-04 10:45:30");
    EXPECT_EQ(controlIn(d, "Desk", "htmPage")["title"].toString(), "Pressed");

    const ProgramOutcome missing =
        runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window",
                   "waitfor Desk\ntick Desk.lbLog 0 2 on\n", dir, {"--desk"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.errors.find("line 2: tick Desk.lbLog 0 2 on: no such cell"),
              std::string::npos)
        << missing.errors;
}

} // namespace
