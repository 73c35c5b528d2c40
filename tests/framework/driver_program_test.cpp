// The test driver run inside separate programs: the tiny test program and the reader itself,
// each started with --ui-script.
#include "DriverDump.h"

#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Runs the program on the script, in the folder (where the script's relative paths lead).
ProgramOutcome runProgram(const std::string& program, const std::string& script,
                          const ScratchFolder& folder) {
    const std::string scriptPath = folder.put("script.txt", script);
    const ProgramOutcome outcome =
        runProgramProcess({program, "--ui-script", scriptPath},
                          {.workingFolder = folder.path(), .limit = std::chrono::seconds(30)});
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

    const ProgramOutcome failed =
        runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window", "wait 5\nclick Tiny.btnMissing\n", dir);
    EXPECT_EQ(failed.exitCode, 2);
    // The tiny program quits with its last window: the steps after that never ran, and the run
    // ends with the program's own status (an orderly end), the stopping line on stderr.
    const ProgramOutcome cut =
        runProgram(TESSEL_BINARY_DIR "/tessel_tiny_window",
                   "waitfor Tiny\nclick Tiny.btnDone\nwait 200\ndump d.json\n", dir);
    EXPECT_EQ(cut.exitCode, 0);
    EXPECT_NE(cut.errors.find("the program ended before this step"), std::string::npos)
        << cut.errors;
    EXPECT_NE(failed.errors.find("line 2: click Tiny.btnMissing"), std::string::npos)
        << failed.errors;
}

TEST(DriverProgram, TheReaderAcceptsAUiScript) {
    const ScratchFolder dir("driver-program");
    const ProgramOutcome run =
        runProgram(TESSEL_BINARY_DIR "/MacTesselReader", "wait 10\ndump dump.json\nquit\n", dir);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const QJsonObject d = readJson(dir.file("dump.json"));
    for (const char* key : {"windows", "menus", "messages", "shown_urls", "launched", "spoken"})
        EXPECT_TRUE(d[key].isArray()) << key;
    EXPECT_TRUE(d["state"].isObject());
}

} // namespace
