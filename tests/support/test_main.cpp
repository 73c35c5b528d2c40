// Entry of every test executable: a headless application object, then GoogleTest.
#include "framework/core/TestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A test running past this is taken as stuck (ctest ends it at 300 s without a word):
// the stacks of its threads are printed, where gdb is installed, and it ends failed.
constexpr int StuckAfterSeconds = 240;
constexpr int StackPrintSeconds = 45;

void printThreadStacks() {
    const std::string pid = std::to_string(::getpid());
    const pid_t printer = ::fork();
    if (printer == 0) {
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execlp("gdb", "gdb", "-nx", "-batch", "-p", pid.c_str(), "-ex", "thread apply all bt",
                 static_cast<char*>(nullptr));
        // Only a plain write is safe in a child forked from a process with threads.
        constexpr char kNoGdb[] = "(gdb is not installed: no stacks)\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNoGdb, sizeof kNoGdb - 1);
        ::_exit(127);
    }
    if (printer < 0)
        return;
    for (int tenths = 0; tenths < StackPrintSeconds * 10; ++tenths) {
        if (::waitpid(printer, nullptr, WNOHANG) == printer)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(printer, SIGKILL);
    ::waitpid(printer, nullptr, 0);
}

// When the running test started (steady clock, ms); 0 between tests.
std::atomic<long long> g_testStartedMs{0};

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class TestClock : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { g_testStartedMs = nowMs(); }
    void OnTestEnd(const ::testing::TestInfo&) override { g_testStartedMs = 0; }
};

void watchForAStuckTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestClock);
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY); // the stack printer may attach to this process
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const long long started = g_testStartedMs;
            if (started != 0 && nowMs() - started > StuckAfterSeconds * 1000LL)
                break;
        }
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "\n%s.%s has run %d s and is taken as stuck; its threads:\n",
                     test ? test->test_suite_name() : "?", test ? test->name() : "?",
                     StuckAfterSeconds);
        std::fflush(stderr);
        printThreadStacks();
        std::_Exit(1);
    }).detach();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    fw::TestApplication app(argc, argv);
    watchForAStuckTest();
    return RUN_ALL_TESTS();
}
