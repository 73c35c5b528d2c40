// The real program opens the book window with all its controls in place, as a ui-script run
// shows them.
#include "framework/TestApplication.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Runs the program with the script; its exit status, or -1 when it did not end in time.
int runProgramWithScript(const std::string& scriptPath) {
    const std::string program = TESSEL_BINARY_DIR "/MacTesselReader";
    std::string flag = "--ui-script";
    std::string script = scriptPath;
    // The book window's start-up reads a book: the generated sample book's folder.
    std::string folderFlag = "--app-folder";
    std::string appFolder = TESSEL_BINARY_DIR "/samples/book";
    char* argv[] = {const_cast<char*>(program.c_str()),
                    flag.data(),
                    script.data(),
                    folderFlag.data(),
                    appFolder.data(),
                    nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

} // namespace

TEST(ProgramDump, TheBookWindowOpensWithItsControlsInPlace) {
    const std::string folder = fw::TestApplication::scratchFolder();
    const std::string scriptPath = folder + "/book_window.script";
    const std::string dumpPath = folder + "/book_window.json";
    {
        std::ofstream script(scriptPath);
        script << "waitfor Pages 20000\n"
               << "dump \"" << dumpPath << "\"\n"
               << "quit\n";
    }
    ASSERT_EQ(runProgramWithScript(scriptPath), 0);

    std::ifstream in(dumpPath);
    std::stringstream text;
    text << in.rdbuf();
    const std::string dump = text.str();
    const auto count = [&dump](const std::string& name) {
        const std::string key = "\"name\": \"" + name + "\"";
        std::size_t n = 0;
        for (std::size_t at = dump.find(key); at != std::string::npos;
             at = dump.find(key, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("HotSpot"), 30u);
    EXPECT_EQ(count("txtAnswerC"), 20u);
    EXPECT_EQ(count("rbNotsure") + count("rbNotSure"), 10u);
    EXPECT_EQ(count("lstKeyTermsA"), 3u);
    EXPECT_NE(dump.find("\"name\": \"tmrRefreshPages\""), std::string::npos);
    EXPECT_NE(dump.find("\"Pages.CurPage\""), std::string::npos);
}
