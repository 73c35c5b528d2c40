// The real program started on the sample book with a UI script: the splash shows the book's
// title before the hand-over.

#include "ScratchFolder.h"

#include "framework/TextStreams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Runs the program with the arguments; its exit status, or -1 when it had to be stopped.
int runProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramStart, TheSplashShowsTheSampleBooksTitleAndHandsOverToTheBookWindow) {
    const std::filesystem::path folder = freshTestFolder("program-start");
    const std::string script = (folder / "start.txt").string();
    const std::string dumpFile = (folder / "dump.json").string();
    const std::string laterDumpFile = (folder / "later.json").string();
    ASSERT_TRUE(fw::writeTextFile(script,
                                  "wait 300\ndump \"" + dumpFile + "\"\nwaitfor Pages 20000\n" +
                                      "wait 200\ndump \"" + laterDumpFile + "\"\nquit\n",
                                  fw::Encoding::UTF8));
    ASSERT_EQ(runProgram({TESSEL_BINARY_DIR "/MacTesselReader", "--app-folder",
                          TESSEL_BINARY_DIR "/samples/book", "--ui-script", script}),
              0);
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
    EXPECT_EQ(later.find("\"SplashScreen\""), std::string::npos);
    EXPECT_NE(later.find("\"ModGlobal.SplashVisible\": false"), std::string::npos);
}

} // namespace
