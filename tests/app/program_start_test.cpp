// The real program started on the sample book with a UI script: the splash shows the book's
// title before the hand-over.

#include "support/ProgramProcess.h"
#include "support/TestFiles.h"

#include "framework/TextStreams.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Two dumps bracket the hand-over: the first is taken while the splash is still up, the second
// after Pages has appeared. The program runs to its end before either file is read, so both are
// complete by then.
TEST(ProgramStart, TheSplashShowsTheSampleBooksTitleAndHandsOverToTheBookWindow) {
    const ScratchFolder scratch("program-start");
    const std::filesystem::path folder = scratch.path();
    const std::string script = (folder / "start.txt").string();
    const std::string dumpFile = (folder / "dump.json").string();
    const std::string laterDumpFile = (folder / "later.json").string();
    // The second dump waits for Pages to appear and then pauses once more, which gives the splash
    // time to close. The final quit ends the process, which the run below waits for.
    ASSERT_TRUE(fw::writeTextFile(script,
                                  "wait 300\ndump \"" + dumpFile + "\"\nwaitfor Pages 20000\n" +
                                      "wait 200\ndump \"" + laterDumpFile + "\"\nquit\n",
                                  fw::Encoding::UTF8));
    const ProgramOutcome run =
        runProgramProcess({TESSEL_BINARY_DIR "/MacTesselReader", "--app-folder",
                           TESSEL_BINARY_DIR "/samples/book", "--ui-script", script});
    // Stops here with the program's own error output, because after a failed run the dump files
    // may not exist.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string dump;
    ASSERT_TRUE(fw::readTextFile(dumpFile, fw::Encoding::UTF8, dump));
    for (const char* expected :
         {"\"SplashScreen\"", "\"Weather and Climate: A Short Course\"", "\"Loading...\"",
          "\"ModGlobal.TitleID\": \"WXC101\"", "\"ModGlobal.TitleFolder\": \"Weather\"",
          "\"ModGlobal.SplashVisible\": true", "\"&Help_\""})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;

    std::string later;
    ASSERT_TRUE(fw::readTextFile(laterDumpFile, fw::Encoding::UTF8, later));
    EXPECT_NE(later.find("\"Pages\""), std::string::npos);
    // The splash must be gone from the dump altogether, and the flag below must agree with that.
    EXPECT_EQ(later.find("\"SplashScreen\""), std::string::npos);
    EXPECT_NE(later.find("\"ModGlobal.SplashVisible\": false"), std::string::npos);
}

} // namespace
